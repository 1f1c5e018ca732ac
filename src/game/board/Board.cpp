/*
 * Keeps the references to slots and tiles per layout, plus the occupancy of the middle grid, and
 * finds them by layout position. A new grid size takes two calls: one replaces the five slot
 * arrays, the other replaces the four tile arrays together with GridSize and the occupancy.
 * Clearing works differently: it blanks entries inside the existing arrays, so whoever shares an
 * array sees it emptied.
 */
#include "game/board/Board.hpp"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/Node.hpp"
#include "game/board/Tile.hpp"

namespace Marrowen {

namespace {

std::invalid_argument UnexpectedLayoutPosition(LayoutPosition layoutPosition) {
  return std::invalid_argument("Unexpected layoutPosition: " + ToString(layoutPosition));
}

template <typename T>
std::shared_ptr<Array2D<T>> EmptyArray(int32_t gridSize) {
  return std::make_shared<Array2D<T>>(gridSize, gridSize);
}

// Writes through the shared pointer, so the array's size and its other holders stay while the
// references go. A null pointer, as before the first board, is skipped.
template <typename T>
void DropAll(const std::shared_ptr<Array2D<T>>& array) {
  if (!array) return;
  for (int32_t row = 0; row < array->Rows(); ++row) {
    for (int32_t column = 0; column < array->Columns(); ++column) (*array)(row, column) = T{};
  }
}

std::string PositionText(engine::Vec3 p) {
  char text[96];
  // snprintf stops at the buffer's end, so very large coordinates are cut short instead of running
  // over it.
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return text;
}

}  // namespace

void Board::UpdateInputTile(int32_t gridSize) {
  topInputLayout = EmptyArray<engine::Handle<engine::Node>>(gridSize);
  bottomInputLayout = EmptyArray<engine::Handle<engine::Node>>(gridSize);
  leftInputLayout = EmptyArray<engine::Handle<engine::Node>>(gridSize);
  rightInputLayout = EmptyArray<engine::Handle<engine::Node>>(gridSize);
  middleInputLayout = EmptyArray<engine::Handle<engine::Node>>(gridSize);
}

void Board::UpdateMovablesTiles(int32_t gridSize) {
  GridSize = gridSize;
  topMovableTiles = EmptyArray<engine::Handle<Tile>>(gridSize);
  bottomMovableTiles = EmptyArray<engine::Handle<Tile>>(gridSize);
  leftMovableTiles = EmptyArray<engine::Handle<Tile>>(gridSize);
  rightMovableTiles = EmptyArray<engine::Handle<Tile>>(gridSize);
  // The occupancy is held by value, not shared, so the old marks are gone at once. Its size must
  // match GridSize, because pushes work out their cells from GridSize and look them up here.
  MiddleExistCheck = OccupancyArray(gridSize, gridSize, 0);
}

// Returns a reference to the member pointer itself. A caller that must keep the array across a
// change of grid size has to copy the pointer.
const InputLayoutPtr& Board::GetInputLayoutFromLayoutPosition(LayoutPosition layoutPosition) const {
  switch (layoutPosition) {
    case LayoutPosition::Left:
      return leftInputLayout;
    case LayoutPosition::Right:
      return rightInputLayout;
    case LayoutPosition::Top:
      return topInputLayout;
    case LayoutPosition::Bottom:
      return bottomInputLayout;
    case LayoutPosition::Middle:
      return middleInputLayout;
    default:
      throw UnexpectedLayoutPosition(layoutPosition);
  }
}

const MovableTilesPtr& Board::GetMovableTilesFromLayoutPosition(LayoutPosition layoutPosition) const {
  switch (layoutPosition) {
    case LayoutPosition::Left:
      return leftMovableTiles;
    case LayoutPosition::Right:
      return rightMovableTiles;
    case LayoutPosition::Top:
      return topMovableTiles;
    case LayoutPosition::Bottom:
      return bottomMovableTiles;
    // Middle lands here too: it has input slots but no movable tiles of its own.
    default:
      throw UnexpectedLayoutPosition(layoutPosition);
  }
}

void Board::ClearAllInputLayouts() {
  // The list holds addresses, so the loop reaches the members without copying the shared pointers.
  for (const auto* layout :
       {&topInputLayout, &bottomInputLayout, &leftInputLayout, &rightInputLayout, &middleInputLayout}) {
    DropAll(*layout);
  }
}

void Board::ClearAllMovableTiles() {
  for (const auto* tiles : {&topMovableTiles, &bottomMovableTiles, &leftMovableTiles, &rightMovableTiles}) {
    DropAll(*tiles);
  }
  // Marks have to go together with the tiles, since a leftover mark would block pushes on the next
  // board. Before the first board the array is 0 x 0 and the loops do nothing.
  for (int32_t row = 0; row < MiddleExistCheck.Rows(); ++row) {
    for (int32_t column = 0; column < MiddleExistCheck.Columns(); ++column) MiddleExistCheck(row, column) = 0;
  }
}

void Board::ClearAll() {
  ClearAllInputLayouts();
  ClearAllMovableTiles();
}

void Board::LogAllInputLayoutPosition() const {
  const std::pair<const char*, const InputLayoutPtr*> layouts[] = {
      {"topInputLayout:", &topInputLayout},       {"bottomInputLayout:", &bottomInputLayout},
      {"leftInputLayout:", &leftInputLayout},     {"rightInputLayout:", &rightInputLayout},
      {"middleInputLayout:", &middleInputLayout},
  };
  for (const auto& [title, layout] : layouts) {
    engine::Log::Info("{0}", title);
    // The title is logged even when the layout has no array yet.
    if (*layout) LogTranformPosition(**layout);
  }
}

void Board::LogTranformPosition(const InputLayoutArray& array) {
  for (int32_t first = 0; first < array.Rows(); ++first) {
    for (int32_t second = 0; second < array.Columns(); ++second) {
      // A missing slot throws engine::MissingReferenceError.
      engine::Log::Info("{0}", PositionText(array(first, second)->Position()));
    }
  }
}

}  // namespace Marrowen
