#include "platform/web/FramePicker.hpp"

namespace platform::web {

void FramePicker::SetTargetRate(double framesPerSecond) {
  const double period = framesPerSecond > 0 ? 1000.0 / framesPerSecond : 0.0;
  if (period != periodMs_) started_ = false;
  periodMs_ = period;
}

bool FramePicker::ShouldRun(double nowMilliseconds) {
  if (periodMs_ <= 0) return true;
  if (!started_) {
    started_ = true;
    nextDueMs_ = nowMilliseconds + periodMs_;
    return true;
  }
  if (nowMilliseconds < nextDueMs_ - periodMs_ / 4) return false;
  nextDueMs_ += periodMs_;
  // Late by more than a period (a stall, a slow display): the schedule starts again from now.
  if (nextDueMs_ < nowMilliseconds) nextDueMs_ = nowMilliseconds + periodMs_;
  return true;
}

}  // namespace platform::web
