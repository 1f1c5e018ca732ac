#pragma once
// One puzzle pattern: for every cell of the n x n middle grid, the side whose tile fills it, and the number of
// pushes that solve it. gridTiles is flat, column by column: flat index k is row k % n, column k / n.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/puzzle/Array2D.hpp"
#include "game/puzzle/LayoutPosition.hpp"

namespace Marrowen {

class Grid {
 public:
  using Tiles = std::vector<LayoutPosition>;

  // An empty tile array and 0 steps.
  Grid();
  // Copies the flat sequence as it is now.
  explicit Grid(const Tiles& tiles);
  explicit Grid(Tiles&& tiles);
  Grid(std::initializer_list<LayoutPosition> tiles);
  // From a square [row, column] array: cell (r, c) goes to flat index c * n + r, n being the row count.
  // Throws std::out_of_range when the array has fewer columns than rows.
  explicit Grid(const Array2D<LayoutPosition>& tiles2D);

  // Absent (std::nullopt) stands for a missing array, as a stored form may hold.
  const std::optional<Tiles>& GridTiles() const { return gridTiles; }
  void SetGridTiles(std::optional<Tiles> tiles) { gridTiles = std::move(tiles); }
  int32_t SolvableSteps() const { return solvableSteps; }
  void SetSolvableSteps(int32_t steps) { solvableSteps = steps; }

  // The side length n: the integer square root of the tile count (0 when absent).
  int32_t Size() const;

  // True when at least one cell holds the value; false for an absent or empty array.
  bool Contain(LayoutPosition layoutPosition) const;

  // The [n, n] view; nothing when the array is absent. A tile count that is not a perfect square throws
  // std::out_of_range.
  std::optional<Array2D<LayoutPosition>> GetAllTilesAs2DArray() const;

  // The [n, n] view restricted to the given sides, and only when those sides make up the whole pattern:
  // nothing when the array is absent, when one of the sides is missing from the pattern, or when a cell is left
  // uncovered (so a None cell always gives nothing).
  std::optional<Array2D<LayoutPosition>> GetAllTilesWithLayoutPositions(
      std::span<const LayoutPosition> layoutPositions) const;
  std::optional<Array2D<LayoutPosition>> GetAllTilesWithLayoutPositions(
      std::initializer_list<LayoutPosition> layoutPositions) const {
    return GetAllTilesWithLayoutPositions(
        std::span<const LayoutPosition>(layoutPositions.begin(), layoutPositions.size()));
  }

  // The names of the cells in flat order, each followed by one blank; "null gridTiles array." when absent.
  std::string ToString() const;

  bool operator==(const Grid& other) const = default;

 private:
  std::optional<Tiles> gridTiles;
  int32_t solvableSteps = 0;
};

// The integer square root of a tile count, truncated towards zero.
int32_t GridSideLength(std::size_t tileCount);

}  // namespace Marrowen
