#include "game/board/TileInputReceiver.hpp"

#include "engine/scene/Node.hpp"
#include "game/board/Tile.hpp"

namespace Marrowen {

void TileInputReceiver::OnCreate() {
  // A clone keeps the reference of what it was cloned from, which names that original's Tile: the Tile on
  // this node always wins.
  if (auto* own = GetComponent<Tile>()) {
    tile = own;
    return;
  }
  // A node without a Tile keeps an authored reference into the scene ...
  if (tile && tile->GetNode().GetScene() != nullptr) return;
  // ... and one that points into a template (a receiver on a child of a tile) takes the nearest Tile above.
  for (engine::Node* node = GetNode().Parent(); node != nullptr; node = node->Parent()) {
    if (auto* above = node->GetComponent<Tile>()) {
      tile = above;
      return;
    }
  }
  tile.Reset();
}

void TileInputReceiver::OnTap() {
  if (!OnATileClicked.HasSubscribers()) return;
  if (Tile* clicked = tile.Get()) OnATileClicked.Raise(*clicked);
}

}  // namespace Marrowen
