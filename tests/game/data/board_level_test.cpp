/*
 * Checks the values a default BoardLevel starts with and the log lines that Validate writes for
 * negative times and lengths.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "game/data/BoardLevel.hpp"

namespace Marrowen {
namespace {

using engine::LogLevel;
using engine::LogLine;

TEST(BoardLevel, DefaultsAreTenSecondsSizeTwoOneBoard) {
  const BoardLevel level;
  EXPECT_EQ(10.0f, level.TotalTime());
  EXPECT_EQ(2, level.GridSize());
  EXPECT_EQ(1, level.Length());
  EXPECT_EQ("BoardLevel", level.Name());
}

// Zero is accepted for both values: the row {0, 0} expects no line. With both negative, as in {-1,
// -4}, comparing the whole vector also fixes the order of the two lines.
TEST(BoardLevel, ValidationLogsEachNegativeValueTimeFirst) {
  struct Case {
    float totalTime;
    int32_t length;
    std::vector<LogLine> expected;
  };
  const std::string time = "Detected a negative totalTime value in this BoardLevel: Level 3";
  const std::string length = "Detected a negative length value in this BoardLevel: Level 3";
  const Case cases[] = {
      {5.0f, 2, {}},
      {0.0f, 0, {}},
      {-0.5f, 2, {{LogLevel::Error, time}}},
      {5.0f, -1, {{LogLevel::Error, length}}},
      {-1.0f, -4, {{LogLevel::Error, time}, {LogLevel::Error, length}}},
  };
  for (const Case& c : cases) {
    // The capture opens before the level is built, so a line logged by the constructor would fail
    // the comparison too.
    engine::LogCapture log;
    const BoardLevel level("Level 3", c.totalTime, 3, c.length);
    level.Validate();
    EXPECT_EQ(c.expected, log.Lines()) << c.totalTime << " " << c.length;
    // Validate only reports: negative values are still there afterwards.
    EXPECT_EQ(c.totalTime, level.TotalTime());
    EXPECT_EQ(c.length, level.Length());
    EXPECT_EQ(3, level.GridSize());
  }
}

}  // namespace
}  // namespace Marrowen
