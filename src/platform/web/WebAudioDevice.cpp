#include "platform/web/WebAudioDevice.hpp"

#include <emscripten.h>

#include <algorithm>

#include "engine/core/Log.hpp"

namespace platform::web {

namespace {

// clang-format off
// Listens for the player's first gesture and makes the page's audio context (kept on Module) inside it, so the
// browser starts it at once: a context made before any gesture starts suspended, with a console warning, and
// costs the first frame its setup. The same listeners resume the context after a pause. 0 when the browser
// has no Web Audio.
EM_JS(int, orbul_audio_open, (int sampleRate), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  var audio = {context: null, next: 0, paused: false, sampleRate: sampleRate};
  var unlock = function() {
    if (audio.paused) return;
    if (!audio.context) {
      // Only an activating gesture may start sound (a touch activates at its end, not at pointerdown).
      if (navigator.userActivation && !navigator.userActivation.isActive) return;
      try {
        audio.context = new Context({sampleRate: audio.sampleRate, latencyHint: "interactive"});
      } catch (e) {
        try { audio.context = new Context(); } catch (e2) { return; }
      }
    }
    if (audio.context.state === "suspended") audio.context.resume();
  };
  audio.unlock = unlock;
  ["pointerdown", "pointerup", "touchend", "mousedown", "keydown"].forEach(function(name) {
    document.addEventListener(name, unlock, {capture: true, passive: true});
  });
  Module.orbulAudio = audio;
  return 1;
});

// Seconds queued ahead of the playing position; -1 while the context is not running.
EM_JS(double, orbul_audio_queued, (void), {
  var audio = Module.orbulAudio;
  if (!audio || !audio.context || audio.context.state !== "running") return -1;
  return Math.max(0, audio.next - audio.context.currentTime);
});

// Queues `frames` interleaved stereo frames right after the previous block (or just ahead of now).
EM_JS(void, orbul_audio_queue, (const float* samples, int frames, int sampleRate), {
  var audio = Module.orbulAudio;
  var context = audio.context;
  var buffer = context.createBuffer(2, frames, sampleRate);
  var left = buffer.getChannelData(0);
  var right = buffer.getChannelData(1);
  var base = samples >> 2;
  for (var i = 0; i < frames; ++i) {
    left[i] = HEAPF32[base + 2 * i];
    right[i] = HEAPF32[base + 2 * i + 1];
  }
  var source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  var start = Math.max(audio.next, context.currentTime + 0.02);
  source.start(start);
  audio.next = start + frames / sampleRate;
});

EM_JS(void, orbul_audio_pause, (int paused), {
  var audio = Module.orbulAudio;
  if (!audio) return;
  audio.paused = !!paused;
  if (paused) {
    if (audio.context && audio.context.state === "running") audio.context.suspend();
  } else if (audio.context && audio.context.state === "suspended") {
    audio.context.resume();  // allowed again once the page had its first gesture
  }
});

EM_JS(void, orbul_audio_close, (void), {
  var audio = Module.orbulAudio;
  if (!audio) return;
  ["pointerdown", "pointerup", "touchend", "mousedown", "keydown"].forEach(function(name) {
    document.removeEventListener(name, audio.unlock, {capture: true});
  });
  if (audio.context) audio.context.close();
  Module.orbulAudio = null;
});
// clang-format on

}  // namespace

WebAudioDevice::~WebAudioDevice() { Close(); }

bool WebAudioDevice::Open(std::shared_ptr<engine::AudioMixer> mixer) {
  Close();
  mixer_ = std::move(mixer);
  if (!mixer_) return false;
  block_.assign(static_cast<std::size_t>(kBlockFrames) * engine::AudioMixer::kChannels, 0.0f);
  open_ = orbul_audio_open(mixer_->SampleRate()) != 0;
  if (!open_) engine::Log::Info("Audio output unavailable, playing without sound: the browser has no Web Audio");
  return open_;
}

void WebAudioDevice::Close() {
  if (open_) orbul_audio_close();
  open_ = false;
  mixer_.reset();
  pendingFrames_ = 0.0;
}

void WebAudioDevice::SetPaused(bool paused) {
  paused_ = paused;
  if (open_) orbul_audio_pause(paused ? 1 : 0);
}

void WebAudioDevice::Update(double deltaSeconds) {
  if (!mixer_ || paused_) return;
  const int rate = mixer_->SampleRate();
  const double queued = open_ ? orbul_audio_queued() : -1.0;
  if (queued < 0) {
    // Not playing (locked until the first gesture, or no Web Audio): the voices move on unheard.
    pendingFrames_ += std::max(0.0, deltaSeconds) * rate;
    while (pendingFrames_ >= 1.0) {
      const int frames = static_cast<int>(std::min<double>(pendingFrames_, kBlockFrames));
      mixer_->Mix(block_.data(), frames);
      pendingFrames_ -= frames;
    }
    return;
  }
  pendingFrames_ = 0.0;
  // Blocks until the queue reaches the lead time; a long frame may need several.
  int blocks = static_cast<int>((kLeadSeconds - queued) * rate / kBlockFrames) + 1;
  if (queued >= kLeadSeconds) blocks = 0;
  for (int i = 0; i < std::min(blocks, 8); ++i) {
    mixer_->Mix(block_.data(), kBlockFrames);
    orbul_audio_queue(block_.data(), kBlockFrames, rate);
  }
}

}  // namespace platform::web
