/*
 * Converts a puzzle pattern between its flat, column-by-column form and a [row, column] array, and
 * answers which sides it uses. The flat array is the only copy kept; both array views are built
 * afresh on each call. An absent array differs from an empty one: the first gives no view, the
 * second can give one of 0 by 0.
 */
#include "game/puzzle/Grid.hpp"

#include <algorithm>

namespace Marrowen {

int32_t GridSideLength(std::size_t tileCount) {
  // Counts up in whole numbers, so no rounding can spoil the root: 8 tiles give 2 and 9 give 3.
  std::size_t root = 0;
  while ((root + 1) * (root + 1) <= tileCount) ++root;
  return static_cast<int32_t>(root);
}

namespace {

// n for a tile array that must be square; anything else cannot be laid out without reading past the array.
int32_t SquareSideLength(const Grid::Tiles& tiles) {
  const int32_t n = GridSideLength(tiles.size());
  // For 8 tiles n is 2 and 4 differs from 8, so the count is refused.
  if (static_cast<std::size_t>(n) * static_cast<std::size_t>(n) != tiles.size()) {
    throw std::out_of_range(kIndexOutOfRangeMessage);
  }
  return n;
}

}  // namespace

Grid::Grid() : gridTiles(Tiles{}) {}

Grid::Grid(const Tiles& tiles) : gridTiles(tiles) {}

Grid::Grid(Tiles&& tiles) : gridTiles(std::move(tiles)) {}

Grid::Grid(std::initializer_list<LayoutPosition> tiles) : gridTiles(Tiles(tiles)) {}

Grid::Grid(const Array2D<LayoutPosition>& tiles2D) {
  const int32_t n = tiles2D.Rows();
  Tiles tiles(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), LayoutPosition::None);
  for (int32_t row = 0; row < n; ++row) {
    for (int32_t column = 0; column < n; ++column) {
      // In a 2 x 2 array, row 0 of column 1 goes to index 2. Columns beyond the row count are not
      // read.
      tiles[static_cast<std::size_t>(column * n + row)] = tiles2D.At(row, column);
    }
  }
  gridTiles = std::move(tiles);
}

int32_t Grid::Size() const { return gridTiles ? GridSideLength(gridTiles->size()) : 0; }

bool Grid::Contain(LayoutPosition layoutPosition) const {
  return gridTiles && std::find(gridTiles->begin(), gridTiles->end(), layoutPosition) != gridTiles->end();
}

std::optional<Array2D<LayoutPosition>> Grid::GetAllTilesAs2DArray() const {
  if (!gridTiles) return std::nullopt;
  const int32_t n = SquareSideLength(*gridTiles);
  Array2D<LayoutPosition> result(n, n);
  for (std::size_t k = 0; k < gridTiles->size(); ++k) {
    const auto index = static_cast<int32_t>(k);
    // With n = 3, index 5 lands in row 2, column 1.
    result(index % n, index / n) = (*gridTiles)[k];
  }
  return result;
}

std::optional<Array2D<LayoutPosition>> Grid::GetAllTilesWithLayoutPositions(
    std::span<const LayoutPosition> layoutPositions) const {
  if (!gridTiles) return std::nullopt;
  // Each side asked for must occur at least once; this runs before the square check, so a missing
  // side gives nothing rather than an exception.
  for (LayoutPosition position : layoutPositions) {
    if (!Contain(position)) return std::nullopt;
  }
  const int32_t n = SquareSideLength(*gridTiles);
  // None marks the cells not yet covered, which the last loop looks for.
  Array2D<LayoutPosition> result(n, n, LayoutPosition::None);
  for (std::size_t k = 0; k < gridTiles->size(); ++k) {
    const LayoutPosition tile = (*gridTiles)[k];
    if (std::find(layoutPositions.begin(), layoutPositions.end(), tile) != layoutPositions.end()) {
      const auto index = static_cast<int32_t>(k);
      result(index % n, index / n) = tile;
    }
  }
  for (LayoutPosition cell : result.Cells()) {
    if (cell == LayoutPosition::None) return std::nullopt;
  }
  return result;
}

std::string Grid::ToString() const {
  if (!gridTiles) return "null gridTiles array.";
  std::string text;
  for (LayoutPosition tile : *gridTiles) {
    text += Marrowen::ToString(tile);
    text += ' ';
  }
  return text;
}

}  // namespace Marrowen
