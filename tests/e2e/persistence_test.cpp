// Two launches of the game in sequence on one data folder: the second sees the best score, the coins and
// the shown tutorial of the first, and what it adds is in the store after it ends.
#include <gtest/gtest.h>

#include "platform/sqlite/SqlitePreferenceStore.hpp"
#include "support/GameSession.hpp"
#include "support/TempFolder.hpp"

namespace Marrowen::e2e {
namespace {

using test_support::TempFolder;

// A launch on the store in `folder`, playing by itself a long level of 2x2 boards with a coin on each.
struct Launch {
  explicit Launch(const TempFolder& folder)
      : game(
            platform::sqlite::SqlitePreferenceStore::Open(folder / platform::sqlite::SqlitePreferenceStore::FileName)) {
    game.config.levels = {BoardLevel("A", 30, 2, 1000)};
    game.config.misc.coinSpawnRate = 1;
    game.Load();
  }
  bool TutorialShown() { return game.Misc().tutorialPanel->ActiveInHierarchy(); }
  GameSession game;
};

TEST(TwoLaunches, SecondSeesTheBestScoreAndCoinsOfTheFirst) {
  TempFolder folder;
  int firstBest = 0;
  int firstCoins = 0;
  {
    Launch first(folder);
    EXPECT_TRUE(first.TutorialShown()) << "a fresh installation";
    EXPECT_EQ(0, first.game.Score().HighScore());
    first.game.AddAutoplay();
    ASSERT_TRUE(
        first.game.RunUntil([&] { return first.game.Score().Score() >= 3 && first.game.Coins().Coins() > 0; }, 120));
    firstBest = first.game.Score().HighScore();
    firstCoins = first.game.Coins().Coins();
    EXPECT_EQ(first.game.Score().Score(), firstBest);
  }
  {
    Launch second(folder);
    EXPECT_FALSE(second.TutorialShown()) << "shown once per installation";
    EXPECT_EQ(firstBest, second.game.Score().HighScore());
    EXPECT_EQ(0, second.game.Score().Score());
    EXPECT_EQ(firstCoins, second.game.Coins().Coins());
    second.game.AddAutoplay();
    ASSERT_TRUE(second.game.RunUntil([&] { return second.game.Score().Score() > firstBest; }, 120));
    EXPECT_EQ(firstBest + 1, second.game.Score().HighScore());
  }
  auto store =
      platform::sqlite::SqlitePreferenceStore::Open(folder / platform::sqlite::SqlitePreferenceStore::FileName);
  EXPECT_EQ(firstBest + 1, store->GetInt(ScoreManager::HIGHSCORE, -1));
  EXPECT_GE(store->GetInt(CoinManager::PPK_COINS, -1), firstCoins);
}

}  // namespace
}  // namespace Marrowen::e2e
