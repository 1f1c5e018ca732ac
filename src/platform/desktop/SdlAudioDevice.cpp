#include "platform/desktop/SdlAudioDevice.hpp"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/core/Log.hpp"

namespace platform::desktop {

namespace {

// Runs on SDL's audio thread; the mixer takes its own lock.
void SDLCALL PullMixer(void* userdata, Uint8* stream, int bytes) {
  auto* mixer = static_cast<engine::AudioMixer*>(userdata);
  const int frames = bytes / static_cast<int>(sizeof(float) * engine::AudioMixer::kChannels);
  mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

// ALSA, which SDL loads, writes its complaints (no sound card, a device it cannot open) to the terminal; they
// go to the log at info level instead, where a failed open is reported in one line anyway.
void AlsaToLog(const char* file, int line, const char* function, int error, const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  engine::Log::Info("ALSA {0}:{1} ({2}) {3}{4}", file != nullptr ? file : "?", line,
                    function != nullptr ? function : "?", text,
                    error != 0 ? std::string(": ") + snd_strerror(error) : std::string());
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(std::shared_ptr<engine::AudioMixer> mixer) {
  Close();
  mixer_ = std::move(mixer);
  if (!mixer_) return false;

  snd_lib_error_set_handler(&AlsaToLog);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Info("Audio output unavailable, playing without sound: {0}", SDL_GetError());
    return false;
  }
  subsystemStarted_ = true;

  SDL_AudioSpec wanted{};
  wanted.freq = mixer_->SampleRate();
  wanted.format = AUDIO_F32SYS;
  wanted.channels = engine::AudioMixer::kChannels;
  wanted.samples = 1024;
  wanted.callback = PullMixer;
  wanted.userdata = mixer_.get();  // stays alive: mixer_ is released only after the device is closed
  SDL_AudioSpec obtained{};
  // No allowed changes: SDL converts to the card's format, so the callback always sees our layout.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    engine::Log::Info("Audio output unavailable, playing without sound: {0}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    return false;
  }
  device_ = device;
  obtainedRate_ = obtained.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // returns after the callback has finished for good
    device_ = 0;
  }
  if (subsystemStarted_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
  }
  mixer_.reset();
  obtainedRate_ = 0;
  pendingFrames_ = 0.0;
}

void SdlAudioDevice::SetPaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::Update(double deltaSeconds) {
  if (device_ != 0 || !mixer_ || !(deltaSeconds > 0.0)) return;
  // After a long stall the sounds simply end later; a second of catching up is plenty.
  pendingFrames_ += std::min(deltaSeconds, 1.0) * mixer_->SampleRate();
  const auto frames = static_cast<int>(std::floor(pendingFrames_ + 1e-6));
  pendingFrames_ = std::max(0.0, pendingFrames_ - frames);
  if (frames <= 0) return;
  discard_.resize(static_cast<std::size_t>(frames) * engine::AudioMixer::kChannels);
  mixer_->Mix(discard_.data(), frames);
}

}  // namespace platform::desktop
