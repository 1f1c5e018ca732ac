#include "game/puzzle/GridGenerator.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "game/puzzle/MaskedSolvableCheck.hpp"
#include "game/puzzle/MathExtension.hpp"

namespace Marrowen {

namespace {

// The orders of k distinct sides, as positions into the list of distinct sides, k positions per order, in the
// order Permutations yields them. Because the sides are distinct, the permutations of the sides and of their
// positions come in the same order, so one table per k serves every candidate.
std::vector<uint8_t> OrderTable(std::size_t sideCount) {
  std::vector<uint8_t> positions;
  for (std::size_t i = 0; i < sideCount; ++i) positions.push_back(static_cast<uint8_t>(i));
  std::vector<uint8_t> table;
  for (const std::vector<uint8_t>& order : MathExtension::Permutations(positions, static_cast<int32_t>(sideCount))) {
    table.insert(table.end(), order.begin(), order.end());
  }
  return table;
}

}  // namespace

std::vector<Grid> GridGenerator::GenerateAllSolvableGrids(int32_t gridSize, const InfoLog& logInfo) {
  if (gridSize < 0 || gridSize > MaskedSolvableCheck::kMaxGridSize) {
    throw std::invalid_argument("gridSize must lie between 0 and 8.");
  }
  std::array<std::vector<uint8_t>, MaskedSolvableCheck::kMaxSides + 1> orderTables;
  for (std::size_t k = 0; k < orderTables.size(); ++k) orderTables[k] = OrderTable(k);

  std::vector<Grid> grids;
  MaskedSolvableCheck check(gridSize);
  for (const std::vector<LayoutPosition>& candidate :
       MathExtension::IterateDynamicLoop(GenerateAllPossibleGrids(gridSize))) {
    check.Load(candidate);
    const std::size_t sideCount = check.DistinctSides().size();
    const std::vector<uint8_t>& orders = orderTables[sideCount];
    // The orders are tried one by one, each push by push, and the first passing order settles the pattern.
    for (std::size_t offset = 0; offset < orders.size(); offset += sideCount) {
      if (check.PassesPermutation({orders.data() + offset, sideCount})) {
        Grid grid(candidate);
        grid.SetSolvableSteps(static_cast<int32_t>(sideCount));
        grids.push_back(std::move(grid));
        break;
      }
    }
  }
  if (logInfo) logInfo(GeneratedMessage(grids.size()));
  return grids;
}

std::vector<std::span<const LayoutPosition>> GridGenerator::GenerateAllPossibleGrids(int32_t gridSize) {
  const std::vector<LayoutPosition>& choices = LayoutPositionExtension::selectableLayoutPositions();
  const auto cellCount =
      static_cast<std::size_t>(std::max(gridSize, 0)) * static_cast<std::size_t>(std::max(gridSize, 0));
  return std::vector<std::span<const LayoutPosition>>(cellCount, std::span<const LayoutPosition>(choices));
}

LazySequence<PermutationCursor<LayoutPosition>> GridGenerator::GetAllPossibleOrders(const Grid& grid) {
  std::vector<LayoutPosition> distinct;
  if (const auto view = grid.GetAllTilesAs2DArray()) {
    for (LayoutPosition cell : view->Cells()) {  // row by row
      if (std::find(distinct.begin(), distinct.end(), cell) == distinct.end()) distinct.push_back(cell);
    }
  }
  const auto length = static_cast<int32_t>(distinct.size());
  return MathExtension::Permutations(std::move(distinct), length);
}

std::string GridGenerator::GeneratedMessage(std::size_t count) {
  return "Generated " + std::to_string(count) + " solvable grids.";
}

}  // namespace Marrowen
