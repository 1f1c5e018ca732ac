/*
 * Builds mono and interleaved stereo clips from samples given by a test, and picks single frames
 * out of an interleaved stereo buffer for comparison.
 */
#pragma once
// Small hand-made clips whose every sample the tests know.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace engine::test {

constexpr int kRate = 48000;

inline AudioClipPtr MonoClip(std::vector<float> samples, int rate = kRate) {
  return std::make_shared<const AudioClip>("mono", rate, 1, std::move(samples));
}

inline AudioClipPtr StereoClip(std::vector<float> interleaved, int rate = kRate) {
  return std::make_shared<const AudioClip>("stereo", rate, 2, std::move(interleaved));
}

// 0.05, 0.10, 0.15, ... : every frame tells where the voice is.
inline AudioClipPtr RampClip(int frames) {
  // Three frames give 0.05, 0.10 and 0.15; from frame 21 on the samples exceed 1.
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) samples.push_back(0.05f * static_cast<float>(i + 1));
  return MonoClip(samples);
}

// Frame 3 has its left sample at index 6 and its right one at 7; the index is not checked against
// the buffer.
inline float Left(const std::vector<float>& buffer, int frame) { return buffer[2 * static_cast<std::size_t>(frame)]; }
inline float Right(const std::vector<float>& buffer, int frame) {
  return buffer[2 * static_cast<std::size_t>(frame) + 1];
}

}  // namespace engine::test
