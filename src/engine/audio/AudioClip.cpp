/*
 * Validates the PCM layout once at construction, so that Sample can index without checking the
 * channel count or whole frames itself.
 */
#include "engine/audio/AudioClip.hpp"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), frames_(0), samples_(std::move(samples)) {
  if (sampleRate_ <= 0) throw std::invalid_argument("AudioClip sample rate must be positive");
  if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("AudioClip must be mono or stereo");
  // The channel check above rules out a modulo by zero; 7 stereo values leave 1 over and throw.
  if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
    throw std::invalid_argument("AudioClip sample count is not a whole number of frames");
  }
  frames_ = static_cast<std::int64_t>(samples_.size() / static_cast<std::size_t>(channels_));
}

}  // namespace engine
