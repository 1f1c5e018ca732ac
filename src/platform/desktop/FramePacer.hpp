#pragma once
// Keeps the desktop frame loop at a target rate without spinning: after each frame it says how long to
// sleep until the next one is due. A frame that ran late moves the schedule on instead of rushing to
// catch up, so a stall is never followed by a burst of frames.
#include <chrono>

namespace platform::desktop {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Frames per second; 0 or less means no pacing (vsync or nothing decides).
  void SetTargetRate(double framesPerSecond);
  double TargetRate() const { return rate_; }

  // Marks the start of a frame at `now`; the next one is due one period later.
  void BeginFrame(Clock::time_point now);
  // How long to sleep at `now` before the next frame is due (zero when it is due or pacing is off).
  Clock::duration WaitBeforeNextFrame(Clock::time_point now) const;
  // Forgets the schedule (after a pause), so the next frame starts at once.
  void Reset() { started_ = false; }

 private:
  double rate_ = 0;
  bool started_ = false;
  Clock::time_point nextDue_{};
};

}  // namespace platform::desktop
