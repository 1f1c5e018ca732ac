/*
 * Compares the node's position with that of the previous frame, and the first still frame after a
 * moving one starts a half sine wave that scales the child Body and ends at rest.
 */
#include "game/look/TileSquash.hpp"

#include <cmath>

#include "engine/runtime/Engine.hpp"

namespace Marrowen {

void TileSquash::OnStart() { lastPosition_ = GetNode().Position(); }

void TileSquash::OnUpdate() {
  const engine::Vec3 position = GetNode().Position();
  const bool moved = !(position == lastPosition_);
  lastPosition_ = position;
  if (movedLastFrame_ && !moved) elapsed_ = 0;  // came to rest
  movedLastFrame_ = moved;
  if (elapsed_ < 0) return;
  elapsed_ += GetEngine().GetTime().DeltaTime();
  // A zero duration must end here, before the division below.
  if (elapsed_ >= duration || duration <= 0) {
    elapsed_ = -1;
    Apply(0);
    return;
  }
  Apply(std::sin(3.14159265f * elapsed_ / duration));
}

void TileSquash::Apply(float amount) {
  engine::Node* body = GetNode().Find("Body");
  if (!body) return;
  // With squashedHeight 0.92 and amount 1 the offset becomes -0.04, half the height lost.
  const float height = 1.0f + (squashedHeight - 1.0f) * amount;
  const float width = 1.0f + (bulgedWidth - 1.0f) * amount;
  body->SetLocalScale({width, height, width});
  // The bottom stays on the board.
  body->SetLocalPosition({0.0f, (height - 1.0f) * 0.5f, 0.0f});
}

}  // namespace Marrowen
