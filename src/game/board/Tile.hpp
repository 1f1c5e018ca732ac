#pragma once
// Marks every input slot and movable tile: the layout it belongs to (for a movable tile, the side it is
// pushed from) and its [row, column] inside that layout. Set once by the spawner, never changed.
#include <string>

#include "engine/scene/Component.hpp"
#include "game/puzzle/IntVector2.hpp"
#include "game/puzzle/LayoutPosition.hpp"

namespace Marrowen {

class Tile : public engine::ComponentOf<Tile> {
 public:
  Marrowen::LayoutPosition LayoutPosition = Marrowen::LayoutPosition::None;
  IntVector2 Coordinate;

  // "LayoutPosition: {0}, Coordinate: {1}".
  std::string ToString() const;
  // Writes ToString() to the log at info level.
  void LogData() const;
};

}  // namespace Marrowen
