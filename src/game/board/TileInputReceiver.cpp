#include "game/board/TileInputReceiver.hpp"

#include "engine/scene/Node.hpp"
#include "game/board/Tile.hpp"

namespace Marrowen {

void TileInputReceiver::OnCreate() {
  // A clone keeps the reference its template had: when that points outside the live scene (at the
  // template's own Tile), take the clone's own Tile instead.
  if (tile && tile->GetNode().GetScene() != nullptr) return;
  for (engine::Node* node = &GetNode(); node != nullptr; node = node->Parent()) {
    if (auto* own = node->GetComponent<Tile>()) {
      tile = own;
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
