// The player that plays by itself, after each game over: it continues (no reload, the score kept) and
// restarts (the scene reloaded, the score at 0) in turn, so long runs of it go through both.
#include <gtest/gtest.h>

#include "game/autoplay/Autoplay.hpp"
#include "support/GameSession.hpp"

namespace Marrowen::e2e {
namespace {

TEST(AutoplayAfterGameOver, ContinuesAndRestartsInTurn) {
  GameSession game;
  game.Load();
  Autoplay& player = game.AddAutoplay();
  player.mode = AutoplayMode::Random;

  std::vector<std::string> afterGameOver;
  for (int games = 1; games <= 4; ++games) {
    ASSERT_TRUE(game.RunUntilState(GameState::GameOver, 600)) << "game " << games << " never ended";
    const engine::Handle<GameManager> manager = &game.Manager();
    const int score = game.Score().Score();
    ASSERT_TRUE(game.RunUntilState(GameState::Playing, 10)) << "no next game after game " << games;
    if (manager) {
      EXPECT_EQ(score, game.Score().Score()) << "a continue keeps the score";
      afterGameOver.push_back("continue");
    } else {
      EXPECT_EQ(0, game.Score().Score()) << "a restart starts from 0";
      afterGameOver.push_back("restart");
    }
  }
  EXPECT_EQ((std::vector<std::string>{"continue", "restart", "continue", "restart"}), afterGameOver);
}

}  // namespace
}  // namespace Marrowen::e2e
