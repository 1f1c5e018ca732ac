// Whole games of a player who solves: one point per cleared board, the levels in their authored order and
// lengths, each board dealt at its level's grid size and time; and a board counts as cleared once every
// middle cell is filled, whichever cells the tiles took.
#include <gtest/gtest.h>

#include "game/autoplay/Autoplay.hpp"
#include "game/board/Tile.hpp"
#include "support/GameSession.hpp"

namespace Marrowen::e2e {
namespace {

using LP = LayoutPosition;

TEST(Progression, SolvingPlayerScoresOnePerBoardAndAdvancesTheLevelsInOrder) {
  GameSession game;
  const BoardLevel a("A", 20, 2, 2);
  const BoardLevel b("B", 30, 3, 1);
  game.config.levels = {a, b};
  game.Load();
  const Autoplay& player = game.AddAutoplay();
  ASSERT_TRUE(game.RunUntil([&] { return game.deals.size() == 5; }, 120));

  // A for its length of 2, then B; B is the last level and repeats.
  std::vector<std::string> levels;
  for (const Request& request : game.requests) levels.push_back(request.level);
  EXPECT_EQ((std::vector<std::string>{"A", "A", "B", "B", "B"}), levels);
  // The board right after the level-up already has B's grid size and time.
  const std::vector<std::pair<int, float>> expected = {{2, 20.0f}, {2, 20.0f}, {3, 30.0f}, {3, 30.0f}, {3, 30.0f}};
  for (std::size_t i = 0; i < game.deals.size(); ++i) {
    SCOPED_TRACE("board " + std::to_string(i + 1));
    EXPECT_EQ(expected[i].first, game.deals[i].gridSize);
    EXPECT_EQ(expected[i].second, game.deals[i].totalTime);
    EXPECT_EQ(static_cast<std::size_t>(expected[i].first * expected[i].first), game.deals[i].tiles);
  }
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), game.scores);
  EXPECT_EQ(4, game.Score().Score());

  // Every tap was a successful push, and each next board came one pause after the push that cleared the last.
  EXPECT_EQ(static_cast<std::size_t>(player.TapsMade()), game.pushes.size());
  for (const Push& push : game.pushes) EXPECT_EQ(MoveType::Success, push.moveType);
  const double pause = game.config.board.nextBoardRequestDelayTime;
  for (std::size_t i = 1; i < game.requests.size(); ++i) {
    double lastPush = -1;
    for (const Push& push : game.pushes) {
      if (push.time < game.requests[i].time) lastPush = push.time;
    }
    EXPECT_GE(game.requests[i].time - lastPush, pause - kTimeSlack) << "board " << i + 1;
    EXPECT_LT(game.requests[i].time - lastPush, pause + kStep) << "board " << i + 1;
  }
  ASSERT_EQ(1u, game.stateChanges.size()) << "the game never ended";
  EXPECT_EQ(GameState::Playing, game.stateChanges[0].newState);
}

struct OrderCase {
  const char* name;
  std::vector<LP> order;
  std::vector<IntVector2> cells;  // where each pushed side's tile ends, in push order
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class ClearInAnyOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ClearInAnyOrder, EveryMiddleCellFilledClearsTheBoard) {
  GameSession game;
  game.config.levels = {BoardLevel("A", 30, 2, 3)};
  game.Load();
  ASSERT_TRUE(game.CloseTutorial());
  game.DealPatterns({CrossPattern()});
  game.Manager().StartGame();
  ASSERT_TRUE(game.RunUntilDealt());

  const OrderCase& c = GetParam();
  std::vector<engine::Handle<engine::Node>> tiles;
  for (std::size_t i = 0; i < c.order.size(); ++i) {
    SCOPED_TRACE(ToString(c.order[i]));
    EXPECT_TRUE(game.scores.empty()) << "cleared before the last cell was filled";
    for (const auto& tile : game.TheBoard().GetMovableTilesFromLayoutPosition(c.order[i])->Cells()) {
      if (tile) tiles.push_back(tile->GetNode().GetHandle());
    }
    ASSERT_TRUE(game.TapSide(c.order[i]));
    ASSERT_EQ(i + 1, game.pushes.size());
    EXPECT_EQ(MoveType::Success, game.pushes[i].moveType);
    EXPECT_EQ(std::vector<IntVector2>{c.cells[i]}, game.pushes[i].cells);
  }
  EXPECT_EQ(std::vector<int>{1}, game.scores);

  // The slides end on the cells announced, during the pause before the next board.
  game.platform.RunFor(game.config.board.moveTime + game.config.board.moveDelayTime + 2 * kStep);
  ASSERT_EQ(1u, game.requests.size());
  ASSERT_EQ(c.order.size(), tiles.size());
  const InputLayoutArray& middle = *game.TheBoard().GetInputLayoutFromLayoutPosition(LP::Middle);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const engine::Vec3 slot = middle(c.cells[i].x, c.cells[i].y)->Position();
    ASSERT_TRUE(tiles[i]) << ToString(c.order[i]);
    EXPECT_NEAR(slot.x, tiles[i]->Position().x, 1e-4) << ToString(c.order[i]);
    EXPECT_NEAR(slot.z, tiles[i]->Position().z, 1e-4) << ToString(c.order[i]);
  }
  // The next board follows one pause after the clearing push.
  ASSERT_TRUE(game.RunUntil([&] { return game.requests.size() == 2; }, 5));
  const double pause = game.config.board.nextBoardRequestDelayTime;
  EXPECT_GE(game.requests[1].time - game.pushes.back().time, pause - kTimeSlack);
  EXPECT_LT(game.requests[1].time - game.pushes.back().time, pause + kStep);
}

INSTANTIATE_TEST_SUITE_P(
    CrossPattern, ClearInAnyOrder,
    ::testing::Values(
        // Every tile slides past the cell the pattern gave it.
        OrderCase{"LeftRightBottomTop", {LP::Left, LP::Right, LP::Bottom, LP::Top}, {{0, 1}, {1, 0}, {1, 1}, {0, 0}}},
        // The order in which every tile stops on its own pattern cell.
        OrderCase{"TopBottomLeftRight", {LP::Top, LP::Bottom, LP::Left, LP::Right}, {{1, 0}, {0, 1}, {0, 0}, {1, 1}}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// Until the next deal starts, a side without tiles can still be pushed; on a cleared board that push fills no
// cell and must not score the board again (nor ask for a second next board on top of the first).
TEST(ClearedBoard, PushOfAnEmptySideDuringThePauseScoresNothingMore) {
  GameSession game;
  game.config.levels = {BoardLevel("A", 30, 2, 3)};
  game.Load();
  ASSERT_TRUE(game.CloseTutorial());
  const Grid allLeft = PatternOfRows({{LP::Left, LP::Left}, {LP::Left, LP::Left}});
  game.DealPatterns({allLeft, allLeft});
  game.Manager().StartGame();
  ASSERT_TRUE(game.RunUntilDealt());
  ASSERT_TRUE(game.TapSide(LP::Left));
  ASSERT_EQ(std::vector<int>{1}, game.scores);

  ASSERT_TRUE(game.TapSide(LP::Top));  // its input slots take the tap
  EXPECT_EQ(MoveType::Success, game.pushes.back().moveType);
  EXPECT_TRUE(game.pushes.back().cells.empty());
  EXPECT_EQ(std::vector<int>{1}, game.scores);
  EXPECT_EQ(2, game.Handler().nextLevelCountDown) << "one board of the level's three counted";

  game.platform.RunFor(3);
  EXPECT_EQ(2u, game.requests.size()) << "one next board";
  ASSERT_EQ(2u, game.deals.size());
  EXPECT_EQ(4u, game.deals[1].tiles);
}

}  // namespace
}  // namespace Marrowen::e2e
