#pragma once
// Arrow keys and WASD push a side: the key names the way the tiles move, so → (D) pushes the Left side,
// ← (A) the Right, ↓ (S) the Top and ↑ (W) the Bottom. A key pushes only while a board is in play and
// nothing of the UI covers the side (no panel, card or game-over layout over it); it then pushes the side
// itself, as a tap on one of its tiles does (the same event), never by a press through the UI.
#include <optional>

#include "engine/input/Input.hpp"
#include "engine/scene/Component.hpp"
#include "game/puzzle/LayoutPosition.hpp"

namespace Marrowen {

class SideKeys : public engine::ComponentOf<SideKeys> {
 public:
  // The side a key pushes, if any.
  static std::optional<LayoutPosition> SideFor(engine::Key key);

  // Pushes the side when a board is in play and the side lies uncovered on screen; true when it was pushed
  // (the board still decides whether it takes the push).
  bool PushSide(LayoutPosition side);

 protected:
  void OnUpdate() override;
};

}  // namespace Marrowen
