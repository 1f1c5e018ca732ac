#pragma once
// Derives the size of a layout and the first-slot position of each of the five layouts from the board's
// horizontal extent, once, on creation.
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class Board;
class BoardSetting;

class BoardSizeUpdater : public engine::ComponentOf<BoardSizeUpdater> {
 public:
  engine::Handle<BoardSetting> boardSetting;

  // a = (|left| + |right|) / 3; the five layouts are the plus-shaped cells of a 3 x 3 arrangement of
  // squares of side a starting at the left boundary on both axes.
  virtual void CalculateSpawnFirstPositions(Board& board);

 protected:
  void OnCreate() override;
};

}  // namespace Marrowen
