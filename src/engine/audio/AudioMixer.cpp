/*
 * Resamples voices to the mixer's rate and sums them into one stereo buffer. Mix clears the
 * buffer, has RenderVoice add each unpaused source's own clip and then its one-shots, and runs the
 * limiter over the sum. RenderVoice advances a read position held in the source's state, so a
 * voice resumes where the last block ended; when it answers false, Mix stops the clip or drops the
 * one-shot.
 */
#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate), limiter_(sampleRate) {
  if (sampleRate <= 0) throw std::invalid_argument("AudioMixer sample rate must be positive");
}

std::uint64_t AudioMixer::AddSource() {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::uint64_t id = nextId_++;
  sources_.emplace(id, SourceState{});
  return id;
}

void AudioMixer::RemoveSource(std::uint64_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  sources_.erase(id);
}

int AudioMixer::SourceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(sources_.size());
}

int AudioMixer::ActiveVoiceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int count = 0;
  for (const auto& [id, source] : sources_) {
    if (source.paused) continue;
    if (source.playing && source.clip) ++count;
    count += static_cast<int>(source.oneShots.size());
  }
  return count;
}

std::int64_t AudioMixer::FramesMixed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return framesMixed_;
}

bool AudioMixer::RenderVoice(const AudioClip& clip, double& position, bool loop, float gain, bool silent, float* out,
                             int frames) const {
  const std::int64_t length = clip.FrameCount();
  if (length <= 0) return false;
  const double end = static_cast<double>(length);
  // Clip frames per output frame: a 24000 Hz clip in a 48000 Hz mixer steps by 0.5, so every
  // second output frame is interpolated.
  const double step = static_cast<double>(clip.SampleRate()) / sampleRate_;

  // A muted voice skips the whole block at once, so unmuting resumes where it would have been.
  if (silent) {
    position += step * frames;
    if (loop) {
      position = std::fmod(position, end);
    } else if (position >= end) {
      return false;
    }
    return true;
  }

  for (int i = 0; i < frames; ++i) {
    if (position >= end) {
      if (!loop) return false;
      // The overshoot is kept to hold the loop's timing: in a 100-frame clip, 100.5 wraps to 0.5,
      // not 0.
      position = std::fmod(position, end);
    }
    const auto frame = static_cast<std::int64_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(frame));
    float left = clip.Sample(frame, 0);
    float right = clip.Sample(frame, 1);
    if (fraction > 0.0f) {
      // Linear interpolation for clips at another rate; the frame after the last is the first when looping.
      const std::int64_t next = frame + 1 < length ? frame + 1 : (loop ? 0 : -1);
      // Without looping, the last frame blends toward silence: 0.8 at fraction 0.5 gives 0.4.
      const float nextLeft = next >= 0 ? clip.Sample(next, 0) : 0.0f;
      const float nextRight = next >= 0 ? clip.Sample(next, 1) : 0.0f;
      left += (nextLeft - left) * fraction;
      right += (nextRight - right) * fraction;
    }
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
    position += step;
  }
  // Tested again so a voice that ends exactly with this block is reported now and ActiveVoiceCount
  // no longer counts it.
  if (position >= end) {
    if (!loop) return false;
    position = std::fmod(position, end);
  }
  return true;
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& entry : sources_) {
    // A named reference, not a structured binding: clang 14 cannot capture a binding in the lambda below.
    SourceState& source = entry.second;
    if (source.paused) continue;
    if (source.playing && source.clip) {
      if (!RenderVoice(*source.clip, source.position, source.loop, source.volume, source.mute, out, frames)) {
        source.playing = false;
        source.position = 0.0;
      }
    }
    auto& shots = source.oneShots;
    // The predicate does the rendering: remove_if calls it once per one-shot, which adds that
    // voice to out and erases it if it ended.
    shots.erase(std::remove_if(shots.begin(), shots.end(),
                               [&](Voice& voice) {
                                 return !RenderVoice(*voice.clip, voice.position, false, source.volume * voice.gain,
                                                     source.mute, out, frames);
                               }),
                shots.end());
  }
  limiter_.Process(out, frames);
  framesMixed_ += frames;
}

}  // namespace engine
