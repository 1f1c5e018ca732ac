// An error escaping the frame loop is logged with its message, the progress is flushed, one clear line says the
// game stopped, and the status is non-zero; a loop that ends normally keeps its own status.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/shared/FrameLoopGuard.hpp"
#include "engine/core/Log.hpp"

namespace Marrowen {
namespace {

struct Case {
  const char* name;
  std::function<int()> loop;
  bool flushFails;
  int status;
  std::vector<engine::LogLine> logged;
  std::string line;  // on stderr, empty: nothing
};

TEST(FrameLoopGuard, EndsCleanlyOnAnErrorThatEscapesTheLoop) {
  const Case cases[] = {
      {"a loop that ends", [] { return 130; }, false, 130, {}, ""},
      {"a standard error",
       []() -> int { throw std::runtime_error("the device went away"); },
       false,
       kFrameLoopErrorStatus,
       {{engine::LogLevel::Error, "The game's frame loop stopped on an error: the device went away"}},
       "orbul: the game stopped on an error: the device went away; the progress was saved\n"},
      {"an error of another kind",
       []() -> int { throw 42; },
       false,
       kFrameLoopErrorStatus,
       {{engine::LogLevel::Error, "The game's frame loop stopped on an error: an error of an unknown kind"}},
       "orbul: the game stopped on an error: an error of an unknown kind; the progress was saved\n"},
      {"an error while the progress is saved too",
       []() -> int { throw std::logic_error("bad state"); },
       true,
       kFrameLoopErrorStatus,
       {{engine::LogLevel::Error, "The game's frame loop stopped on an error: bad state"}},
       "orbul: the game stopped on an error: bad state; the progress could not be saved (disk full)\n"},
  };
  for (const Case& c : cases) {
    int flushes = 0;
    engine::LogCapture log;
    ::testing::internal::CaptureStderr();
    const int status = RunGuardedFrameLoop(c.loop, [&] {
      ++flushes;
      if (c.flushFails) throw std::runtime_error("disk full");
    });
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.status, status) << c.name;
    EXPECT_EQ(c.logged, log.Lines()) << c.name;
    EXPECT_EQ(c.line, stderrText) << c.name;
    // A loop that ends by itself flushes on its own way out; the guard flushes only after an error.
    EXPECT_EQ(c.line.empty() ? 0 : 1, flushes) << c.name;
  }
}

}  // namespace
}  // namespace Marrowen
