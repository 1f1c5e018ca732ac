#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/ViewResolution.hpp"

namespace platform::web {
namespace {

constexpr double kPeriod = 1000.0 / 60.0;
// Intervals that add up to the windows exactly: a long frame (three target periods) and one on time.
constexpr double kLong = 50.0;
constexpr double kOnTime = 16.0;
constexpr int kWindowOfLongFrames = static_cast<int>(ViewResolution::kWindowMs / kLong);
constexpr int kCalmFrames = static_cast<int>(ViewResolution::kCalmMs / kOnTime);

void RunFrames(ViewResolution& resolution, int frames, double intervalMs) {
  for (int i = 0; i < frames; ++i) resolution.FrameRan(intervalMs, kPeriod);
}

struct Density {
  double pixelRatio;
  float lowestScale;
  int levels;
};

TEST(ViewResolutionTest, LevelsGoFromMultisampledFullSizeDownToOnePixelPerCssPixel) {
  const Density densities[] = {{1.0, 1.0f, 2}, {1.5, 1.0f / 1.5f, 5}, {2.0, 0.5f, 6}, {3.0, 1.0f / 3.0f, 9}};
  for (const Density& d : densities) {
    SCOPED_TRACE("pixel ratio " + std::to_string(d.pixelRatio));
    ViewResolution resolution(d.pixelRatio, true);
    EXPECT_EQ(d.levels, resolution.Levels());
    EXPECT_EQ(1.0f, resolution.Current().scale);
    EXPECT_EQ(4, resolution.Current().samples);
    // Long frames take it to the lowest level, one level a half second.
    RunFrames(resolution, kWindowOfLongFrames, kLong);  // the first half second counts for nothing
    float previous = 2.0f;
    for (int level = 1; level < d.levels; ++level) {
      RunFrames(resolution, kWindowOfLongFrames, kLong);
      EXPECT_EQ(level, resolution.LevelIndex());
      EXPECT_LE(resolution.Current().scale, previous);
      EXPECT_EQ(0, resolution.Current().samples);
      previous = resolution.Current().scale;
    }
    RunFrames(resolution, 5 * kWindowOfLongFrames, kLong);
    EXPECT_FLOAT_EQ(d.lowestScale, resolution.Current().scale);
  }
}

TEST(ViewResolutionTest, APageDrawingFourFramesASecondStepsDownAsSoonInTime) {
  ViewResolution resolution(3.0, true);
  // Half a second counts for nothing, then each window takes three frames, the fewest that may judge one.
  RunFrames(resolution, 2, 250.0);
  for (int level = 1; level <= 4; ++level) {
    RunFrames(resolution, ViewResolution::kWindowMinimumFrames - 1, 250.0);
    EXPECT_EQ(level - 1, resolution.LevelIndex());
    RunFrames(resolution, 1, 250.0);
    EXPECT_EQ(level, resolution.LevelIndex());
  }
}

TEST(ViewResolutionTest, FramesOnTimeKeepTheBestLevelAndStallsCountForNothing) {
  ViewResolution resolution(3.0, true);
  RunFrames(resolution, 600, kPeriod * 1.1);  // within the tolerance of a display's jitter
  EXPECT_EQ(0, resolution.LevelIndex());
  RunFrames(resolution, 200, 1500.0);  // a hidden page or a loading pause, not the fill rate
  EXPECT_EQ(0, resolution.LevelIndex());
  // A few long frames among many on time are not enough.
  for (int i = 0; i < 300; ++i) resolution.FrameRan(i % 5 == 0 ? 2 * kPeriod : kPeriod, kPeriod);
  EXPECT_EQ(0, resolution.LevelIndex());
}

TEST(ViewResolutionTest, CalmFramesStepBackUpAndALevelThatProvesTooSlowWaitsLongerEachTime) {
  ViewResolution resolution(2.0, true);
  RunFrames(resolution, 3 * kWindowOfLongFrames, kLong);
  ASSERT_EQ(2, resolution.LevelIndex());
  RunFrames(resolution, kCalmFrames - 1, kOnTime);
  EXPECT_EQ(2, resolution.LevelIndex());
  RunFrames(resolution, 1, kOnTime);
  EXPECT_EQ(1, resolution.LevelIndex());
  // Level 1 is too slow at once: back down, and the next try waits twice as long.
  RunFrames(resolution, kWindowOfLongFrames, kLong);
  EXPECT_EQ(2, resolution.LevelIndex());
  RunFrames(resolution, kCalmFrames, kOnTime);
  EXPECT_EQ(2, resolution.LevelIndex());
  RunFrames(resolution, kCalmFrames, kOnTime);
  EXPECT_EQ(1, resolution.LevelIndex());
}

TEST(ViewResolutionTest, WithoutAdaptingTheViewsStayAtTheBestLevel) {
  ViewResolution resolution(3.0, false);
  RunFrames(resolution, 1000, 3 * kPeriod);
  EXPECT_EQ(0, resolution.LevelIndex());
  EXPECT_EQ(1.0f, resolution.Current().scale);
  EXPECT_EQ(4, resolution.Current().samples);
}

}  // namespace
}  // namespace platform::web
