/*
 * Checks the text that Format builds and the way Log sends its lines to a replaceable sink.
 * Numbers and characters are compared with what a fresh std::ostringstream prints, while booleans
 * and odd placeholders have fixed expected texts. The log test nests a LogCapture inside a sink of
 * its own to see which of them receives each line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

TEST(Format, PlaceholdersTakeArgumentsByNumber) {
  struct Case {
    std::string expected;
    std::string actual;
  };
  // A number with no matching argument stays in the text, as do braces without a number. Booleans
  // print as True and False, where a default stream prints 1 and 0, so they are tested here and
  // not against the stream.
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

// Numbers and characters print as a default std::ostream prints them (which Format no longer uses).
template <typename T>
std::string Streamed(const T& value) {
  // A new stream for each value carries the default flags and six significant digits: 123456789.0
  // becomes 1.23457e+08.
  std::ostringstream out;
  out << value;
  return out.str();
}

TEST(Format, NumbersAndCharactersPrintAsAStreamDoes) {
  // An unscoped enum converts to its integer, so both sides should print 7.
  enum Unscoped { kSeven = 7 };
  const std::string cases[][2] = {
      {Format("{0}", 0.1), Streamed(0.1)},
      {Format("{0}", -2.5e-7), Streamed(-2.5e-7)},
      {Format("{0}", 123456789.0), Streamed(123456789.0)},
      {Format("{0}", 1e300), Streamed(1e300)},
      {Format("{0}", 100.0f), Streamed(100.0f)},
      {Format("{0}", 0.333333343f), Streamed(0.333333343f)},
      {Format("{0}", std::numeric_limits<double>::infinity()), Streamed(std::numeric_limits<double>::infinity())},
      {Format("{0}", -std::numeric_limits<double>::quiet_NaN()), Streamed(-std::numeric_limits<double>::quiet_NaN())},
      {Format("{0}", 2.0L / 3.0L), Streamed(2.0L / 3.0L)},
      {Format("{0}", -0.0), Streamed(-0.0)},
      {Format("{0}", std::numeric_limits<std::int64_t>::min()), Streamed(std::numeric_limits<std::int64_t>::min())},
      {Format("{0}", std::numeric_limits<std::uint64_t>::max()), Streamed(std::numeric_limits<std::uint64_t>::max())},
      {Format("{0}", static_cast<short>(-12)), Streamed(static_cast<short>(-12))},
      {Format("{0}", 'x'), Streamed('x')},
      {Format("{0}", static_cast<unsigned char>('y')), Streamed(static_cast<unsigned char>('y'))},
      {Format("{0}", static_cast<signed char>('z')), Streamed(static_cast<signed char>('z'))},
      {Format("{0}", kSeven), Streamed(kSeven)},
      {Format("{0}", std::string("text")), Streamed(std::string("text"))},
  };
  // Comparing texts lets NaN take part, which as a number would not equal itself, and tells -0
  // from 0.
  for (const auto& [formatted, streamed] : cases) EXPECT_EQ(streamed, formatted);
}

TEST(Log, CaptureSeesExactLinesAndLevelsAndRestoresSink) {
  std::vector<LogLine> outer;
  // This sink refers to the local vector, so the previous sink has to be put back before the
  // vector goes out of scope.
  Log::Sink previous = Log::SetSink([&](LogLevel level, const std::string& text) { outer.push_back({level, text}); });
  {
    LogCapture capture;
    Log::Info("Created singleton : {0}", "X");
    Log::Warning("{0}", 3);
    Log::Error("bad");
    ASSERT_EQ(3u, capture.Lines().size());
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Created singleton : X"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "3"));
    // The text "3" was logged as a warning, so a search for it at another level must fail.
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "3"));
    EXPECT_EQ(1, capture.Count(LogLevel::Error, "bad"));
  }
  Log::Info("after");
  Log::SetSink(std::move(previous));
  // Only "after" may arrive here: the three lines logged inside the block went to the capture,
  // whose end put this sink back. ASSERT stops the test before outer[0] could be read from an
  // empty vector.
  ASSERT_EQ(1u, outer.size());
  EXPECT_EQ((LogLine{LogLevel::Info, "after"}), outer[0]);
}

}  // namespace
}  // namespace engine
