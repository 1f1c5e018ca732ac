/*
 * Turns the live board into data an automatic player can plan with, and into nodes it can tap. The
 * tiles' target cells are first collected into a grid of sides; that grid's possible orders are
 * then tried until one passes the solvability check.
 */
#include "game/autoplay/BoardReader.hpp"

#include "game/board/Tile.hpp"
#include "game/puzzle/GridGenerator.hpp"
#include "game/puzzle/GridSolvableLogic.hpp"

namespace Marrowen {

std::optional<Grid> ReadDealtPattern(const Board& board) {
  const int32_t n = board.GridSize;
  if (n <= 0) return std::nullopt;
  Array2D<LayoutPosition> cells(n, n, LayoutPosition::None);
  for (LayoutPosition side : LayoutPositionExtension::selectableLayoutPositions()) {
    const auto& tiles = board.GetMovableTilesFromLayoutPosition(side);
    if (!tiles) continue;
    for (const auto& entry : tiles->Cells()) {
      const Tile* tile = entry.Get();
      if (!tile) continue;
      const IntVector2 cell = tile->Coordinate;
      // A target outside the n x n grid rejects the whole reading, which also keeps the write
      // below in bounds.
      if (cell.x < 0 || cell.y < 0 || cell.x >= n || cell.y >= n) return std::nullopt;
      cells(cell.x, cell.y) = side;
    }
  }
  // A cell still None has no tile aimed at it, as happens halfway through dealing.
  for (LayoutPosition value : cells.Cells()) {
    if (value == LayoutPosition::None) return std::nullopt;  // the deal is not complete
  }
  return Grid(cells);
}

std::optional<std::vector<LayoutPosition>> FindSolvingOrder(const Grid& pattern) {
  const int32_t n = GridSideLength(pattern.GridTiles() ? pattern.GridTiles()->size() : 0);
  for (const auto& order : GridGenerator::GetAllPossibleOrders(pattern)) {
    // The first passing order wins; later ones are not tried.
    if (GridSolvableLogic::GridSolvableCheck(pattern, n, order)) return order;
  }
  return std::nullopt;
}

std::vector<const engine::Node*> TapTargetsOf(const Board& board, LayoutPosition side) {
  std::vector<const engine::Node*> targets;
  // A null array, as before the first board, adds no targets.
  if (const auto& tiles = board.GetMovableTilesFromLayoutPosition(side)) {
    for (const auto& entry : tiles->Cells()) {
      if (const Tile* tile = entry.Get()) targets.push_back(&tile->GetNode());
    }
  }
  if (const auto& slots = board.GetInputLayoutFromLayoutPosition(side)) {
    for (const auto& entry : slots->Cells()) {
      if (const engine::Node* slot = entry.Get()) targets.push_back(slot);
    }
  }
  return targets;
}

}  // namespace Marrowen
