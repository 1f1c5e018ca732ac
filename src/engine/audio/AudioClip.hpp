#pragma once
// An immutable block of float PCM: mono or interleaved stereo at its own sample rate.
// Clips are shared as std::shared_ptr<const AudioClip>, so the mixer (possibly on the audio thread)
// keeps a clip alive while a voice still reads it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // samples holds frames * channels values, interleaved (L R L R ... for stereo).
  // Throws std::invalid_argument for a rate <= 0, channels other than 1 or 2, or a ragged sample count.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  std::int64_t FrameCount() const { return frames_; }
  // Length in seconds.
  float Length() const { return static_cast<float>(static_cast<double>(frames_) / sampleRate_); }

  // The value of one channel at one frame; a mono clip answers its only channel for both sides.
  float Sample(std::int64_t frame, int channel) const {
    return samples_[static_cast<std::size_t>(frame * channels_ + (channels_ == 2 ? channel : 0))];
  }
  const std::vector<float>& Samples() const { return samples_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::int64_t frames_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
