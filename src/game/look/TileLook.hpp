#pragma once
// Dresses a dealt tile or an input slot once the spawner has told it where it belongs.
//
// A movable tile takes its side's colour, and its arrow mark turns to point the way the tile slides, so a
// side reads without colour too. A slot of a side shows a faint outline; a slot of the middle grid shows a
// recessed cell. The meshes start hidden in the template and show once dressed, so a tile never appears
// in the wrong colour.
#include <array>

#include "engine/core/Vector.hpp"
#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"
#include "game/puzzle/LayoutPosition.hpp"

namespace Marrowen {

// Colours of the four sides, in the order Top, Bottom, Left, Right.
struct SidePalette {
  std::array<engine::Color, 4> sides{};
  engine::Color Of(LayoutPosition side) const;
};

// On a movable tile: its child "Body" is the tile's mesh and "Body/Arrow" the mark on its top face.
class TileLook : public engine::ComponentOf<TileLook> {
 public:
  SidePalette palette;

  // The turn about the vertical axis that points an arrow (drawn towards +z) along the slide of a side.
  static float ArrowTurn(LayoutPosition side);
  // The rotation of a quad mark lying flat on a top face (a quad faces -z: a quarter turn about x makes it
  // face up, with its picture's top towards +z), then turned about the vertical by `turn` degrees.
  static engine::Quat FlatOnTop(float turn);

 protected:
  void OnStart() override;
};

// On an input slot: its child "Look" is a flat quad on the slot's top face.
class SlotLook : public engine::ComponentOf<SlotLook> {
 public:
  engine::Color outlineColor{0.72f, 0.77f, 0.83f, 0.6f};
  engine::Color cellColor{0.84f, 0.87f, 0.91f, 1.0f};

 protected:
  void OnStart() override;
};

}  // namespace Marrowen
