// Level progression: cleared boards score and advance the level, the next board is requested after its
// pause only while the game is still being played, and a failed push is reported after its own pause.
#include <gmock/gmock.h>

#include "BoardFlowScene.hpp"
#include "engine/physics/KinematicBody.hpp"
#include "game/board/Tile.hpp"
#include "game/board/TileMovement.hpp"

namespace Marrowen::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The order of the requests is kept, so comparing the names also checks at which clear the level
// changed.
std::vector<std::string> LevelNames(const std::vector<Request>& requests) {
  std::vector<std::string> names;
  for (const auto& request : requests) names.push_back(request.level);
  return names;
}

class LevelProgressionTest : public BoardFlowTest {
 protected:
  // Clears the current board and waits for the next request.
  void ClearAndWaitForNextBoard() {
    // The number is taken before the clear, so a request made at any moment after it ends the
    // wait. If none arrives, the wait stops at its limit of 100 and the caller's own checks on the
    // requests show it.
    const std::size_t before = requests.size();
    ClearBoard();
    platform.RunUntil([&] { return requests.size() > before; }, 100);
  }
};

// A has a length of 2 and B a length of 1. The count starts at the level's length and drops by one
// per clear: from 2 to 1, then to 0, which moves on to B and reloads the count with 1. B is the
// last level, so its count runs on through 0 to -1 and -2 while B keeps being requested.
TEST_F(LevelProgressionTest, WorkedSequenceAdvancesOnTheClearThatReachesZeroAndRepeatsTheLastLevel) {
  levels = {BoardLevel("A", 100.0f, 2, 2), BoardLevel("B", 100.0f, 3, 1)};
  Load();
  StartGame();
  ASSERT_THAT(LevelNames(requests), ElementsAre("A"));
  EXPECT_EQ(2, handler().nextLevelCountDown);

  // The state after one clear, read once the following board has been requested. A level change
  // has replaced the count by then, which is why the second row holds B's 1 and not the 0 that
  // caused the change.
  struct Step {
    const char* nextLevel;
    int countDown;
    int index;
  };
  const Step expected[] = {{"A", 1, 0}, {"B", 1, 1}, {"B", 0, 1}, {"B", -1, 1}, {"B", -2, 1}};
  int clears = 0;
  for (const Step& step : expected) {
    ClearAndWaitForNextBoard();
    ++clears;
    SCOPED_TRACE(clears);
    EXPECT_EQ(step.nextLevel, requests.back().level);
    EXPECT_EQ(step.countDown, handler().nextLevelCountDown);
    // The index is a static member, so it belongs to the class and not to one handler object.
    EXPECT_EQ(step.index, BoardLevelHandler::boardLevelsIndex);
    EXPECT_EQ(clears, score().Score());
    // The next board of the new level already has its grid size.
    EXPECT_EQ(step.index == 0 ? 2 : 3, board().GridSize);
  }
  EXPECT_THAT(LevelNames(requests), ElementsAre("A", "A", "B", "B", "B", "B"));
}

struct ProgressionCase {
  std::vector<int> lengths;
  int clears;
  std::vector<std::string> requested;  // the first board, then one per clear
};

// The text doubles as the test's name, so it keeps to letters, digits and underscores, and must
// differ between cases: lengths 2 and 3 give "Lengths2_3". The number of clears is not part of it,
// so two cases with the same lengths would collide.
std::string LengthsName(const ProgressionCase& c) {
  std::string name = "Lengths";
  for (std::size_t i = 0; i < c.lengths.size(); ++i) name += (i ? "_" : "") + std::to_string(c.lengths[i]);
  return name;
}

void PrintTo(const ProgressionCase& c, std::ostream* out) { *out << LengthsName(c) << ", " << c.clears << " clears"; }

class LevelListTest : public LevelProgressionTest, public ::testing::WithParamInterface<ProgressionCase> {};

TEST_P(LevelListTest, RequestsFollowTheLevelLengths) {
  const ProgressionCase& c = GetParam();
  levels.clear();
  for (std::size_t i = 0; i < c.lengths.size(); ++i) {
    // Levels are named by position from 'A', and each has a 2x2 grid, so a case differs from the
    // others just in its lengths and clears.
    levels.emplace_back(std::string(1, static_cast<char>('A' + i)), 100.0f, 2, c.lengths[i]);
  }
  Load();
  StartGame();
  for (int i = 0; i < c.clears; ++i) ClearAndWaitForNextBoard();
  EXPECT_THAT(LevelNames(requests), ElementsAreArray(c.requested));
  EXPECT_EQ(c.clears, score().Score());
}

// In the {2, 3} case two clears use up A, the next three bring B's count to 0, and the sixth takes
// it to -1 with B still requested.
INSTANTIATE_TEST_SUITE_P(Lengths, LevelListTest,
                         ::testing::Values(ProgressionCase{{1, 1, 1}, 4, {"A", "B", "C", "C", "C"}},
                                           ProgressionCase{{3}, 3, {"A", "A", "A", "A"}},
                                           ProgressionCase{{2, 3}, 6, {"A", "A", "B", "B", "B", "B", "B"}},
                                           // A length of 0 is never left: its count never reaches 0 again.
                                           ProgressionCase{{0, 1}, 3, {"A", "A", "A", "A"}}),
                         [](const ::testing::TestParamInfo<ProgressionCase>& info) { return LengthsName(info.param); });

TEST_F(LevelProgressionTest, NextBoardComesAfterItsPauseAndOnlyOnceEveryCellIsFilled) {
  nextBoardRequestDelayTime = 0.75f;
  Load();
  StartGame();
  FinishDeal();
  // Two of the four cells of the 2x2 board; the long run that follows would reveal a request made
  // too early.
  ReportPush(MoveType::Success, {{0, 0}, {1, 0}});
  RunFor(2.0);
  EXPECT_EQ(1u, requests.size()) << "half a board is not cleared";
  EXPECT_EQ(0, score().Score());

  ReportPush(MoveType::Success, {{0, 1}, {1, 1}});
  const double clearedAt = Now();
  EXPECT_EQ(1, score().Score()) << "the point is given at the clear, not after the pause";
  // Stopping one step short of the pause and then running that single step pins the request to the
  // exact frame.
  RunFor(0.75 - kFlowStep);
  EXPECT_EQ(1u, requests.size());
  RunFor(kFlowStep);
  ASSERT_EQ(2u, requests.size());
  EXPECT_DOUBLE_EQ(clearedAt + 0.75, requests.back().time);
}

// A's count goes from 3 to 2 with the first clear and to 1 with the second. The second clear still
// scores and counts, although the game ends before its next board is requested.
TEST_F(LevelProgressionTest, NoNextBoardWhenTheGameEndsDuringThePauseAndContinueRestartsTheLevelCount) {
  levels = {BoardLevel("A", 100.0f, 2, 3), BoardLevel("B", 100.0f, 2, 1)};
  Load();
  StartGame();
  ClearAndWaitForNextBoard();
  EXPECT_EQ(2, handler().nextLevelCountDown);

  ClearBoard();
  // The game has to end before the pause has run out; otherwise the third request would already
  // have been made.
  manager().GameOver();
  RunFor(2.0);
  EXPECT_EQ(2u, requests.size()) << "a board was requested after the game ended";
  EXPECT_EQ(2, score().Score());
  EXPECT_EQ(1, handler().nextLevelCountDown);

  // Continue: a new board of the level reached, with the level's full count.
  manager().StartGame();
  // The request is made within StartGame itself, as no frame has run since the call. The score
  // carries over, while the count goes back from 1 to 3.
  ASSERT_EQ(3u, requests.size());
  EXPECT_EQ("A", requests.back().level);
  EXPECT_EQ(3, handler().nextLevelCountDown);
  EXPECT_EQ(2, score().Score());
}

TEST_F(LevelProgressionTest, DuplicatedCellIsLoggedAndTheRestOfThePushIsIgnored) {
  Load();
  StartGame();
  ReportPush(MoveType::Success, {{0, 0}, {0, 1}});

  engine::LogCapture log;
  ReportPush(MoveType::Success, {{0, 0}, {1, 0}});
  // The cells are handled in order: (0,0) was filled by the first push, so handling stops there
  // and (1,0) stays free.
  EXPECT_THAT(log.Lines(), ElementsAre(engine::LogLine{engine::LogLevel::Error,
                                                       "Success move logic error, duplicated coordinate."}));
  EXPECT_FALSE(board().MiddleExistCheck(1, 0)) << "cells after the duplicate are not marked";

  // Cells before the duplicate are marked; a board filled that way is not checked for a clear.
  ReportPush(MoveType::Success, {{1, 0}, {1, 1}, {0, 1}});
  EXPECT_TRUE(board().MiddleExistCheck(1, 0));
  EXPECT_TRUE(board().MiddleExistCheck(1, 1));
  RunFor(2.0);
  EXPECT_EQ(0, score().Score());
  EXPECT_EQ(1u, requests.size());
  EXPECT_EQ(2, log.Count(engine::LogLevel::Error, "Success move logic error, duplicated coordinate."));

  // The next push that passes the check finds the board full.
  ReportPush(MoveType::Success, {});
  // The empty push adds no cell and has no duplicate, so it gets as far as the check for a full
  // board, and the point is given without running a frame.
  EXPECT_EQ(1, score().Score());
}

TEST_F(LevelProgressionTest, EmptyLevelListIsLoggedAndDealsNothing) {
  levels.clear();
  Load();
  engine::LogCapture log;
  StartGame();
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No board level at index 0"));
  EXPECT_EQ(GameState::Playing, manager().GetGameState()) << "the state machine went on";
}

TEST_F(LevelProgressionTest, PushWithoutOutcomeChangesNothing) {
  Load();
  StartGame();
  // The push names every cell of the board, so marking them despite the missing outcome would
  // clear it and score a point.
  ReportPush(MoveType::None, {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
  RunFor(3.0);
  EXPECT_FALSE(board().MiddleExistCheck(0, 0));
  EXPECT_EQ(0, score().Score());
  EXPECT_TRUE(boardFails.empty());
  EXPECT_EQ(1u, requests.size());
}

// The tile stands in column 1 of the 2x2 Left side, with no free column before the middle. Its
// first step would land on column (1 + 1) mod 2 = 0 of row 0, the cell filled beforehand, so the
// push fails without moving.
TEST_F(LevelProgressionTest, WrongPushIsResolvedAsAFailAndReportedAfterTheGameOverDelay) {
  Load();
  StartGame();
  // A Left tile next to the middle grid, in front of a middle cell already filled.
  engine::Node& tileNode = engine.GetScene().CreateNode("LeftTile");
  Tile& tile = tileNode.AddComponent<Tile>();
  tile.LayoutPosition = LayoutPosition::Left;
  tile.Coordinate = {0, 1};
  tileNode.AddComponent<engine::KinematicBody>();
  tileNode.AddComponent<TileMovement>();
  (*board().GetMovableTilesFromLayoutPosition(LayoutPosition::Left))(0, 1) = &tile;
  FinishDeal();
  ReportPush(MoveType::Success, {{0, 0}});

  std::vector<MoveType> outcomes;
  const auto outcome = movement().OnALayoutFinishMoving.Subscribe(
      [&](MoveType moveType, const std::vector<IntVector2>*) { outcomes.push_back(moveType); });
  movement().OnATileClickedHandle(tile);
  const double pushedAt = Now();
  // The outcome is announced during the click itself; the report of the failed board follows
  // later.
  EXPECT_THAT(outcomes, ElementsAre(MoveType::Fail));

  RunFor(setting().GameOverDelayTime());
  // 1.375 s is 1.0 + 0.125 * (2 * 2 - 1) for the 2x2 board.
  EXPECT_THAT(boardFails, ElementsAre(pushedAt + 1.375));
  EXPECT_EQ(GameState::GameOver, manager().GetGameState());
  EXPECT_FALSE(tileNode.ActiveSelf()) << "the failed tile played its end effect";
  EXPECT_EQ(0, score().Score());
}

struct FailCase {
  int gridSize;
  double expectedDelay;  // gameOverDelayTime + spawnDelayTime * (n * n - 1)
};

std::string GridName(const FailCase& c) { return std::to_string(c.gridSize) + "x" + std::to_string(c.gridSize); }
void PrintTo(const FailCase& c, std::ostream* out) {
  *out << GridName(c) << ", game over after " << c.expectedDelay << " s";
}

class FailedPushTest : public LevelProgressionTest, public ::testing::WithParamInterface<FailCase> {};

// The delay depends on the grid size, so the same failure takes 1.375 s on a 2x2 board and 2.0 s
// on a 3x3 one.
TEST_P(FailedPushTest, BoardFailComesAfterTheGameOverDelayAndEndsTheGame) {
  levels = {BoardLevel("A", 100.0f, GetParam().gridSize, 1)};
  Load();
  StartGame();
  FinishDeal();
  ReportFailedPush();
  const double failedAt = Now();
  // One step before the delay ends the game must still be running, so a report that comes early
  // fails here.
  RunFor(GetParam().expectedDelay - kFlowStep);
  EXPECT_TRUE(boardFails.empty());
  EXPECT_EQ(GameState::Playing, manager().GetGameState());
  RunFor(kFlowStep);
  ASSERT_EQ(1u, boardFails.size());
  EXPECT_DOUBLE_EQ(failedAt + GetParam().expectedDelay, boardFails[0]);
  // The player's death carries the same time as the board's failure, with no further delay between
  // them.
  EXPECT_THAT(playerDeaths, ElementsAre(boardFails[0]));
  EXPECT_EQ(GameState::GameOver, manager().GetGameState());
}

INSTANTIATE_TEST_SUITE_P(GridSizes, FailedPushTest,
                         ::testing::Values(FailCase{2, 1.0 + 3 * 0.125}, FailCase{3, 1.0 + 8 * 0.125}),
                         [](const ::testing::TestParamInfo<FailCase>& info) { return GridName(info.param); });

}  // namespace
}  // namespace Marrowen::testing
