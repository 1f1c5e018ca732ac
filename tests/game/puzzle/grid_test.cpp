/*
 * Pins down how a pattern is stored and read back: tiles lie in one flat sequence, column after
 * column, and are turned into a square array on request. Absent tiles, an empty sequence and a
 * length that is not a square are three separate situations with different answers. The view
 * restricted to sides adds its own conditions before it hands out the array.
 */
#include <gtest/gtest.h>

#include "PuzzleTestHelpers.hpp"
#include "game/puzzle/Grid.hpp"

namespace {

using Marrowen::Array2D;
using Marrowen::Grid;
using Marrowen::LayoutPosition;
using puzzle_test::Cells;
using puzzle_test::RowsText;
using puzzle_test::Sides;

// Includes None and Middle besides the four sides, so the loops below also ask for values that are
// not sides.
const std::vector<LayoutPosition> kAllValues = Sides("NLRTBM");

TEST(Grid, FlatOrderIsColumnByColumn) {
  // The first two tiles, L and T, fill column 0 from the top, and R and B fill column 1, which
  // reads as LR/TB by rows.
  const Grid grid(Sides("LTRB"));
  const auto view = grid.GetAllTilesAs2DArray();
  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(RowsText(*view), "LR/TB");
  EXPECT_EQ(grid.Size(), 2);

  // 3x3: flat index k is row k % 3, column k / 3.
  const Grid large(Sides("LRTBLRTBL"));
  EXPECT_EQ(RowsText(*large.GetAllTilesAs2DArray()), "LBT/RLB/TRL");
}

TEST(Grid, TwoDimensionalRoundTrip) {
  for (const char* rows : {"L", "LR/TB", "LLT/BRR/TBL", "BBBB/LRTL/TTRB/RLLB"}) {
    const Array2D<LayoutPosition> cells = Cells(rows);
    const Grid grid(cells);
    const auto view = grid.GetAllTilesAs2DArray();
    ASSERT_TRUE(view.has_value()) << rows;
    EXPECT_EQ(*view, cells) << rows;
    const int32_t n = cells.Rows();
    for (int32_t r = 0; r < n; ++r) {
      for (int32_t c = 0; c < n; ++c) {
        // Row r, column c sits at flat index c * n + r. In LLT/BRR/TBL the T at row 0, column 2 is
        // therefore tile 6.
        EXPECT_EQ((*grid.GridTiles())[static_cast<std::size_t>(c * n + r)], cells(r, c)) << rows;
      }
    }
  }
}

TEST(Grid, FromArrayWithFewerColumnsThanRowsThrows) {
  // Two rows call for a square of side 2, so the missing column 1 is read and throws.
  EXPECT_THROW(Grid(Array2D<LayoutPosition>(2, 1)), std::out_of_range);
}

TEST(Grid, ConstructorCopiesTheSequence) {
  std::vector<LayoutPosition> source = Sides("LLLL");
  const Grid grid(source);
  // Changing the source after construction must not reach the grid, which keeps its own tiles.
  source[0] = LayoutPosition::Bottom;
  EXPECT_EQ(*grid.GridTiles(), Sides("LLLL"));
  EXPECT_EQ(grid.SolvableSteps(), 0);
}

// A default grid has tiles that are present but empty, so its view exists with 0 rows and 0
// columns. Once the tiles are set to nullopt there is no view at all.
TEST(Grid, DefaultPatternIsEmpty) {
  const Grid grid;
  ASSERT_TRUE(grid.GridTiles().has_value());
  EXPECT_TRUE(grid.GridTiles()->empty());
  EXPECT_EQ(grid.SolvableSteps(), 0);
  for (LayoutPosition value : kAllValues) EXPECT_FALSE(grid.Contain(value));
  EXPECT_EQ(grid.ToString(), "");
  const auto view = grid.GetAllTilesAs2DArray();
  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(view->Rows(), 0);
  EXPECT_EQ(view->Columns(), 0);
}

// No query throws on absent tiles: they answer with false, no view or size 0, and the text form
// returns a fixed message.
TEST(Grid, AbsentTilesAnswerNothing) {
  Grid grid(Sides("LLLL"));
  grid.SetGridTiles(std::nullopt);
  EXPECT_EQ(grid.ToString(), "null gridTiles array.");
  for (LayoutPosition value : kAllValues) EXPECT_FALSE(grid.Contain(value));
  EXPECT_FALSE(grid.GetAllTilesAs2DArray().has_value());
  const auto left = Sides("L");
  EXPECT_FALSE(grid.GetAllTilesWithLayoutPositions(left).has_value());
  EXPECT_EQ(grid.Size(), 0);
}

TEST(Grid, Properties) {
  Grid grid;
  grid.SetGridTiles(Sides("TTBB"));
  grid.SetSolvableSteps(2);
  EXPECT_EQ(*grid.GridTiles(), Sides("TTBB"));
  EXPECT_EQ(grid.SolvableSteps(), 2);
  Grid other(Sides("TTBB"));
  // Equality covers the step count as well as the tiles, so equal patterns compare equal only once
  // their steps match too.
  EXPECT_NE(grid, other);  // steps differ
  other.SetSolvableSteps(2);
  EXPECT_EQ(grid, other);
}

TEST(Grid, ContainFindsAnyCell) {
  const Grid grid(Sides("LTTL"));
  EXPECT_TRUE(grid.Contain(LayoutPosition::Left));
  EXPECT_TRUE(grid.Contain(LayoutPosition::Top));
  EXPECT_FALSE(grid.Contain(LayoutPosition::Right));
  EXPECT_FALSE(grid.Contain(LayoutPosition::None));
}

TEST(Grid, TextFormNamesEveryCellFollowedByABlank) {
  EXPECT_EQ(Grid(Sides("LLLL")).ToString(), "Left Left Left Left ");
  EXPECT_EQ(Grid(Sides("LTRB")).ToString(), "Left Top Right Bottom ");
  EXPECT_EQ(Grid(Sides("NM")).ToString(), "None Middle ");
}

// A view is given when each named side occurs in the pattern and each cell holds a named side. The
// order of the names does not matter: LTR and RTL give the same array, and LT fails because R is
// left uncovered.
TEST(Grid, ViewRestrictedToSides) {
  const Grid grid(Sides("LTRL"));  // rows: L R / T L
  struct Case {
    const char* sides;
    bool present;
  };
  const Case cases[] = {
      {"LTR", true},   {"RTL", true},  // every side, any order
      {"LTRB", false},                 // names a side the pattern lacks
      {"LT", false},   {"", false},    // leaves cells uncovered
      {"LTRN", false},                 // None is not in the pattern
  };
  for (const Case& c : cases) {
    const auto sides = Sides(c.sides);
    const auto view = grid.GetAllTilesWithLayoutPositions(sides);
    EXPECT_EQ(view.has_value(), c.present) << c.sides;
    if (view) {
      EXPECT_EQ(RowsText(*view), "LR/TL") << c.sides;
    }
  }
}

// The same two conditions apply when the sides are passed directly as a braced list.
TEST(Grid, ViewRestrictedToABracedListOfSides) {
  const Grid grid(Sides("TTBB"));  // rows: T B / T B
  EXPECT_EQ(RowsText(*grid.GetAllTilesWithLayoutPositions({LayoutPosition::Bottom, LayoutPosition::Top})), "TB/TB");
  EXPECT_FALSE(grid.GetAllTilesWithLayoutPositions({LayoutPosition::Top}).has_value());
}

// Naming None does not help: LN covers each cell of LNLL and still gives no view.
TEST(Grid, NoneCellAlwaysGivesNothing) {
  const Grid grid(Sides("LNLL"));
  const auto withNone = Sides("LN");
  EXPECT_FALSE(grid.GetAllTilesWithLayoutPositions(withNone).has_value());
  const auto withoutNone = Sides("L");
  EXPECT_FALSE(grid.GetAllTilesWithLayoutPositions(withoutNone).has_value());
}

TEST(Grid, NonSquareLengthCannotBeViewed) {
  const Grid grid(Sides("LLLLL"));
  // Five tiles give side 2, since the root is cut off, but 2 * 2 does not use up all five, so
  // building the view throws. Left occurs in the pattern, so its restricted view gets as far as
  // the layout and throws as well.
  EXPECT_EQ(grid.Size(), 2);
  EXPECT_THROW((void)grid.GetAllTilesAs2DArray(), std::out_of_range);
  const auto left = Sides("L");
  EXPECT_THROW((void)grid.GetAllTilesWithLayoutPositions(left), std::out_of_range);
  // A missing side is found before the layout is attempted.
  const auto top = Sides("T");
  EXPECT_FALSE(grid.GetAllTilesWithLayoutPositions(top).has_value());
}

TEST(Grid, SideLengthIsTruncatedSquareRoot) {
  // Counts just below a square keep the smaller side: 8 gives 2 and 15 gives 3, while 9 and 16
  // reach 3 and 4.
  const std::pair<std::size_t, int32_t> cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {8, 2}, {9, 3}, {15, 3}, {16, 4}};
  for (const auto& [count, root] : cases) EXPECT_EQ(Marrowen::GridSideLength(count), root) << count;
}

}  // namespace
