#include <gtest/gtest.h>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

TEST(Format, PlaceholdersTakeArgumentsByNumber) {
  struct Case {
    std::string expected;
    std::string actual;
  };
  const Case cases[] = {
      {"[3 : 4]", Format("[{0} : {1}]", 3, 4)},
      {"b a b", Format("{1} {0} {1}", "a", "b")},
      {"x {2} y", Format("x {2} y", 1)},
      {"{} {a}", Format("{} {a}", 1)},
      {"True False", Format("{0} {1}", true, false)},
      {"1.5", Format("{0}", 1.5f)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, c.actual);
}

TEST(Log, CaptureSeesExactLinesAndLevelsAndRestoresSink) {
  std::vector<LogLine> outer;
  Log::Sink previous = Log::SetSink([&](LogLevel level, const std::string& text) { outer.push_back({level, text}); });
  {
    LogCapture capture;
    Log::Info("Created singleton : {0}", "X");
    Log::Warning("{0}", 3);
    Log::Error("bad");
    ASSERT_EQ(3u, capture.Lines().size());
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Created singleton : X"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "3"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "3"));
    EXPECT_EQ(1, capture.Count(LogLevel::Error, "bad"));
  }
  Log::Info("after");
  Log::SetSink(std::move(previous));
  ASSERT_EQ(1u, outer.size());
  EXPECT_EQ((LogLine{LogLevel::Info, "after"}), outer[0]);
}

}  // namespace
}  // namespace engine
