#pragma once
// Arrow keys and WASD push a side, by tapping where that side is on screen, as a finger would: the key names
// the way the tiles move, so → (D) pushes the Left side, ← (A) the Right, ↓ (S) the Top and ↑ (W) the Bottom.
#include <optional>

#include "engine/input/Input.hpp"
#include "engine/scene/Component.hpp"
#include "game/puzzle/LayoutPosition.hpp"

namespace Marrowen {

class SideKeys : public engine::ComponentOf<SideKeys> {
 public:
  // The side a key pushes, if any.
  static std::optional<LayoutPosition> SideFor(engine::Key key);

 protected:
  void OnUpdate() override;

 private:
  bool TapSide(LayoutPosition side);
};

}  // namespace Marrowen
