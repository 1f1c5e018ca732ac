// The desktop loop's pacing: on schedule it keeps the exact cadence, late it starts afresh, never a burst.
#include <gtest/gtest.h>

#include "platform/desktop/FramePacer.hpp"

namespace platform::desktop {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, WaitsOutTheRestOfThePeriodAndKeepsTheCadenceWhenFramesWakeLate) {
  FramePacer pacer;
  pacer.SetTargetRate(50);  // 20 ms
  const Clock::time_point t0{};
  pacer.BeginFrame(t0);
  EXPECT_EQ(pacer.WaitBeforeNextFrame(t0 + 5ms), 15ms);
  // Woken 2 ms late: the next frame is still due on the 20 ms grid.
  pacer.BeginFrame(t0 + 22ms);
  EXPECT_EQ(pacer.WaitBeforeNextFrame(t0 + 25ms), 15ms);
  EXPECT_EQ(pacer.WaitBeforeNextFrame(t0 + 41ms), 0ms);
}

TEST(FramePacer, AStallStartsANewScheduleInsteadOfABurstOfFrames) {
  FramePacer pacer;
  pacer.SetTargetRate(50);
  const Clock::time_point t0{};
  pacer.BeginFrame(t0);
  pacer.BeginFrame(t0 + 500ms);  // the machine stalled for many periods
  EXPECT_EQ(pacer.WaitBeforeNextFrame(t0 + 501ms), 19ms);
}

TEST(FramePacer, NoRateOrAResetMeansNoWait) {
  FramePacer pacer;
  const Clock::time_point t0{};
  pacer.BeginFrame(t0);
  EXPECT_EQ(pacer.WaitBeforeNextFrame(t0), Clock::duration::zero());
  pacer.SetTargetRate(60);
  pacer.BeginFrame(t0);
  pacer.Reset();
  EXPECT_EQ(pacer.WaitBeforeNextFrame(t0), Clock::duration::zero());
}

}  // namespace
}  // namespace platform::desktop
