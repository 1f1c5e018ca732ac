/*
 * Checks the generator that walks through each way of filling an n x n grid with four sides and
 * keeps the patterns that some order of their sides can solve. The 2x2 and 3x3 results are built
 * once and shared by the suite's tests, which only read them. They are compared with known counts,
 * with shape rules, and with a slower reference walk made from the same public pieces. Smaller
 * tests cover other sizes, the reported message, the choices per cell and the sequence of orders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "PuzzleTestHelpers.hpp"
#include "game/puzzle/GridGenerator.hpp"
#include "game/puzzle/GridSolvableLogic.hpp"
#include "game/puzzle/MathExtension.hpp"

namespace {

using Marrowen::Grid;
using Marrowen::GridGenerator;
using Marrowen::GridSolvableLogic;
using Marrowen::LayoutPosition;
using Marrowen::MathExtension;
using puzzle_test::Letters;
using puzzle_test::RowsText;
using puzzle_test::Sides;

std::array<int, 5> CountBySteps(const std::vector<Grid>& grids) {
  // Indexed by step count, where slot 0 is expected to stay empty. A count above four makes at()
  // throw instead of writing past the array.
  std::array<int, 5> counts{};
  for (const Grid& grid : grids) counts.at(static_cast<std::size_t>(grid.SolvableSteps())) += 1;
  return counts;
}

std::size_t DistinctSideCount(const Grid& grid) {
  return std::set<LayoutPosition>(grid.GridTiles()->begin(), grid.GridTiles()->end()).size();
}

// Shape rules that every generated list keeps: n x n selectable cells, steps = distinct sides, and strictly
// increasing candidate order (which also means no pattern occurs twice).
void ExpectWellFormed(const std::vector<Grid>& grids, int32_t n) {
  const auto& selectable = Marrowen::LayoutPositionExtension::selectableLayoutPositions();
  for (std::size_t i = 0; i < grids.size(); ++i) {
    const auto& tiles = *grids[i].GridTiles();
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(tiles.size(), static_cast<std::size_t>(n * n));
    for (LayoutPosition tile : tiles) {
      ASSERT_NE(std::find(selectable.begin(), selectable.end(), tile), selectable.end());
    }
    ASSERT_EQ(static_cast<std::size_t>(grids[i].SolvableSteps()), DistinctSideCount(grids[i]));
    if (i > 0) {
      // Vectors compare element by element in enum order, so LLLR comes before LLLT.
      ASSERT_LT(*grids[i - 1].GridTiles(), tiles) << "at " << i;
    }
  }
}

// The generator's definition spelled out with the public pieces: every candidate, its orders in turn, the first
// passing order keeps it.
std::vector<Grid> ReferenceGeneration(int32_t n, std::size_t stride) {
  std::vector<Grid> grids;
  std::size_t index = 0;
  for (const auto& candidate : MathExtension::IterateDynamicLoop(GridGenerator::GenerateAllPossibleGrids(n))) {
    // The index advances for skipped candidates too, so a stride of 41 takes candidates 0, 41, 82
    // and so on.
    if (index++ % stride != 0) continue;
    Grid grid(candidate);
    for (const auto& order : GridGenerator::GetAllPossibleOrders(grid)) {
      if (GridSolvableLogic::GridSolvableCheck(grid, n, order)) {
        // An order names each distinct side once, so its length is the step count.
        grid.SetSolvableSteps(static_cast<int32_t>(order.size()));
        grids.push_back(grid);
        // Several orders may pass; stopping at the first keeps the pattern from being listed
        // twice.
        break;
      }
    }
  }
  return grids;
}

class GridGeneratorLists : public testing::Test {
 protected:
  // Runs once for the whole suite, because the 3x3 case alone has 4^9 = 262,144 candidates. A test
  // that changed these lists would affect the ones after it.
  static void SetUpTestSuite() {
    twoByTwo = GridGenerator::GenerateAllSolvableGrids(2);
    threeByThree = GridGenerator::GenerateAllSolvableGrids(3);
  }
  static inline std::vector<Grid> twoByTwo;
  static inline std::vector<Grid> threeByThree;
};

TEST_F(GridGeneratorLists, TwoByTwoCountsAndOrder) {
  // 132 of the 4^4 = 256 candidates survive. It is an ASSERT because the indexing and back() below
  // need a filled list.
  ASSERT_EQ(twoByTwo.size(), 132u);
  EXPECT_EQ(CountBySteps(twoByTwo), (std::array<int, 5>{0, 4, 52, 72, 4}));
  ExpectWellFormed(twoByTwo, 2);

  // LLRR would stand between LLRL and LLRT; its absence shows that an unsolvable candidate leaves
  // no entry.
  const std::pair<const char*, int> first[] = {{"LLLL", 1}, {"LLLR", 2}, {"LLLT", 2},
                                               {"LLLB", 2}, {"LLRL", 2}, {"LLRT", 3}};
  for (std::size_t i = 0; i < std::size(first); ++i) {
    EXPECT_EQ(Letters(*twoByTwo[i].GridTiles()), first[i].first) << i;
    EXPECT_EQ(twoByTwo[i].SolvableSteps(), first[i].second) << i;
  }
  EXPECT_EQ(Letters(*twoByTwo.back().GridTiles()), "BBBB");
  EXPECT_EQ(twoByTwo.back().SolvableSteps(), 1);
}

TEST_F(GridGeneratorLists, TwoByTwoFourStepPatterns) {
  std::vector<std::string> fourSteps;
  for (const Grid& grid : twoByTwo) {
    if (grid.SolvableSteps() == 4) fourSteps.push_back(Letters(*grid.GridTiles()));
  }
  EXPECT_EQ(fourSteps, (std::vector<std::string>{"LTBR", "RBTL", "TRLB", "BLRT"}));

  const Grid first(Sides("LTBR"));
  // The flat list fills the grid column by column: L and T form the left column, B and R the right
  // one.
  EXPECT_EQ(RowsText(*first.GetAllTilesAs2DArray()), "LB/TR");
  std::string firstPassing;
  // Read row by row the sides are L, B, T, R, and the orders are tried from there. BTLR is the
  // first that passes, not the only one that could.
  for (const auto& order : GridGenerator::GetAllPossibleOrders(first)) {
    if (GridSolvableLogic::GridSolvableCheck(first, 2, order)) {
      firstPassing = Letters(order);
      break;
    }
  }
  EXPECT_EQ(firstPassing, "BTLR");
}

TEST_F(GridGeneratorLists, TwoByTwoMatchesTheReferenceWalk) { EXPECT_EQ(twoByTwo, ReferenceGeneration(2, 1)); }

TEST_F(GridGeneratorLists, ThreeByThreeCounts) {
  ASSERT_EQ(threeByThree.size(), 16180u);
  EXPECT_EQ(CountBySteps(threeByThree), (std::array<int, 5>{0, 4, 484, 5724, 9968}));
  ExpectWellFormed(threeByThree, 3);
  EXPECT_EQ(Letters(*threeByThree.front().GridTiles()), "LLLLLLLLL");
  EXPECT_EQ(Letters(*threeByThree.back().GridTiles()), "BBBBBBBBB");
}

TEST_F(GridGeneratorLists, ThreeByThreeMatchesTheReferenceWalkOnASample) {
  // Every 41st candidate: the reference keeps exactly the sampled candidates that the generator kept.
  const std::vector<Grid> reference = ReferenceGeneration(3, 41);
  std::vector<Grid> sampled;
  std::size_t index = 0;
  // Both sequences run in the same increasing order, so this position only moves forward and one
  // pass finds the matches.
  std::size_t next = 0;
  for (const auto& candidate : MathExtension::IterateDynamicLoop(GridGenerator::GenerateAllPossibleGrids(3))) {
    if (index++ % 41 != 0) continue;
    while (next < threeByThree.size() && *threeByThree[next].GridTiles() < candidate) ++next;
    if (next < threeByThree.size() && *threeByThree[next].GridTiles() == candidate) {
      sampled.push_back(threeByThree[next]);
    }
  }
  // Guards against a sample too thin to prove anything: 16,180 patterns over a stride of 41
  // suggest about 395.
  EXPECT_GT(reference.size(), 300u);
  EXPECT_EQ(sampled, reference);
}

TEST(GridGenerator, OneByOneHasOnePatternPerSide) {
  const auto grids = GridGenerator::GenerateAllSolvableGrids(1);
  ASSERT_EQ(grids.size(), 4u);
  const char* expected[] = {"L", "R", "T", "B"};
  for (std::size_t i = 0; i < grids.size(); ++i) {
    EXPECT_EQ(Letters(*grids[i].GridTiles()), expected[i]);
    EXPECT_EQ(grids[i].SolvableSteps(), 1);
  }
}

TEST(GridGenerator, ReportsTheCount) {
  std::vector<std::string> lines;
  const auto grids =
      GridGenerator::GenerateAllSolvableGrids(2, [&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(lines, (std::vector<std::string>{"Generated 132 solvable grids."}));
  EXPECT_EQ(GridGenerator::GeneratedMessage(grids.size()), "Generated 132 solvable grids.");
}

TEST(GridGenerator, SizesOutsideTheModel) {
  std::vector<std::string> lines;
  // Size 0 is a valid empty request that still reports its count, whereas -1 and 9 are refused
  // with an exception.
  EXPECT_TRUE(
      GridGenerator::GenerateAllSolvableGrids(0, [&](const std::string& line) { lines.push_back(line); }).empty());
  EXPECT_EQ(lines, (std::vector<std::string>{"Generated 0 solvable grids."}));
  EXPECT_THROW(GridGenerator::GenerateAllSolvableGrids(-1), std::invalid_argument);
  EXPECT_THROW(GridGenerator::GenerateAllSolvableGrids(9), std::invalid_argument);
}

TEST(GridGenerator, ChoicesShareTheSelectableList) {
  const auto choices = GridGenerator::GenerateAllPossibleGrids(3);
  ASSERT_EQ(choices.size(), 9u);
  const auto& selectable = Marrowen::LayoutPositionExtension::selectableLayoutPositions();
  for (const auto& cell : choices) {
    // Equal data pointers show that each cell refers to the one selectable list and not to a copy
    // of it.
    EXPECT_EQ(cell.data(), selectable.data());
    EXPECT_EQ(cell.size(), 4u);
  }
  EXPECT_EQ(GridGenerator::GenerateAllPossibleGrids(2).size(), 4u);
}

TEST(GridGenerator, OrdersFollowFirstAppearanceRowByRow) {
  // Flat L T R L is the view L R / T L: read row by row the sides appear as L, R, T (flat order would give L, T, R).
  const Grid grid(Sides("LTRL"));
  EXPECT_EQ(puzzle_test::SideWords(GridGenerator::GetAllPossibleOrders(grid)), "LRT LTR RLT RTL TLR TRL");
  // Four distinct sides give 4! = 24 orders, while a side repeated in each cell counts once and
  // gives a single order.
  EXPECT_EQ(puzzle_test::Collect(GridGenerator::GetAllPossibleOrders(Grid(Sides("LTBR")))).size(), 24u);
  EXPECT_EQ(puzzle_test::SideWords(GridGenerator::GetAllPossibleOrders(Grid(Sides("TTTT")))), "T");
  // Missing tiles and a default grid must both yield no orders at all, not one empty order.
  Grid absent;
  absent.SetGridTiles(std::nullopt);
  EXPECT_TRUE(puzzle_test::Collect(GridGenerator::GetAllPossibleOrders(absent)).empty());
  EXPECT_TRUE(puzzle_test::Collect(GridGenerator::GetAllPossibleOrders(Grid())).empty());
}

}  // namespace
