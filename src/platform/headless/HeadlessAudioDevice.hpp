#pragma once
// The headless audio output: nothing is heard. Each frame step pulls the frames of real time that passed,
// so voices advance as they would on a sound card, and counts what it pulled. Tests read the mixed samples
// of the last pull, or pull an exact number of frames themselves.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.hpp"

namespace platform::headless {

class HeadlessAudioDevice final : public engine::AudioDevice {
 public:
  bool Open(std::shared_ptr<engine::AudioMixer> mixer) override;  // always true
  void Close() override;
  bool IsOpen() const override { return mixer_ != nullptr; }
  // Pulls deltaSeconds of frames; the fractions left over carry to the next step so none are lost.
  void Update(double deltaSeconds) override;
  engine::AudioDeviceKind Kind() const override { return engine::AudioDeviceKind::Headless; }

  // Pulls exactly frames frames and answers them (interleaved stereo; valid until the next pull).
  // Answers an empty buffer when not open.
  const std::vector<float>& Pull(int frames);

  const std::vector<float>& LastBuffer() const { return buffer_; }
  std::int64_t FramesPulled() const { return framesPulled_; }
  // Pulled frames in which either channel was not silent.
  std::int64_t AudibleFrames() const { return audibleFrames_; }
  int PullCount() const { return pullCount_; }
  // Largest magnitude of any sample pulled so far.
  float Peak() const { return peak_; }

 private:
  std::shared_ptr<engine::AudioMixer> mixer_;
  std::vector<float> buffer_;
  double pendingFrames_ = 0.0;
  std::int64_t framesPulled_ = 0;
  std::int64_t audibleFrames_ = 0;
  int pullCount_ = 0;
  float peak_ = 0.0f;
};

}  // namespace platform::headless
