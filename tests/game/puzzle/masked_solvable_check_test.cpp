// The generator's mask form of the check must answer exactly as GridSolvableLogic does.
#include <gtest/gtest.h>

#include "PuzzleTestHelpers.hpp"
#include "game/puzzle/GridGenerator.hpp"
#include "game/puzzle/GridSolvableLogic.hpp"
#include "game/puzzle/MaskedSolvableCheck.hpp"
#include "game/puzzle/MathExtension.hpp"

namespace {

using Marrowen::Grid;
using Marrowen::GridGenerator;
using Marrowen::GridSolvableLogic;
using Marrowen::LayoutPosition;
using Marrowen::MaskedSolvableCheck;
using Marrowen::MathExtension;
using puzzle_test::Letters;
using puzzle_test::Sides;

// Every order of one to four sides, including sides a pattern lacks and orders that leave sides out.
const auto kEveryOrder = puzzle_test::Collect(MathExtension::AllPossiblePermutations(Sides("LRTB")));

// Compares both checks on every `stride`-th candidate of the n x n enumeration; returns the candidates compared.
int CompareOnCandidates(int32_t n, std::size_t stride, bool everyOrder) {
  MaskedSolvableCheck masked(n);
  int compared = 0;
  std::size_t index = 0;
  for (const auto& candidate : MathExtension::IterateDynamicLoop(GridGenerator::GenerateAllPossibleGrids(n))) {
    if (index++ % stride != 0) continue;
    ++compared;
    masked.Load(candidate);
    const Grid grid(candidate);
    if (everyOrder) {
      for (const auto& order : kEveryOrder) {
        EXPECT_EQ(masked.Passes(order), GridSolvableLogic::GridSolvableCheck(grid, n, order))
            << Letters(candidate) << " order " << Letters(order);
      }
    } else {
      for (const auto& order : GridGenerator::GetAllPossibleOrders(grid)) {
        EXPECT_EQ(masked.Passes(order), GridSolvableLogic::GridSolvableCheck(grid, n, order))
            << Letters(candidate) << " order " << Letters(order);
      }
    }
  }
  return compared;
}

TEST(MaskedSolvableCheck, AgreesOnEveryOneAndTwoCellPattern) {
  EXPECT_EQ(CompareOnCandidates(1, 1, true), 4);
  EXPECT_EQ(CompareOnCandidates(2, 1, true), 256);
}

TEST(MaskedSolvableCheck, AgreesOnSampledThreeByThreePatterns) {
  EXPECT_EQ(CompareOnCandidates(3, 97, false), 2703);
  EXPECT_EQ(CompareOnCandidates(3, 1009, true), 260);
}

TEST(MaskedSolvableCheck, DistinctSidesReadRowByRow) {
  MaskedSolvableCheck masked(2);
  masked.Load(Sides("LTRL"));  // rows: L R / T L
  EXPECT_EQ(Letters({masked.DistinctSides().begin(), masked.DistinctSides().end()}), "LRT");
  const uint8_t firstOrder[] = {0, 1, 2};
  EXPECT_EQ(masked.PassesPermutation(firstOrder), masked.Passes(Sides("LRT")));
}

TEST(MaskedSolvableCheck, RejectsWhatThePatternModelDoesNotHold) {
  EXPECT_THROW(MaskedSolvableCheck(9), std::invalid_argument);
  EXPECT_THROW(MaskedSolvableCheck(-1), std::invalid_argument);
  MaskedSolvableCheck masked(2);
  EXPECT_THROW(masked.Load(Sides("LLL")), std::invalid_argument);
  EXPECT_THROW(masked.Load(Sides("LLNL")), std::invalid_argument);
  EXPECT_THROW(masked.Load(Sides("LLML")), std::invalid_argument);
}

}  // namespace
