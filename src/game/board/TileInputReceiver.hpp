#pragma once
// Reports a tap on its node: the side named by `tile` is to be pushed.
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/input/TapReceiver.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class Tile;

class TileInputReceiver : public engine::ComponentOf<TileInputReceiver>, public engine::TapReceiver {
 public:
  static inline engine::Event<Tile&> OnATileClicked;

  // The Tile whose side a tap on this node pushes. On creation the Tile on this node replaces it; a node
  // without one keeps a reference into the scene, or takes the nearest ancestor's Tile in place of one
  // that points into a template.
  engine::Handle<Tile> tile;

  // The tap call-in: raises OnATileClicked with `tile`.
  void OnTap() override;

 protected:
  void OnCreate() override;
};

}  // namespace Marrowen
