#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/web/FramePicker.hpp"

namespace platform::web {
namespace {

struct Display {
  const char* name;
  double hertz;
  double target;    // the game's target rate; 0: the display's own
  double expected;  // frames the game runs per second
};

// Ten seconds of a display's animation frames, each a little early or late (a fixed pattern of jitter).
int FramesRun(FramePicker& picker, double hertz, double seconds = 10) {
  const double period = 1000.0 / hertz;
  const double jitter[] = {0.0, 0.6, -0.7, 0.3, -0.2, 0.9, -0.9, 0.1};
  int run = 0;
  const int ticks = static_cast<int>(std::lround(seconds * hertz));
  for (int i = 0; i < ticks; ++i) {
    if (picker.ShouldRun(1000.0 + i * period + jitter[i % 8] * period * 0.1)) ++run;
  }
  return run;
}

TEST(FramePickerTest, TheGameRunsAtItsTargetRateOnEveryDisplay) {
  const Display displays[] = {
      {"60 Hz, target 60", 60, 60, 60},      {"120 Hz, target 60", 120, 60, 60}, {"90 Hz, target 60", 90, 60, 60},
      {"144 Hz, target 60", 144, 60, 60},    {"240 Hz, target 60", 240, 60, 60}, {"120 Hz, target 30", 120, 30, 30},
      {"120 Hz, display rate", 120, 0, 120}, {"50 Hz, target 60", 50, 60, 50},   {"30 Hz, target 60", 30, 60, 30},
  };
  for (const Display& d : displays) {
    SCOPED_TRACE(d.name);
    FramePicker picker;
    picker.SetTargetRate(d.target);
    EXPECT_NEAR(d.expected * 10, FramesRun(picker, d.hertz), 1.0);
  }
}

TEST(FramePickerTest, TheFirstFrameRunsAndAStallOrAResetStartsTheScheduleAgain) {
  FramePicker picker;
  picker.SetTargetRate(60);
  EXPECT_TRUE(picker.ShouldRun(0));
  EXPECT_FALSE(picker.ShouldRun(8.3));
  EXPECT_TRUE(picker.ShouldRun(16.7));
  // A stall of half a second: the next frame runs, and the one after waits a whole period again instead of
  // catching up on the frames missed.
  EXPECT_TRUE(picker.ShouldRun(520));
  EXPECT_FALSE(picker.ShouldRun(528.3));
  EXPECT_TRUE(picker.ShouldRun(536.7));
  // Back from a hidden page: the first animation frame runs at once.
  EXPECT_FALSE(picker.ShouldRun(545));
  picker.Reset();
  EXPECT_TRUE(picker.ShouldRun(545));
  // A new target starts a new schedule.
  picker.SetTargetRate(30);
  EXPECT_TRUE(picker.ShouldRun(546));
  EXPECT_FALSE(picker.ShouldRun(562.7));
  EXPECT_TRUE(picker.ShouldRun(579.3));
}

}  // namespace
}  // namespace platform::web
