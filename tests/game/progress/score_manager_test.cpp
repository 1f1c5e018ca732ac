/*
 * Follows the running score and the best score through a loaded game scene: what is added, what
 * lands in the preference store, and which events are raised. Each test fills the store if it
 * needs a stored best, loads the game, then adds points and compares the manager with the store.
 * The fixture records each raised best score.
 */
#include <gmock/gmock.h>

#include <limits>
#include <vector>

#include "ProgressScene.hpp"

namespace Marrowen {
namespace {

using ::testing::ElementsAre;

class ScoreManagerTest : public testing::ProgressSceneTest {
 protected:
  std::vector<std::int32_t> raisedBest;
  // Declared after raisedBest, so it is destroyed first, while the vector its callback writes to
  // still exists.
  engine::Subscription bestSubscription =
      ScoreManager::HighscoreUpdated.Subscribe([this](std::int32_t best) { raisedBest.push_back(best); });
};

TEST_F(ScoreManagerTest, WithoutAStoredBestTheFirstPointIsANewBest) {
  LoadGame();
  EXPECT_EQ(0, score().Score());
  EXPECT_EQ(0, score().HighScore());
  EXPECT_FALSE(score().HasNewHighScore());
  // Loading alone must not write a best score of 0 under the key.
  EXPECT_FALSE(prefs->HasKey(ScoreManager::HIGHSCORE));

  score().AddScore(1);
  EXPECT_EQ(1, score().HighScore());
  EXPECT_TRUE(score().HasNewHighScore());
  EXPECT_EQ(1, prefs->GetInt("HIGHSCORE", -1));
  EXPECT_THAT(raisedBest, ElementsAre(1));
}

TEST_F(ScoreManagerTest, OnlyPassingTheStoredBestCountsAndEveryFurtherPointRewritesIt) {
  // Has to be stored before LoadGame, so that the manager starts from a best of 5.
  prefs->SetInt("HIGHSCORE", 5);
  LoadGame();
  ASSERT_EQ(5, score().HighScore());
  struct Step {
    std::int32_t score;
    bool newBest;
    std::int32_t stored;
  };
  // With 5 stored, the fifth point only equals the best and changes nothing; the sixth and seventh
  // each write and raise a new one.
  const Step steps[] = {{1, false, 5}, {2, false, 5}, {3, false, 5}, {4, false, 5},
                        {5, false, 5}, {6, true, 6},  {7, true, 7}};
  for (const Step& step : steps) {
    score().AddScore(1);
    SCOPED_TRACE(step.score);
    EXPECT_EQ(step.score, score().Score());
    EXPECT_EQ(step.newBest, score().HasNewHighScore());
    EXPECT_EQ(step.stored, prefs->GetInt("HIGHSCORE", -1));
    EXPECT_EQ(step.stored, score().HighScore());
  }
  EXPECT_THAT(raisedBest, ElementsAre(6, 7));
  EXPECT_EQ(0, prefs->FlushCount());  // the best score is not flushed
}

TEST_F(ScoreManagerTest, ScoreUpdatedIsRaisedBeforeTheBestScoreMoves) {
  prefs->SetInt("HIGHSCORE", 1);
  LoadGame();
  struct Seen {
    std::int32_t score, bestThen, storedThen;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  engine::Subscription subscription = ScoreManager::ScoreUpdated.Subscribe([&](std::int32_t value) {
    // Reads the manager and the store from inside the event, which shows their state at the moment
    // of raising. At a score of 3 both still hold 1; the best is 3 only once AddScore has
    // returned.
    seen.push_back({value, score().HighScore(), prefs->GetInt("HIGHSCORE", -1)});
  });
  score().AddScore(1);  // equals the best
  score().AddScore(2);  // passes it
  EXPECT_THAT(seen, ElementsAre(Seen{1, 1, 1}, Seen{3, 1, 1}));
  EXPECT_EQ(3, score().HighScore());
}

TEST_F(ScoreManagerTest, ResetStartsANewRunFromTheStoredBestWithoutRaising) {
  LoadGame();
  score().AddScore(4);
  prefs->SetInt("HIGHSCORE", 9);  // e.g. written by an earlier launch's store
  std::vector<std::int32_t> raisedScores;
  engine::Subscription subscription =
      ScoreManager::ScoreUpdated.Subscribe([&](std::int32_t value) { raisedScores.push_back(value); });
  // Drops the 4 that AddScore raised above, so anything found later comes from Reset.
  raisedBest.clear();

  score().Reset();
  EXPECT_EQ(0, score().Score());
  // The best in memory was 4, so 9 shows that Reset reads the store again.
  EXPECT_EQ(9, score().HighScore());
  EXPECT_FALSE(score().HasNewHighScore());
  EXPECT_TRUE(raisedScores.empty());
  EXPECT_TRUE(raisedBest.empty());
}

TEST_F(ScoreManagerTest, AnAdditionPastTheLargestScoreStaysThere) {
  LoadGame();
  score().AddScore(std::numeric_limits<std::int32_t>::max());
  // The sum is held at the maximum instead of overflowing. The new-best flag is judged afresh on
  // each addition, so this one clears what the first one set.
  score().AddScore(1);
  EXPECT_EQ(std::numeric_limits<std::int32_t>::max(), score().Score());
  EXPECT_EQ(std::numeric_limits<std::int32_t>::max(), prefs->GetInt("HIGHSCORE", -1));
  EXPECT_FALSE(score().HasNewHighScore());  // equalling the best is not a new best
}

}  // namespace
}  // namespace Marrowen
