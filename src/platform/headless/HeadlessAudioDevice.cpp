#include "platform/headless/HeadlessAudioDevice.hpp"

#include <algorithm>
#include <cmath>

namespace platform::headless {

bool HeadlessAudioDevice::Open(std::shared_ptr<engine::AudioMixer> mixer) {
  mixer_ = std::move(mixer);
  pendingFrames_ = 0.0;
  return mixer_ != nullptr;
}

void HeadlessAudioDevice::Close() {
  mixer_.reset();
  pendingFrames_ = 0.0;
}

void HeadlessAudioDevice::Update(double deltaSeconds) {
  if (!mixer_ || !(deltaSeconds > 0.0)) return;
  // A step longer than a minute (a stalled test host) is cut, which keeps the frame count in range.
  pendingFrames_ += std::min(deltaSeconds, 60.0) * mixer_->SampleRate();
  // A tiny tolerance keeps 1/60 s steps at 48 kHz from losing a frame to rounding.
  const auto frames = static_cast<int>(std::floor(pendingFrames_ + 1e-6));
  pendingFrames_ = std::max(0.0, pendingFrames_ - frames);
  if (frames > 0) Pull(frames);
}

const std::vector<float>& HeadlessAudioDevice::Pull(int frames) {
  buffer_.clear();
  if (!mixer_ || frames <= 0) return buffer_;
  buffer_.resize(static_cast<std::size_t>(frames) * engine::AudioMixer::kChannels);
  mixer_->Mix(buffer_.data(), frames);
  for (int i = 0; i < frames; ++i) {
    const float left = std::fabs(buffer_[2 * static_cast<std::size_t>(i)]);
    const float right = std::fabs(buffer_[2 * static_cast<std::size_t>(i) + 1]);
    if (left > 0.0f || right > 0.0f) ++audibleFrames_;
    peak_ = std::max({peak_, left, right});
  }
  framesPulled_ += frames;
  ++pullCount_;
  return buffer_;
}

}  // namespace platform::headless
