// After a game over: continue plays on at the level reached with the score kept; restart reloads the scene
// and plays from the first level with the score at 0.
#include <gtest/gtest.h>

#include "support/GameSession.hpp"

namespace Marrowen::e2e {
namespace {

std::vector<StateChange> Since(const std::vector<StateChange>& changes, std::size_t from) {
  return {changes.begin() + static_cast<std::ptrdiff_t>(from), changes.end()};
}

TEST(AfterGameOver, ContinueKeepsLevelAndScoreThenRestartStartsAfresh) {
  GameSession game;
  const BoardLevel a("A", 10, 2, 1);
  const BoardLevel b("B", 6, 3, 5);
  game.config.levels = {a, b};
  game.Load();
  ASSERT_TRUE(game.CloseTutorial());
  game.Manager().StartGame();
  // Two boards cleared (A, then B), then the third runs out of time.
  for (std::size_t cleared = 0; cleared < 2; ++cleared) {
    ASSERT_TRUE(game.RunUntilDealt());
    ASSERT_TRUE(game.SolveBoard());
    ASSERT_TRUE(game.RunUntil([&] { return game.requests.size() == cleared + 2; }, 5));
  }
  ASSERT_TRUE(game.RunUntilState(GameState::GameOver, b.TotalTime() + 2));
  ASSERT_EQ(2, game.Score().Score());
  ASSERT_EQ(1, BoardLevelHandler::boardLevelsIndex);

  // Continue: no reload, the state goes straight back to Playing and a fresh board of B is dealt at once.
  const engine::Handle<GameManager> firstManager = &game.Manager();
  std::size_t changes = game.stateChanges.size();
  std::size_t requests = game.requests.size();
  game.Manager().StartGame();
  const auto continued = Since(game.stateChanges, changes);
  ASSERT_EQ(1u, continued.size());
  EXPECT_EQ(GameState::Playing, continued[0].newState);
  EXPECT_EQ(GameState::GameOver, continued[0].oldState);
  ASSERT_EQ(requests + 1, game.requests.size());
  EXPECT_EQ("B", game.requests.back().level);
  EXPECT_EQ(b.Length(), game.Handler().nextLevelCountDown) << "the level's full length again";
  EXPECT_EQ(2, game.Score().Score());
  ASSERT_TRUE(game.RunUntilDealt());
  EXPECT_EQ(3, game.LastDeal()->gridSize);
  EXPECT_EQ(9u, game.LastDeal()->tiles);
  EXPECT_EQ(firstManager.Get(), &game.Manager());

  // Restart, after this board runs out too: 0.2 s later the scene is reloaded and goes straight into play.
  ASSERT_TRUE(game.RunUntilState(GameState::GameOver, b.TotalTime() + 2));
  changes = game.stateChanges.size();
  const double restartedAt = game.Now();
  game.Manager().RestartGame(0.2f);
  ASSERT_TRUE(game.RunUntil(
      [&] { return !firstManager && GameManager::Instance() && game.Manager().GetGameState() == GameState::Playing; },
      2));
  const auto restarted = Since(game.stateChanges, changes);
  ASSERT_EQ(1u, restarted.size());
  EXPECT_EQ(GameState::Playing, restarted[0].newState);
  EXPECT_EQ(GameState::Prepare, restarted[0].oldState);
  EXPECT_GE(restarted[0].time - restartedAt, 0.2 - kTimeSlack);
  EXPECT_LT(restarted[0].time - restartedAt, 0.2 + 2 * kStep) << "the reload, then the new scene's starts";
  EXPECT_EQ(0, game.Score().Score());
  EXPECT_EQ(2, game.Score().HighScore());
  EXPECT_EQ(0, BoardLevelHandler::boardLevelsIndex);
  EXPECT_EQ("A", game.requests.back().level);
  EXPECT_EQ(2, GameManager::GameCount()) << "games are counted across the reload";
  ASSERT_TRUE(game.RunUntilDealt());
  EXPECT_EQ(2, game.LastDeal()->gridSize);
  EXPECT_EQ(4u, game.LastDeal()->tiles);
}

}  // namespace
}  // namespace Marrowen::e2e
