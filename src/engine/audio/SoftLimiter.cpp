/*
 * Limits each stereo frame in two stages: a gain that follows the louder channel, then Saturate()
 * on the scaled samples. gain_ carries over from call to call, so blocks must be passed in stream
 * order.
 */
#include "engine/audio/SoftLimiter.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Share of the remaining distance covered per frame: 1 ms at 48000 Hz gives 1 - exp(-1/48), about
// 0.021. The max avoids dividing by zero.
float SmoothingCoefficient(double seconds, int sampleRate) {
  return static_cast<float>(1.0 - std::exp(-1.0 / (seconds * std::max(1, sampleRate))));
}
}  // namespace

SoftLimiter::SoftLimiter(int sampleRate)
    : attack_(SmoothingCoefficient(0.001, sampleRate)), release_(SmoothingCoefficient(0.150, sampleRate)) {}

float SoftLimiter::Saturate(float x) {
  if (std::isnan(x)) return 0.0f;
  const float magnitude = std::fabs(x);
  if (magnitude <= kThreshold) return x;
  constexpr float kRoom = 1.0f - kThreshold;
  // The slope is 1 at the threshold, so the curve joins without a kink; an input of 1 gives about
  // 0.974.
  const float shaped = std::min(1.0f, kThreshold + kRoom * std::tanh((magnitude - kThreshold) / kRoom));
  return x < 0.0f ? -shaped : shaped;
}

void SoftLimiter::Process(float* interleaved, int frames) {
  for (int i = 0; i < frames; ++i) {
    float& left = interleaved[2 * i];
    float& right = interleaved[2 * i + 1];
    // Done before the peak is measured, since an infinite peak would pull the target gain to 0.
    if (!std::isfinite(left)) left = std::isnan(left) ? 0.0f : std::copysign(1.0f, left);
    if (!std::isfinite(right)) right = std::isnan(right) ? 0.0f : std::copysign(1.0f, right);
    // Both channels share one gain, which keeps the stereo balance. A peak of 1.78 gives a target
    // of 0.5.
    const float peak = std::max(std::fabs(left), std::fabs(right));
    const float target = peak > kThreshold ? kThreshold / peak : 1.0f;
    const float step = (target - gain_) * (target < gain_ ? attack_ : release_);
    // Snap once inaudibly close (or once float steps stall), so the gain returns to exactly 1 and
    // quiet passages keep exact levels.
    if (std::fabs(target - gain_) < 1e-4f || gain_ + step == gain_) {
      gain_ = target;
    } else {
      gain_ += step;
    }
    left = Saturate(left * gain_);
    right = Saturate(right * gain_);
  }
}

}  // namespace engine
