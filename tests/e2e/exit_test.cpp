// How a run of the built game ends besides finishing its boards: a stop signal ends it as a normal exit does,
// and a second copy started on a data folder that a running copy holds is refused before it reads anything.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "GameProcess.hpp"
#include "StoreProbe.hpp"
#include "WindowCloser.hpp"
#include "support/TempFolder.hpp"

namespace Marrowen::e2e {
namespace {

using test_support::TempFolder;

std::vector<std::string> EndlessRun(const TempFolder& folder) {
  return {"--headless", "--autoplay", "solve", "--data-dir", folder.Path().string()};
}

// Polled while the game runs: a bounded wait until it has stored a best score (it is playing by then).
std::map<std::string, long long> WaitForProgress(const TempFolder& folder) {
  std::map<std::string, long long> written;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (written.count("HIGHSCORE") == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    written = ReadProgress(StorePath(folder), SQLITE_OPEN_READONLY);
  }
  return written;
}

// Once the game plays, `stop` asks it to end; it ends with `status`, the store flushed and the summary printed.
void ExpectCleanStop(GameProcess& game, const TempFolder& folder, const std::function<bool()>& stop, int status) {
  const auto written = WaitForProgress(folder);
  ASSERT_EQ(1u, written.count("HIGHSCORE")) << "no best score stored within 20 s";
  ASSERT_TRUE(stop());
  ASSERT_TRUE(game.Finish(30)) << "still running 30 s after being asked to stop";

  ASSERT_TRUE(WIFEXITED(game.Status())) << "ended by signal " << WTERMSIG(game.Status());
  EXPECT_EQ(status, WEXITSTATUS(game.Status())) << game.ErrorOutput();
  const auto summary = ParseSummary(game.Output());
  ASSERT_TRUE(summary) << "no summary line in: " << game.Output();
  EXPECT_EQ(0, summary->games);
  EXPECT_GE(summary->best, written.at("HIGHSCORE"));
  EXPECT_EQ(summary->score, summary->best);  // a first run's best is its score

  // Flushed and closed: everything is in the database file itself, and it is what the summary says.
  const std::filesystem::path log = StorePath(folder) + "-wal";
  EXPECT_TRUE(!std::filesystem::exists(log) || std::filesystem::file_size(log) == 0);
  EXPECT_EQ("ok", IntegrityCheck(StorePath(folder)));
  const auto stored = ReadProgress(StorePath(folder), SQLITE_OPEN_READONLY);
  EXPECT_EQ(summary->best, stored.at("HIGHSCORE"));
  if (stored.count("ORBUL_COINS") != 0) {
    EXPECT_EQ(summary->coins, stored.at("ORBUL_COINS"));
  }
}

TEST(GameBinaryExit, AStopSignalEndsTheRunAsANormalExitDoes) {
  struct Case {
    const char* name;
    int signal;
    int status;
  };
  for (const Case& c : {Case{"SIGINT", SIGINT, 130}, Case{"SIGTERM", SIGTERM, 143}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    GameProcess game(EndlessRun(folder), GameProcess::Errors::Keep);
    ExpectCleanStop(
        game, folder, [&] { return kill(game.Pid(), c.signal) == 0; }, c.status);
    EXPECT_EQ("orbul: running until stopped; --quit-after-boards N ends the run\n", game.ErrorOutput());
  }
}

// In a window a signal must reach the game's loop, not the window system's own handler; closing the window
// ends the run the same way, with status 0.
TEST(GameBinaryExit, AStopSignalOrClosingTheWindowEndsAWindowedRunAsANormalExitDoes) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display to open a window on";
  // Mesa's software rasteriser keeps allocations to the end, which the leak checker of a sanitizer build of
  // the game would count as ours; the games of other tests keep their leak checks.
  const char* given = std::getenv("ASAN_OPTIONS");
  const std::optional<std::string> before = given ? std::optional<std::string>(given) : std::nullopt;
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  struct Restore {
    const std::optional<std::string>& value;
    ~Restore() { value ? setenv("ASAN_OPTIONS", value->c_str(), 1) : unsetenv("ASAN_OPTIONS"); }
  } restore{before};
  struct Case {
    const char* how;
    std::function<bool(pid_t)> stop;
    int status;
  };
  const Case cases[] = {
      {"SIGTERM", [](pid_t pid) { return kill(pid, SIGTERM) == 0; }, 143},
      {"the window closed", [](pid_t pid) { return CloseWindowOf(pid); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    TempFolder folder;
    GameProcess game({"--autoplay", "solve", "--window", "270x480", "--data-dir", folder.Path().string()},
                     GameProcess::Errors::Keep);
    ExpectCleanStop(
        game, folder, [&] { return c.stop(game.Pid()); }, c.status);
  }
}

TEST(GameBinarySingleCopy, ASecondCopyOnAHeldFolderIsRefusedAndAKilledCopyHoldsNothing) {
  TempFolder folder;
  GameProcess first(EndlessRun(folder));
  const auto written = WaitForProgress(folder);
  ASSERT_EQ(1u, written.count("HIGHSCORE")) << "no best score stored within 20 s";

  GameProcess second(EndlessRun(folder), GameProcess::Errors::Keep);
  ASSERT_TRUE(second.Finish(20)) << "the second copy runs";
  ASSERT_TRUE(WIFEXITED(second.Status()));
  EXPECT_EQ(3, WEXITSTATUS(second.Status()));
  EXPECT_EQ("Orbul is already running with the data folder " + folder.Path().string() + "\n", second.ErrorOutput());
  EXPECT_EQ("", second.Output());

  // The lock is the folder's: a copy on another folder runs meanwhile.
  TempFolder other;
  const auto elsewhere =
      RunGame({"--headless", "--autoplay", "solve", "--quit-after-boards", "2", "--data-dir", other.Path().string()});
  ASSERT_TRUE(elsewhere) << "a copy on another folder did not run";
  EXPECT_EQ(2, elsewhere->cleared);

  // A copy that dies holds nothing: the next start on the folder plays and keeps the progress.
  first.Kill(SIGKILL);
  const auto kept = ReadProgress(StorePath(folder), SQLITE_OPEN_READONLY);
  GameProcess third(
      {"--headless", "--autoplay", "solve", "--quit-after-boards", "2", "--data-dir", folder.Path().string()},
      GameProcess::Errors::Keep);
  ASSERT_TRUE(third.Finish(60));
  ASSERT_TRUE(WIFEXITED(third.Status()));
  EXPECT_EQ(0, WEXITSTATUS(third.Status())) << third.ErrorOutput();
  const auto summary = ParseSummary(third.Output());
  ASSERT_TRUE(summary) << "no summary line";
  EXPECT_EQ(2, summary->cleared);
  EXPECT_EQ(std::max(kept.at("HIGHSCORE"), 2LL), summary->best);
}

}  // namespace
}  // namespace Marrowen::e2e
