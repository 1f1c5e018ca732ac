/*
 * Checks the rules that decide whether a square pattern of side tiles can be assembled by bringing
 * in its sides one after another. The tests for a whole order come first, followed by those for
 * the single questions: is a cell on a side's far edge, does a placed tile stop it, and is the way
 * in free. A tile travels away from the edge it is named after, so Left enters at column 0 and
 * moves towards the last column. Patterns are written as rows split by slashes, with one letter
 * per cell and N for an empty one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PuzzleTestHelpers.hpp"
#include "game/puzzle/GridSolvableLogic.hpp"
#include "game/puzzle/MathExtension.hpp"

namespace {

using Marrowen::Array2D;
using Marrowen::Grid;
using Marrowen::GridSolvableLogic;
using Marrowen::LayoutPosition;
using Marrowen::MathExtension;
using puzzle_test::Cells;
using puzzle_test::Sides;

// Catches just the requested exception type, so an error of another type escapes and fails the
// test. The fixed text for a missing throw differs from the messages expected here, so that case
// shows up in the comparison.
template <typename Exception>
std::string ThrownMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& error) {
    return error.what();
  }
  return "<nothing thrown>";
}

// Uses the overload that takes a Grid and derives the size from the row count, so the rows must
// describe a square. The order names the side placed first at its start.
bool Check(const char* rows, const char* order) {
  const Array2D<LayoutPosition> cells = Cells(rows);
  return GridSolvableLogic::GridSolvableCheck(Grid(cells), cells.Rows(), Sides(order));
}

TEST(GridSolvableCheck, WorkedExample) {
  EXPECT_FALSE(Check("LL/LT", "LT"));  // Top's way up column 1 is blocked by the placed Left tile
  // Top goes first and rests on row 1, its far edge. Left then reaches its far column in row 0 and
  // stops against Top in row 1.
  EXPECT_TRUE(Check("LL/LT", "TL"));
}

TEST(GridSolvableCheck, AbsentViewIsFalseAndEmptyOrderTrue) {
  EXPECT_FALSE(GridSolvableLogic::GridSolvableCheck(std::nullopt, 2, Sides("L")));
  // Given a bare view, an empty order has nothing left to place and passes, although the view
  // holds four tiles. The Grid overload refuses an empty order for a filled pattern.
  EXPECT_TRUE(GridSolvableLogic::GridSolvableCheck(Cells("LT/RB"), 2, Sides("")));
  // The pattern entry point: an order that names a missing side, or leaves a side out, has no view.
  EXPECT_FALSE(Check("LL/LT", "TLB"));
  EXPECT_FALSE(Check("LL/LT", "L"));
  EXPECT_FALSE(Check("LL/LT", ""));
}

TEST(GridSolvableCheck, OneSidePatternsPassWithTheirSide) {
  for (const char* rows : {"L", "LL/LL", "LLL/LLL/LLL", "R", "RR/RR", "RRR/RRR/RRR", "T", "TT/TT", "TTT/TTT/TTT", "B",
                           "BB/BB", "BBB/BBB/BBB"}) {
    // Each string repeats one letter, so the first one names the side. One tile on the far edge is
    // enough: in LL/LL column 1 holds, while the tiles in column 0 touch only their own side.
    const std::string side(1, rows[0]);
    EXPECT_TRUE(Check(rows, side.c_str())) << rows;
  }
}

TEST(GridSolvableCheck, RowsOfLeftRightHaveNoSolvingOrder) {
  // In both rows Left needs a tile in column 1 to stop it and Right needs one in column 0, so
  // whichever comes first has nothing to lean on. The loop also covers shorter orders and orders
  // naming absent sides.
  const Grid grid(Cells("LR/LR"));
  for (const auto& order : MathExtension::AllPossiblePermutations(Sides("LRTB"))) {
    EXPECT_FALSE(GridSolvableLogic::GridSolvableCheck(grid, 2, order)) << puzzle_test::Letters(order);
  }
}

TEST(GridSolvableCheck, SolvableThreeByThree) {
  // Bottom leans on its far edge (row 0), Top on Bottom, Left on its far edge, Right on Top.
  EXPECT_TRUE(Check("LB/TR", "BTLR"));
  // Left comes first here. Its tile at row 0, column 0 is not on far column 1 and nothing is
  // placed yet, so the order already fails at its first side.
  EXPECT_FALSE(Check("LB/TR", "LRTB"));
  // Right needs row 2 clear up to column 0, Left needs it clear up to column 2: no order works.
  for (const char* order : {"RLBT", "LRBT", "BTRL", "BTLR", "RBTL", "LBTR"}) EXPECT_FALSE(Check("BBL/TTL/RRL", order));
  EXPECT_TRUE(Check("LLL/TTT/TTT", "TL"));
  EXPECT_FALSE(Check("LLL/TTT/TTT", "LT"));  // Top would have to pass through the placed Left row
}

TEST(GridSolvableCheck, GridSizeMustMatchTheArrays) {
  // The size is trusted as passed and not compared with the view up front: 3 on a 2 by 2 view ends
  // in an out-of-range read, which throws.
  EXPECT_THROW(GridSolvableLogic::GridSolvableCheck(Cells("LL/LL"), 3, Sides("L")), std::out_of_range);
  // A smaller size checks only the top-left part: this Left cell is then on its far edge.
  EXPECT_TRUE(GridSolvableLogic::GridSolvableCheck(Cells("LT/TT"), 1, Sides("L")));
}

// Here x is the row and y the column. For size 3 the far edge is column 2 for Left, column 0 for
// Right, row 2 for Top and row 0 for Bottom. None has no far edge, so even corner cells give
// false.
TEST(FarSizeBoundaryCheck, FarEdgePerSide) {
  struct Case {
    char side;
    int32_t x, y;
    bool onFarEdge;
  };
  const Case cases[] = {
      {'L', 0, 2, true},  {'L', 2, 1, false}, {'R', 1, 0, true},  {'R', 1, 2, false}, {'T', 2, 0, true},
      {'T', 1, 2, false}, {'B', 0, 1, true},  {'B', 2, 1, false}, {'N', 0, 0, false}, {'N', 2, 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GridSolvableLogic::FarSizeBoundaryCheck(c.x, c.y, 3, puzzle_test::Side(c.side)), c.onFarEdge)
        << c.side << " " << c.x << "," << c.y;
  }
  EXPECT_FALSE(GridSolvableLogic::FarSizeBoundaryCheck(0, 0, 3, static_cast<LayoutPosition>(9)));
}

TEST(FarSizeBoundaryCheck, Errors) {
  EXPECT_THROW(GridSolvableLogic::FarSizeBoundaryCheck(3, 0, 3, LayoutPosition::Left), std::out_of_range);
  // None answers false for a cell inside the grid but still throws here, because the coordinates
  // are checked whatever the side is.
  EXPECT_THROW(GridSolvableLogic::FarSizeBoundaryCheck(0, 3, 3, LayoutPosition::None), std::out_of_range);
  EXPECT_EQ(ThrownMessage<std::invalid_argument>(
                [] { GridSolvableLogic::FarSizeBoundaryCheck(1, 1, 3, LayoutPosition::Middle); }),
            "Checking an unexpected LayoutPosition.");
}

// The cell that counts is the next one in the direction of travel: column + 1 for Left, column - 1
// for Right, row + 1 for Top, row - 1 for Bottom. With T at (1,2), Left at (1,1) is stopped, while
// Right at (1,1) looks at the empty (1,0) and is not.
TEST(AbuttedWithPlacedPositionsCheck, PlacedTileOfAnotherSideInFront) {
  struct Case {
    const char* placed;
    char side;
    int32_t x, y;
    bool abutted;
  };
  const Case cases[] = {
      {"NNN/NNT/NNN", 'L', 1, 1, true},  {"NNN/NNL/NNN", 'L', 1, 1, false},  // its own side does not stop it
      {"NNN/NNN/NNN", 'L', 1, 1, false}, {"NNN/NNT/NNN", 'L', 1, 2, false},  // no cell in front of the far edge
      {"NNN/TNN/NNN", 'R', 1, 1, true},  {"NNN/NNT/NNN", 'R', 1, 1, false},  //
      {"NNN/NNN/NBN", 'T', 1, 1, true},  {"NBN/NNN/NNN", 'T', 1, 1, false},  //
      {"NLN/NNN/NNN", 'B', 1, 1, true},  {"NNN/NNN/NLN", 'B', 1, 1, false},  //
      {"BNN/NNN/NNN", 'B', 0, 0, false}, {"NLN/NNN/NNN", 'N', 1, 1, false},  //
      {"NLN/MMM/NNN", 'M', 1, 1, false},
  };
  for (const Case& c : cases) {
    // The check takes this array by pointer, so it needs a named variable that outlives the call.
    const Array2D<LayoutPosition> placed = Cells(c.placed);
    EXPECT_EQ(GridSolvableLogic::AbuttedWithPlacedPositionsCheck(c.x, c.y, 3, &placed, puzzle_test::Side(c.side)),
              c.abutted)
        << c.placed << " " << c.side << " " << c.x << "," << c.y;
  }
  EXPECT_EQ(ThrownMessage<std::invalid_argument>(
                [] { GridSolvableLogic::AbuttedWithPlacedPositionsCheck(0, 0, 3, nullptr, LayoutPosition::Left); }),
            "null placedPositions.");
}

// One stopped target is enough for the whole side. In NNN/NLL/NNN the L in column 2 is on the far
// edge, and the one behind it needs no stop of its own.
TEST(AbutmentCheck, SomeTargetMustBeStopped) {
  struct Case {
    const char* placed;
    const char* checking;
    bool result;
  };
  const Case cases[] = {
      {"NNN/NNN/NNN", "NNN/NLN/NNN", false},                                        // nothing to lean on
      {"NNN/NNN/NNN", "NNN/NLL/NNN", true},                                         // far edge
      {"NNN/NNT/NNN", "NNN/NLN/NNN", true},                                         // placed tile in front
      {"NNN/NNN/NNN", "NNN/NNN/NNN", false},                                        // no target at all
      {"NNN/NNN/NNN", "NTN/NNN/NNN", false}, {"NNN/NNN/NRN", "NTN/NTN/NNN", true},  // the lower target leans on Right
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GridSolvableLogic::AbutmentCheck(3, Cells(c.placed), Cells(c.checking)), c.result)
        << c.placed << " " << c.checking;
  }
  EXPECT_FALSE(GridSolvableLogic::AbutmentCheck(0, Array2D<LayoutPosition>(), Array2D<LayoutPosition>()));
}

// A line is judged from the entry edge up to and including its farthest target. For LNL that spans
// columns 0 to 2, so a T in column 1 blocks it even though the first L could get in.
TEST(MovementCheck, PathFromEntryEdgeToFarthestTargetMustBeFree) {
  struct Case {
    const char* placed;
    const char* checking;
    bool result;
    const char* why;
  };
  const Case cases[] = {
      {"NNN/NNT/NNN", "NNN/NLN/NNN", true, "Left: placed beyond the target"},
      {"NNN/TNN/NNN", "NNN/NLN/NNN", false, "Left: placed between entry and target"},
      {"NNN/NTN/NNN", "NNN/NLN/NNN", false, "Left: placed on the target"},
      {"TNN/NNN/NNT", "NNN/NLN/NNN", true, "Left: other lines do not matter"},
      {"NTN/NNN/NNN", "LNL/NNN/NNN", false, "Left: placed between two targets of one line"},
      {"NNN/LNN/NNN", "NNN/NLN/NNN", true, "Left: its own side off the targets does not block"},
      {"NNN/TNN/NNN", "NNN/NRN/NNN", true, "Right: placed beyond the target"},
      {"NNN/NNT/NNN", "NNN/NRN/NNN", false, "Right: placed between entry and target"},
      {"NNN/NNN/NLN", "NNN/NTN/NNN", true, "Top: placed beyond the target"},
      {"NLN/NNN/NNN", "NNN/NTN/NNN", false, "Top: placed between entry and target"},
      {"NLN/NNN/NNN", "NNN/NBN/NNN", true, "Bottom: placed beyond the target"},
      {"NNN/NNN/NLN", "NNN/NBN/NNN", false, "Bottom: placed between entry and target"},
      {"NNN/NBN/NNN", "NNN/NBN/NNN", false, "Bottom: its own side on a target blocks"},
  };
  for (const Case& c : cases) {
    const Array2D<LayoutPosition> checking = Cells(c.checking);
    LayoutPosition side = LayoutPosition::None;
    // Reads the side off the checking array, so a case may hold only one side's letter there; with
    // several, the last one would win.
    for (LayoutPosition cell : checking.Cells()) {
      if (cell != LayoutPosition::None) side = cell;
    }
    EXPECT_EQ(GridSolvableLogic::MovementCheck(3, Cells(c.placed), checking, side), c.result) << c.why;
  }
}

// Compares each line check called directly with the same question asked through MovementCheck. The
// local alias Check hides the helper function of that name inside this test.
TEST(MovementCheck, DispatchesToTheLineChecks) {
  using Check = bool (*)(int32_t, const GridSolvableLogic::Cells&, const GridSolvableLogic::Cells&, LayoutPosition);
  const std::pair<char, Check> dispatch[] = {
      {'L', &GridSolvableLogic::MoveTopToBottomCheck},
      {'R', &GridSolvableLogic::MoveBottomToTopCheck},
      {'T', &GridSolvableLogic::MoveLeftToRightCheck},
      {'B', &GridSolvableLogic::MoveRightToLeftCheck},
  };
  // These arrays give each side both a free and a blocked path, so a swapped dispatch would be
  // noticed: T at (1,2) lies beyond the target for Left but in the way for Right.
  const std::vector<const char*> placedCases{"NNN/NNT/NNN", "NNN/TNN/NNN", "NLN/NNN/NNN", "NNN/NNN/NLN", "LNN/NNN/NNR"};
  for (const auto& [letter, check] : dispatch) {
    const LayoutPosition side = puzzle_test::Side(letter);
    const Array2D<LayoutPosition> checking =
        MathExtension::CutSpecificValue(Cells(std::string("NNN/N").append(1, letter).append("N/NNN").c_str()), side);
    for (const char* placed : placedCases) {
      EXPECT_EQ(GridSolvableLogic::MovementCheck(3, Cells(placed), checking, side),
                check(3, Cells(placed), checking, side))
          << letter << " " << placed;
    }
  }
  const Array2D<LayoutPosition> empty(3, 3);
  EXPECT_FALSE(GridSolvableLogic::MovementCheck(3, empty, empty, static_cast<LayoutPosition>(9)));
  // With size 0 no line can be blocked, so movement passes, whereas AbutmentCheck gives false for
  // empty arrays because it needs a target that is stopped.
  EXPECT_TRUE(
      GridSolvableLogic::MovementCheck(0, Array2D<LayoutPosition>(), Array2D<LayoutPosition>(), LayoutPosition::Left));
}

TEST(MovementCheck, RejectsNoneAndMiddle) {
  const Array2D<LayoutPosition> empty(2, 2);
  EXPECT_EQ(ThrownMessage<std::invalid_argument>(
                [&] { GridSolvableLogic::MovementCheck(2, empty, empty, LayoutPosition::None); }),
            "Unexpected LayoutPosition: None.");
  EXPECT_EQ(ThrownMessage<std::invalid_argument>(
                [&] { GridSolvableLogic::MovementCheck(2, empty, empty, LayoutPosition::Middle); }),
            "Unexpected LayoutPosition: Middle.");
}

}  // namespace
