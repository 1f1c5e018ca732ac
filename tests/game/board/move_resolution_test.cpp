// Push resolution on a board model built outside any scene: the candidate extents, the choice among them,
// and the errors of the lookups.
#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/scene/Node.hpp"
#include "game/board/Board.hpp"
#include "game/board/BoardMovement.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/board/FlooredModulo.hpp"
#include "game/board/MoveInfo.hpp"
#include "game/board/Tile.hpp"
#include "game/board/TileMovement.hpp"

namespace Marrowen {
namespace {

using engine::LogLevel;
using Cells = std::vector<IntVector2>;

// One board, its settings and move resolution; tiles are placed on a side's slots by hand.
class SideBoard {
 public:
  // No scene runs here to connect the components, so their links are set by hand. The two update
  // calls then size the board's arrays for an n x n grid.
  explicit SideBoard(int32_t n) {
    setting.board = &board;
    setting.moveTime = 0.25f;
    movement.boardSetting = &setting;
    movement.board = &board;
    board.UpdateInputTile(n);
    board.UpdateMovablesTiles(n);
  }

  // The tile's TileMovement, or null when it has none.
  TileMovement* Place(LayoutPosition side, IntVector2 slot, bool withMovement = true) {
    // The node lives on the heap, so the tile's address stored in the board stays valid when the
    // pointer is moved into nodes_ and when that vector grows.
    auto node = std::make_unique<engine::Node>("Tile");
    auto& tile = node->AddComponent<Tile>();
    tile.LayoutPosition = side;
    tile.Coordinate = slot;
    TileMovement* tileMovement = nullptr;
    if (withMovement) {
      tileMovement = &node->AddComponent<TileMovement>();
      tileMovement->tile = &tile;
    }
    // x is the row and y the column, for the side slots as well as for the middle cells.
    board.GetMovableTilesFromLayoutPosition(side)->At(slot.x, slot.y) = &tile;
    nodes_.push_back(std::move(node));
    return tileMovement;
  }

  void Occupy(IntVector2 cell) { board.MiddleExistCheck.At(cell.x, cell.y) = 1; }

  // Both arguments come from the same side: the slots give the distance to the middle, the list
  // gives the tiles that move. Building the list also copies the move time from the settings into
  // each tile's movement.
  MoveInfo Resolve(LayoutPosition side) {
    const MovableTilesArray& tiles = *board.GetMovableTilesFromLayoutPosition(side);
    return movement.GetAvailableMoveInfo(tiles, side, movement.GetTilesMovementComponentList(tiles));
  }

 private:
  engine::Node root_{"Board"};

 public:
  // root_ is declared above these references because members are initialised in declaration order
  // and the components are added to it. All of them exist before the constructor body links them.
  BoardSetting& setting = root_.AddComponent<BoardSetting>();
  Board& board = root_.AddComponent<Board>();
  BoardMovement& movement = root_.AddComponent<BoardMovement>();

 private:
  std::vector<std::unique_ptr<engine::Node>> nodes_;
};

// One push from a side and the record it should resolve to. An empty list of cells and an absent
// one differ: the first is a push that succeeds with nothing to place, the second a push blocked
// at its first step.
struct PushCase {
  const char* name;
  int32_t n;
  LayoutPosition side;
  std::vector<IntVector2> slots;     // the side's tiles, in row-major order
  std::vector<IntVector2> occupied;  // middle cells already filled
  int32_t steps;
  bool fully;
  std::optional<Cells> cells;  // absent when the first step is blocked
};

void PrintTo(const PushCase& c, std::ostream* out) { *out << c.name; }

class PushResolution : public ::testing::TestWithParam<PushCase> {};

// Candidates start one step past the free lines and end n steps past them, where the front tile
// reaches the far edge. The choice is the last one before the first blocked candidate, not the
// largest free one overall. In FailOfZeroSteps, 2 steps would land on the free cell (1,1), yet the
// occupied (1,0) at step 1 ends the search with 0 steps.
TEST_P(PushResolution, ChoosesTheLargestUnblockedExtent) {
  const PushCase& c = GetParam();
  SideBoard board(c.n);
  for (IntVector2 slot : c.slots) board.Place(c.side, slot);
  for (IntVector2 cell : c.occupied) board.Occupy(cell);

  const MoveInfo result = board.Resolve(c.side);

  EXPECT_EQ(c.steps, result.moveSteps);
  EXPECT_EQ(c.fully, result.fullyEnterMiddleLayout);
  EXPECT_EQ(c.cells, result.validCoordinates);
  // The chosen record is blocked only when it is the fallback of a blocked first step.
  EXPECT_EQ(!c.cells.has_value(), result.blocked);
}

const LayoutPosition L = LayoutPosition::Left, R = LayoutPosition::Right, T = LayoutPosition::Top,
                     B = LayoutPosition::Bottom;

// In StopsBeforeTheOccupiedFarCell, 3 steps take columns 0 and 1 to 3 and 4, which wrap to 0 and
// 1. A fourth would take the front tile to 5, which wraps to the occupied column 2. In
// EarlyPushSlidesPastItsPatternCell two columns are free, so the limit is 2 + 3 = 5 steps and the
// tile ends in column 5 mod 3 = 2.
INSTANTIATE_TEST_SUITE_P(
    Sides, PushResolution,
    ::testing::Values(
        // Left tiles at (1,0) and (1,1) of a 3x3 board: one free column between them and the middle.
        PushCase{"StopsBeforeTheOccupiedFarCell", 3, L, {{1, 0}, {1, 1}}, {{1, 2}}, 3, true, Cells{{1, 0}, {1, 1}}},
        PushCase{"BackTileLeftOutsideFails", 3, L, {{1, 0}, {1, 1}}, {{1, 1}}, 2, false, Cells{{1, 0}}},
        PushCase{"FirstStepBlockedFailsWithoutCells", 3, L, {{1, 0}, {1, 1}}, {{1, 0}}, 1, false, std::nullopt},
        // Pushed too early: a lone tile of pattern cell (0,0) slides on to the far edge of an empty row.
        PushCase{"EarlyPushSlidesPastItsPatternCell", 3, L, {{0, 0}}, {}, 5, true, Cells{{0, 2}}},
        PushCase{"EmptySideSucceedsWithNoCells", 2, L, {}, {}, 4, true, Cells{}},
        PushCase{"EmptySideOfThreeByThree", 3, T, {}, {{0, 0}}, 6, true, Cells{}},
        // Front tile touching the middle edge and its first cell occupied: nothing moves.
        PushCase{"FailOfZeroSteps", 3, L, {{1, 2}}, {{1, 0}}, 0, false, std::nullopt},
        PushCase{"FrontInsideBackOutsideFails", 3, L, {{0, 1}, {0, 2}}, {{0, 1}}, 1, false, Cells{{0, 0}}},
        PushCase{"RightWrapsWithFlooredModulo", 2, R, {{0, 0}}, {}, 2, true, Cells{{0, 0}}},
        PushCase{"RightStopsAtTheFirstOccupiedCell", 3, R, {{2, 0}, {2, 1}}, {{2, 0}}, 2, true, Cells{{2, 1}, {2, 2}}},
        PushCase{"TopFillsTheBottomRow", 2, T, {{1, 0}, {1, 1}}, {}, 2, true, Cells{{1, 0}, {1, 1}}},
        PushCase{"TopBlockedByAFilledFirstRow", 2, T, {{1, 0}, {1, 1}}, {{0, 1}}, 0, false, std::nullopt},
        PushCase{"BottomStopsBelowAnOccupiedCell", 3, B, {{0, 2}}, {{1, 2}}, 1, true, Cells{{2, 2}}},
        PushCase{"BottomColumnOfTwo", 3, B, {{0, 1}, {1, 1}}, {}, 3, true, Cells{{0, 1}, {1, 1}}}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

// At 2 steps the tile of column 1 is inside and the one of column 0 still stands outside, so a
// single cell is listed. At 3 both are inside. At 4 the front tile meets the occupied (1,2); both
// tiles count as entered, but a blocked candidate carries no cells.
TEST(PushCandidates, EachStepListsTheCellsOfTheTilesInsideInTileOrder) {
  SideBoard board(3);
  board.Place(L, {1, 0});
  board.Place(L, {1, 1});
  board.Occupy({1, 2});
  const auto tiles = board.movement.GetTilesMovementComponentList(*board.board.GetMovableTilesFromLayoutPosition(L));

  EXPECT_EQ(MoveInfo(false, false, 2, Cells{{1, 0}}), board.movement.GetMoveInfoWithStep(tiles, 2));
  EXPECT_EQ(MoveInfo(true, false, 3, Cells{{1, 0}, {1, 1}}), board.movement.GetMoveInfoWithStep(tiles, 3));
  EXPECT_EQ(MoveInfo(true, true, 4, std::nullopt), board.movement.GetMoveInfoWithStep(tiles, 4));
}

// The free lines are counted from the edge that touches the middle: the high columns for Left, the
// low columns for Right, the high rows for Top and the low rows for Bottom.
TEST(PushCandidates, StepDistanceCountsTheFreeLinesNextToTheMiddle) {
  SideBoard board(3);
  board.Place(L, {0, 0});
  board.Place(R, {2, 1});
  board.Place(T, {0, 2});
  board.Place(B, {1, 0});
  auto distance = [&](LayoutPosition side) {
    return board.movement.GetStepDistanceFromMiddleLayout(*board.board.GetMovableTilesFromLayoutPosition(side), side);
  };
  EXPECT_EQ(2, distance(L));  // columns 1 and 2 are empty
  EXPECT_EQ(1, distance(R));  // column 0 is empty
  EXPECT_EQ(2, distance(T));  // rows 1 and 2 are empty
  EXPECT_EQ(1, distance(B));  // row 0 is empty
  try {
    // The tiles are valid here, so the error comes from the side alone. The catch is there to
    // check the message, which names the side.
    board.movement.GetStepDistanceFromMiddleLayout(*board.board.GetMovableTilesFromLayoutPosition(L),
                                                   LayoutPosition::Middle);
    FAIL() << "Middle has no push direction";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ("Unexpected LayoutPosition: Middle", e.what());
  }
}

TEST(PushCandidates, TileWithoutMovementIsLoggedAndLeftOut) {
  SideBoard board(2);
  board.Place(L, {0, 0}, /*withMovement=*/false);
  TileMovement& kept = *board.Place(L, {1, 1});
  // Changed after the tiles were placed, so the 0.75 checked below can reach the tile just by
  // being copied when the list is built.
  board.setting.moveTime = 0.75f;
  engine::LogCapture log;

  const auto tiles = board.movement.GetTilesMovementComponentList(*board.board.GetMovableTilesFromLayoutPosition(L));

  ASSERT_EQ(1u, tiles.size());
  EXPECT_EQ(&kept, tiles[0].Get());
  EXPECT_FLOAT_EQ(0.75f, kept.MoveTime);  // taken from the settings before every push
  EXPECT_THAT(log.Lines(), ::testing::ElementsAre(
                               engine::LogLine{LogLevel::Error, "There is no TileMovement component in this tile."}));
  // The push is decided on the remaining tile: (1,1) enters at once and slides to the far edge.
  EXPECT_EQ(MoveInfo(true, false, 2, Cells{{1, 1}}),
            board.movement.GetAvailableMoveInfo(*board.board.GetMovableTilesFromLayoutPosition(L), L, tiles));
}

// A default-made handle refers to nothing. Such an entry stops the evaluation with an error and is
// not skipped, so a list has to be filtered before it gets here, as GetTilesMovementComponentList
// does.
TEST(PushCandidates, AbsentEntryInTheMovementListIsAnArgumentError) {
  SideBoard board(2);
  BoardMovement::TileMovementList tiles{engine::Handle<TileMovement>()};
  try {
    board.movement.GetMoveInfoWithStep(tiles, 1);
    FAIL() << "an absent entry must be refused";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ("One of the tiles doesn't have TileMovement component.", e.what());
  }
}

// One step takes the Left tile from column 2 to cell (2,0). The shrunken 2x2 array has no row 2,
// so the lookup logs the cell and the exception still reaches the caller.
TEST(PushCandidates, OccupancyLookupOutsideTheMiddleIsLoggedAndPassedOn) {
  SideBoard board(3);
  board.Place(L, {2, 2});
  board.board.MiddleExistCheck = OccupancyArray(2, 2, 0);  // smaller than the grid
  const auto tiles = board.movement.GetTilesMovementComponentList(*board.board.GetMovableTilesFromLayoutPosition(L));
  engine::LogCapture log;

  EXPECT_THROW(board.movement.GetMoveInfoWithStep(tiles, 1), std::out_of_range);
  EXPECT_THAT(log.Lines(), ::testing::ElementsAre(
                               engine::LogLine{LogLevel::Error, "Catched an IndexOutOfRangeException at: [2 : 0]"}));
}

// With no candidate to choose from, the resolution throws and does not return a default record
// that could pass for a push.
TEST(PushCandidates, NoGridMeansNoCandidates) {
  SideBoard board(0);
  try {
    board.movement.GetAvailableMoveInfo(MovableTilesArray(), L, {});
    FAIL() << "a grid of size 0 has no candidate";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ("empty allMoveInfos", e.what());
  }
}

// The entry test takes the last index of the grid, 2, while the arrival cell takes its size, 3.
// Left and Top add the steps to the column or row, Right and Bottom subtract them: Bottom (2,2)
// with 4 steps gives row -2, which wraps to 1.
TEST(TileGeometry, EntryTestAndArrivalCellFollowTheSide) {
  struct Case {
    LayoutPosition side;
    IntVector2 slot;
    int32_t step;
    bool inside;
    IntVector2 cell;
  };
  const Case cases[] = {
      {L, {1, 1}, 1, false, {1, 2}}, {L, {1, 1}, 2, true, {1, 0}}, {R, {0, 1}, 1, false, {0, 0}},
      {R, {0, 1}, 2, true, {0, 2}},  {T, {2, 0}, 1, true, {0, 0}}, {T, {0, 0}, 2, false, {2, 0}},
      {B, {0, 2}, 1, true, {2, 2}},  {B, {2, 2}, 4, true, {1, 2}}, {B, {2, 2}, 2, false, {0, 2}},
  };
  for (const Case& c : cases) {
    SideBoard board(3);
    TileMovement& movement = *board.Place(c.side, c.slot);
    SCOPED_TRACE(ToString(c.side) + " " + c.slot.ToString() + " step " + std::to_string(c.step));
    EXPECT_EQ(c.inside, movement.CanEnterMiddleLayout(c.step, 2));
    // A cell is returned even for a tile that is still outside, as for Left (1,1) after 1 step, so
    // the result means a middle cell just when the entry test holds.
    EXPECT_EQ(c.cell, movement.GetNewCoordinateWihMoveSteps(c.step, 3));
  }
}

// Without a side the three calls answer differently: the entry test says no, the destination is
// absent, and the arrival cell throws.
TEST(TileGeometry, TileWithoutASideNeitherEntersNorArrives) {
  for (LayoutPosition side : {LayoutPosition::None, LayoutPosition::Middle}) {
    engine::Node node("Tile");
    auto& tile = node.AddComponent<Tile>();
    tile.LayoutPosition = side;
    auto& movement = node.AddComponent<TileMovement>();
    movement.tile = &tile;
    EXPECT_FALSE(movement.CanEnterMiddleLayout(5, 2));
    EXPECT_FALSE(movement.CalculateDestinationPosition(1, 1.0f).has_value());
    try {
      movement.GetNewCoordinateWihMoveSteps(1, 3);
      FAIL() << "no direction for " << ToString(side);
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ("Unexpected LayoutPosition", e.what());
    }
  }
}

// The built-in % keeps the sign of the left operand, so -1 % 3 is -1 and would index outside the
// grid. The floored form gives 2, the far line that a Right or Bottom tile enters first.
TEST(TileGeometry, FlooredModuloStaysInsideTheGridForNegativeOperands) {
  const struct {
    int32_t m, n, expected;
  } cases[] = {{5, 3, 2}, {3, 3, 0}, {-1, 3, 2}, {-3, 3, 0}, {-4, 3, 2}, {-1, 2, 1}, {0, 2, 0}};
  for (const auto& c : cases) EXPECT_EQ(c.expected, FlooredModulo(c.m, c.n)) << c.m << " mod " << c.n;
}

// The flags are printed as True and False with a capital, and the cells are left out of the text
// whether they are empty or absent.
TEST(MoveInfoText, NamesTheExtentAndBothFlags) {
  EXPECT_EQ("moveSteps = 3, fullyEnterMiddleLayout = True, blocked = False",
            MoveInfo(true, false, 3, Cells{}).ToString());
  EXPECT_EQ("moveSteps = 0, fullyEnterMiddleLayout = False, blocked = True",
            MoveInfo(false, true, 0, std::nullopt).ToString());
}

}  // namespace
}  // namespace Marrowen
