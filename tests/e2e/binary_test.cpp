// The built game binary, headless and playing by itself: its summary line, the progress it leaves in its data
// folder for the next run, and a store that stays sound when the program is killed in the middle of a game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "GameProcess.hpp"
#include "StoreProbe.hpp"
#include "support/TempFolder.hpp"

namespace Marrowen::e2e {
namespace {

using test_support::TempFolder;

TEST(GameBinary, SolvingRunsClearEveryBoardAndTheBestScoreCarriesOver) {
  TempFolder folder;
  const std::vector<std::string> solve{"--headless", "--autoplay",          "solve", "--quit-after-boards", "20",
                                       "--data-dir", folder.Path().string()};
  const auto first = RunGame(solve);
  ASSERT_TRUE(first) << "no summary line";
  EXPECT_EQ(20, first->cleared);
  EXPECT_EQ(20, first->score);
  EXPECT_EQ(0, first->games);
  EXPECT_EQ(20, first->best);

  const auto second = RunGame(solve);
  ASSERT_TRUE(second) << "no summary line";
  EXPECT_EQ(20, second->cleared);
  EXPECT_GE(second->best, first->best);
  EXPECT_GE(second->coins, first->coins);
  EXPECT_EQ(second->best, ReadProgress(StorePath(folder), SQLITE_OPEN_READONLY)["HIGHSCORE"]);
}

TEST(GameBinary, RandomPlayerEndsGames) {
  TempFolder folder;
  // 41 games with their game-over pauses: well past a minute of game time, and slow under the sanitizers.
  const auto summary = RunGame({"--headless", "--autoplay", "random", "--quit-after-boards", "50", "--seed", "7",
                                "--data-dir", folder.Path().string()},
                               180);
  ASSERT_TRUE(summary) << "no summary line";
  EXPECT_GE(summary->games, 1);
  EXPECT_GE(summary->dealt, 50);
  EXPECT_EQ(summary->coins, ReadProgress(StorePath(folder), SQLITE_OPEN_READONLY)["ORBUL_COINS"]);
}

TEST(GameBinary, StoreKeepsTheProgressWrittenBeforeTheProgramIsKilled) {
  TempFolder folder;
  const std::string path = StorePath(folder);
  GameProcess game({"--headless", "--autoplay", "random", "--seed", "11", "--data-dir", folder.Path().string()});
  // Polled while the game runs (it never ends by itself): a bounded wait for its first progress value.
  std::map<std::string, long long> written;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (written.empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    written = ReadProgress(path, SQLITE_OPEN_READONLY);
  }
  ASSERT_FALSE(written.empty()) << "no progress stored within 20 s";
  game.Kill(SIGKILL);
  ASSERT_TRUE(WIFSIGNALED(game.Status()));
  ASSERT_EQ(SIGKILL, WTERMSIG(game.Status()));

  EXPECT_EQ("ok", IntegrityCheck(path));
  const auto after = ReadProgress(path, SQLITE_OPEN_READWRITE);
  for (const auto& [key, value] : written) {
    ASSERT_EQ(1u, after.count(key)) << key << " was lost";
    EXPECT_GE(after.at(key), value) << key << " only grows in these games";
  }
}

}  // namespace
}  // namespace Marrowen::e2e
