#pragma once
// The desktop audio output: SDL2's audio callback pulls the mixer on SDL's audio thread.
// No sound card is normal: when SDL's audio cannot start, the device writes one info line, stays silent
// and keeps the mixer's voices moving from Update, so the game plays the same.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.hpp"

namespace platform::desktop {

class SdlAudioDevice final : public engine::AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool Open(std::shared_ptr<engine::AudioMixer> mixer) override;
  void Close() override;
  bool IsOpen() const override { return device_ != 0; }
  // Only in silence: advances the mixer by deltaSeconds, discarding the samples.
  void Update(double deltaSeconds) override;
  engine::AudioDeviceKind Kind() const override { return engine::AudioDeviceKind::Desktop; }

  // Stops (true) or resumes the sound card's pulls, e.g. while the window is minimised.
  void SetPaused(bool paused);

  // What SDL granted; 0 while not open.
  int ObtainedSampleRate() const { return obtainedRate_; }

 private:
  std::shared_ptr<engine::AudioMixer> mixer_;
  std::uint32_t device_ = 0;  // SDL_AudioDeviceID
  bool subsystemStarted_ = false;
  int obtainedRate_ = 0;
  double pendingFrames_ = 0.0;
  std::vector<float> discard_;
};

}  // namespace platform::desktop
