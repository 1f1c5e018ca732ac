#pragma once
// The runtime model of the board on screen: the current grid size, the geometry of the five layouts, the
// input slots and movable tiles of every layout, and which middle cells successful pushes have filled.
// It only holds references: the spawner creates and destroys the nodes they point to.
#include <cstdint>
#include <memory>

#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"
#include "game/puzzle/Array2D.hpp"
#include "game/puzzle/LayoutPosition.hpp"

namespace Marrowen {

class Tile;

// [row, column] arrays of one layout. They are shared so that a frame task still filling an array keeps
// the array it started with when the board replaces its arrays (a new grid size).
using InputLayoutArray = Array2D<engine::Handle<engine::Node>>;
using MovableTilesArray = Array2D<engine::Handle<Tile>>;
using InputLayoutPtr = std::shared_ptr<InputLayoutArray>;
using MovableTilesPtr = std::shared_ptr<MovableTilesArray>;
// Occupancy of the middle grid, [row, column]: non-zero once a pushed tile has settled on the cell.
using OccupancyArray = Array2D<std::uint8_t>;

class Board : public engine::ComponentOf<Board> {
 public:
  // Side length of one layout's square, in world units (set by BoardSizeUpdater).
  float LayoutGroupSize = 0;
  // n of the current n x n board (set by UpdateMovablesTiles).
  int32_t GridSize = 0;
  // Pitch of the slots (written by the spawner for every board).
  engine::Vec2 TileSize;
  // Centre of slot (0, 0) of each layout in the board's plane: (x, y) is the world point (x, z).
  engine::Vec2 TopFirstPos, BottomFirstPos, LeftFirstPos, RightFirstPos, MidFirstPos;
  // [row, column]; a 0 x 0 array until the first board.
  OccupancyArray MiddleExistCheck;

  int32_t GridSizeMaxIndex() const { return GridSize - 1; }

  // Fresh empty [n, n] arrays for the five input layouts (Top, Bottom, Left, Right, Middle); GridSize stays.
  void UpdateInputTile(int32_t gridSize);
  // GridSize = n, fresh empty movable-tile arrays for the four sides and an all-empty occupancy.
  void UpdateMovablesTiles(int32_t gridSize);

  // Left, Right, Top, Bottom or Middle; null before the first board. Any other value throws
  // std::invalid_argument "Unexpected layoutPosition: <name>".
  const InputLayoutPtr& GetInputLayoutFromLayoutPosition(LayoutPosition layoutPosition) const;
  // Left, Right, Top or Bottom; null before the first board. Any other value (None, Middle) throws
  // std::invalid_argument "Unexpected layoutPosition: <name>".
  const MovableTilesPtr& GetMovableTilesFromLayoutPosition(LayoutPosition layoutPosition) const;

  // These only drop references; the arrays keep their size.
  void ClearAllInputLayouts();
  void ClearAllMovableTiles();
  void ClearAll();

  // Diagnostics: the world position of every input slot, layout by layout.
  void LogAllInputLayoutPosition() const;
  static void LogTranformPosition(const InputLayoutArray& array);

 private:
  InputLayoutPtr topInputLayout, bottomInputLayout, leftInputLayout, rightInputLayout, middleInputLayout;
  MovableTilesPtr topMovableTiles, bottomMovableTiles, leftMovableTiles, rightMovableTiles;
};

}  // namespace Marrowen
