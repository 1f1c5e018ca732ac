// How a game ends: a failed push ends it after the failure pause, the countdown ends it at its timeline, and
// a countdown running out during the failure pause reports the board as failed twice.
#include <gtest/gtest.h>

#include "game/board/Tile.hpp"
#include "support/GameSession.hpp"

namespace Marrowen::e2e {
namespace {

using LP = LayoutPosition;

// Left tiles in every row but the last, Top tiles in the last: pushing Left first fills the rows the Top
// tiles have to pass, so the Top push that follows is blocked at its first step.
Grid LeftRowsThenTop(int n) {
  std::vector<std::vector<LP>> rows(static_cast<std::size_t>(n),
                                    std::vector<LP>(static_cast<std::size_t>(n), LP::Left));
  rows.back().assign(static_cast<std::size_t>(n), LP::Top);
  return PatternOfRows(rows);
}

// Plays until the first board is dealt, with nobody tapping yet.
void StartFirstBoard(GameSession& game, std::vector<Grid> patterns = {}) {
  game.Load();
  ASSERT_TRUE(game.CloseTutorial());
  if (!patterns.empty()) game.DealPatterns(std::move(patterns));
  game.Manager().StartGame();
  ASSERT_TRUE(game.RunUntilDealt());
}

// The failure pause: the fixed part plus the time of a whole deal after its first tile.
double FailurePause(const GameConfig& config, int n) {
  return config.board.gameOverDelayTime + config.board.spawnDelayTime * static_cast<float>(n * n - 1);
}

class WrongPush : public ::testing::TestWithParam<int> {};

TEST_P(WrongPush, EndsTheGameAfterTheFailurePauseAndNotBefore) {
  const int n = GetParam();
  GameSession game;
  game.config.levels = {BoardLevel("A", 60, n, 5)};
  ASSERT_NO_FATAL_FAILURE(StartFirstBoard(game, {LeftRowsThenTop(n)}));

  ASSERT_TRUE(game.TapSide(LP::Left));
  ASSERT_EQ(MoveType::Success, game.pushes.back().moveType);
  ASSERT_TRUE(game.TapSide(LP::Top));
  ASSERT_EQ(MoveType::Fail, game.pushes.back().moveType);
  EXPECT_TRUE(game.pushes.back().cells.empty());
  const double failedAt = game.pushes.back().time;

  ASSERT_TRUE(game.RunUntilState(GameState::GameOver, 10));
  const double pause = FailurePause(game.config, n);
  const StateChange& over = game.stateChanges.back();
  EXPECT_EQ(GameState::Playing, over.oldState);
  EXPECT_GE(over.time - failedAt, pause - kTimeSlack) << "ended before the pause was over";
  EXPECT_LT(over.time - failedAt, pause + kStep) << "ended later than the first frame after the pause";
  EXPECT_EQ(std::vector<double>{over.time}, game.boardFails);
  EXPECT_EQ(1, GameManager::GameCount());
  // The failed side's tiles played their end effect and left the board.
  int failedTiles = 0;
  for (const auto& tile : game.TheBoard().GetMovableTilesFromLayoutPosition(LP::Top)->Cells()) {
    if (!tile) continue;
    ++failedTiles;
    EXPECT_FALSE(tile->GetNode().ActiveSelf());
  }
  EXPECT_EQ(n, failedTiles);
}

INSTANTIATE_TEST_SUITE_P(GridSizes, WrongPush, ::testing::Values(2, 3), [](const ::testing::TestParamInfo<int>& info) {
  return std::to_string(info.param) + "x" + std::to_string(info.param);
});

struct CountdownCase {
  const char* name;
  float totalTime;
  std::vector<float> ticks;  // the passed times, one per second from the request
  double endsAt;             // seconds after the request
};

void PrintTo(const CountdownCase& c, std::ostream* out) { *out << c.name; }

class Countdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(Countdown, ExpiresAtItsTimelineWhenNobodyTaps) {
  const CountdownCase& c = GetParam();
  GameSession game;
  game.config.levels = {BoardLevel("A", c.totalTime, 2, 5)};
  ASSERT_NO_FATAL_FAILURE(StartFirstBoard(game));
  const double requested = game.requests.at(0).time;

  ASSERT_TRUE(game.RunUntilState(GameState::GameOver, c.endsAt + 2));
  ASSERT_EQ(c.ticks.size(), game.ticks.size());
  for (std::size_t i = 0; i < c.ticks.size(); ++i) {
    EXPECT_EQ(c.ticks[i], game.ticks[i].passed) << "tick " << i;
    EXPECT_EQ(c.totalTime, game.ticks[i].total) << "tick " << i;
    EXPECT_NEAR(static_cast<double>(i), game.ticks[i].time - requested, kTimeSlack) << "tick " << i;
  }
  ASSERT_EQ(1u, game.boardFails.size());
  EXPECT_NEAR(c.endsAt, game.boardFails[0] - requested, kTimeSlack);
  EXPECT_NEAR(c.endsAt, game.stateChanges.back().time - requested, kTimeSlack) << "the game ended then, not before";
  EXPECT_EQ(0, game.Score().Score());
}

INSTANTIATE_TEST_SUITE_P(Levels, Countdown,
                         ::testing::Values(CountdownCase{"Whole3s", 3.0f, {1, 2, 3}, 3.0},
                                           // The last tick carries the first whole number above the time.
                                           CountdownCase{"Fraction2_5s", 2.5f, {1, 2, 3}, 3.0}),
                         [](const ::testing::TestParamInfo<CountdownCase>& info) { return info.param.name; });

TEST(CountdownDuringFailurePause, ReportsTheBoardFailedTwiceAndEndsTheGameOnce) {
  GameSession game;
  const float totalTime = 2.0f;
  game.config.levels = {BoardLevel("A", totalTime, 2, 5)};
  ASSERT_NO_FATAL_FAILURE(StartFirstBoard(game, {LeftRowsThenTop(2)}));
  const double requested = game.requests.at(0).time;
  // A wrong push late enough that the time runs out during its pause.
  ASSERT_TRUE(game.RunUntil([&] { return game.Now() >= requested + 1.5; }, 3));
  ASSERT_TRUE(game.TapSide(LP::Left));
  ASSERT_TRUE(game.TapSide(LP::Top));
  ASSERT_EQ(MoveType::Fail, game.pushes.back().moveType);
  const double failedAt = game.pushes.back().time;
  const double pause = FailurePause(game.config, 2);
  ASSERT_GT(failedAt + pause, requested + totalTime);

  game.platform.RunFor(failedAt + pause + 1 - game.Now());
  ASSERT_EQ(2u, game.boardFails.size());
  EXPECT_NEAR(totalTime, game.boardFails[0] - requested, kTimeSlack) << "the countdown's own report";
  EXPECT_GE(game.boardFails[1] - failedAt, pause - kTimeSlack) << "the failed push's report";
  EXPECT_LT(game.boardFails[1] - failedAt, pause + kStep);
  // One change of state, at the first report; each report counts a game.
  ASSERT_EQ(2u, game.stateChanges.size());
  EXPECT_EQ(GameState::GameOver, game.stateChanges[1].newState);
  EXPECT_EQ(game.boardFails[0], game.stateChanges[1].time);
  EXPECT_EQ(2, GameManager::GameCount());
}

}  // namespace
}  // namespace Marrowen::e2e
