#pragma once
// Lays out the active UI children of its node one after another, top to bottom (or left to right), each at
// its own size, `spacing` reference pixels apart and `padding` from the start, or the whole run centred in the
// node when `centred`; children keep their anchors' other axis. Runs every frame, so entries added or switched
// on later take their place at once and switched-off ones leave no gap.
#include "engine/scene/Component.hpp"

namespace Marrowen {

class StackLayout : public engine::ComponentOf<StackLayout> {
 public:
  enum class Direction { Vertical, Horizontal };
  Direction direction = Direction::Vertical;
  float spacing = 24;
  float padding = 0;
  bool centred = false;

  // Places the children now.
  void Arrange();

 protected:
  void OnStart() override { Arrange(); }
  void OnUpdate() override { Arrange(); }
};

}  // namespace Marrowen
