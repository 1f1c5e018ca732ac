#pragma once
// Keeps the mixed signal inside [-1, 1] without hard clipping. Below the threshold the signal passes
// unchanged (exact levels). Above it a gain follower turns the mix down (about 1 ms attack, 150 ms release)
// and a smooth saturation curve catches what the follower lets through during its attack.
// The result depends only on the input sequence, not on how it is split into blocks.
namespace engine {

class SoftLimiter {
 public:
  static constexpr float kThreshold = 0.89f;  // about -1 dBFS

  explicit SoftLimiter(int sampleRate);

  // Processes interleaved stereo in place.
  void Process(float* interleaved, int frames);

  // Identity up to kThreshold, then a tanh shoulder that approaches but never passes 1.
  // NaN reads as silence; infinities as full scale.
  static float Saturate(float x);

  float Gain() const { return gain_; }

 private:
  float attack_;
  float release_;
  float gain_ = 1.0f;
};

}  // namespace engine
