#include "platform/desktop/FramePacer.hpp"

namespace platform::desktop {

void FramePacer::SetTargetRate(double framesPerSecond) {
  rate_ = framesPerSecond > 0 ? framesPerSecond : 0;
  started_ = false;
}

void FramePacer::BeginFrame(Clock::time_point now) {
  if (rate_ <= 0) return;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_));
  // On schedule: keep the exact cadence. Late (or first): start a new schedule from now.
  nextDue_ = started_ && now < nextDue_ + period ? nextDue_ + period : now + period;
  started_ = true;
}

FramePacer::Clock::duration FramePacer::WaitBeforeNextFrame(Clock::time_point now) const {
  if (rate_ <= 0 || !started_ || now >= nextDue_) return Clock::duration::zero();
  return nextDue_ - now;
}

}  // namespace platform::desktop
