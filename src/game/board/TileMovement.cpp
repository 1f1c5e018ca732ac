/*
 * Answers where a tile would stand after a number of steps, and carries out the slide of a push.
 * The tile's LayoutPosition picks axis and sign throughout: Left and Right act on the column and
 * x, Top and Bottom on the row and z. Move works out the destination and starts a frame task,
 * which interpolates the position and then plays the effect that fits the outcome.
 */
#include "game/board/TileMovement.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "game/board/FlooredModulo.hpp"
#include "game/board/Tile.hpp"

namespace Marrowen {

void TileMovement::OnCreate() {
  // A clone keeps the reference of what it was cloned from, which names that original's Tile: the Tile on
  // this node always wins. Without one, only a reference into the scene is kept.
  if (auto* own = GetComponent<Tile>()) {
    tile = own;
  } else if (tile && tile->GetNode().GetScene() == nullptr) {
    tile.Reset();
  }
  rb = GetComponent<engine::KinematicBody>();
}

// A tile enters once the steps carry it past the edge of its own layout. With a highest index of
// 2, a Left tile in column 1 reaches only column 2 after one step, but 3 after two, which is
// inside.
bool TileMovement::CanEnterMiddleLayout(int32_t moveStep, int32_t gridSizeMaxIndex) const {
  const IntVector2 c = tile->Coordinate;
  switch (tile->LayoutPosition) {
    case LayoutPosition::Left:
      return c.y + moveStep > gridSizeMaxIndex;
    case LayoutPosition::Right:
      return c.y - moveStep < 0;
    case LayoutPosition::Top:
      return c.x + moveStep > gridSizeMaxIndex;
    case LayoutPosition::Bottom:
      return c.x - moveStep < 0;
    default:
      return false;
  }
}

// Going past the edge of the side layout continues at the near edge of the middle one, hence the
// modulo. In a grid of 3, a Left tile in column 1 moved by 2 gives 3 and so column 0; a Right tile
// in column 0 moved by 1 gives -1 and so column 2. The result is a middle cell only when
// CanEnterMiddleLayout holds for the same step.
IntVector2 TileMovement::GetNewCoordinateWihMoveSteps(int32_t moveStep, int32_t gridSize) const {
  const IntVector2 c = tile->Coordinate;
  switch (tile->LayoutPosition) {
    case LayoutPosition::Left:
      return {c.x, FlooredModulo(c.y + moveStep, gridSize)};
    case LayoutPosition::Right:
      return {c.x, FlooredModulo(c.y - moveStep, gridSize)};
    case LayoutPosition::Top:
      return {FlooredModulo(c.x + moveStep, gridSize), c.y};
    case LayoutPosition::Bottom:
      return {FlooredModulo(c.x - moveStep, gridSize), c.y};
    default:
      throw std::invalid_argument("Unexpected LayoutPosition");
  }
}

void TileMovement::Move(int32_t steps, float tileSize, MoveType moveType) {
  const std::optional<engine::Vec3> currentTarget = CalculateDestinationPosition(steps, tileSize);
  if (!currentTarget) {
    engine::Log::Error("Coundn't find a valid destination.");
    return;
  }
  StartTask(StartMoving(*currentTarget, moveType));
}

std::optional<engine::Vec3> TileMovement::CalculateDestinationPosition(int32_t steps, float tileSize) const {
  const float distance = static_cast<float>(steps) * tileSize;
  const engine::Vec3 p = tile->GetNode().Position();
  // The height is the moving node's own, so the slide stays level.
  const float h = GetNode().Position().y;
  switch (tile->LayoutPosition) {
    case LayoutPosition::Left:
      return engine::Vec3{p.x + distance, h, p.z};
    case LayoutPosition::Right:
      return engine::Vec3{p.x - distance, h, p.z};
    case LayoutPosition::Top:
      return engine::Vec3{p.x, h, p.z - distance};
    case LayoutPosition::Bottom:
      return engine::Vec3{p.x, h, p.z + distance};
    default:
      return std::nullopt;
  }
}

engine::Task TileMovement::StartMoving(engine::Vec3 currentTarget, MoveType moveType) {
  float elapsed = 0;
  const engine::Vec3 start = GetNode().Position();
  while (elapsed <= MoveTime) {
    elapsed += GetEngine().GetTime().DeltaTime();
    // The loop ends only after elapsed has passed MoveTime, when the clamp has already put the
    // tile exactly on its target. A MoveTime of 0 jumps there in the first pass without dividing
    // by it.
    const float f = MoveTime > 0 ? std::clamp(elapsed / MoveTime, 0.0f, 1.0f) : 1.0f;
    SetBodyPosition(start + (currentTarget - start) * f);
    co_await engine::EndOfFrame();
  }
  // MoveType::None ends the slide with no effect.
  if (moveType == MoveType::Fail) {
    PlayFailedMoveEffect();
  } else if (moveType == MoveType::Success) {
    PlaySuccessMoveEffect();
  }
}

void TileMovement::SetBodyPosition(engine::Vec3 position) {
  if (engine::KinematicBody* body = rb.Get()) {
    body->SetPosition(position);
  } else {
    GetNode().SetPosition(position);
  }
}

void TileMovement::PlayFailedMoveEffect() {
  // Points the effect's forward axis (+z at no turn) along the tile's direction of travel.
  float turn = 0;
  switch (tile->LayoutPosition) {
    case LayoutPosition::Left:
      turn = 90;
      break;
    case LayoutPosition::Right:
      turn = -90;
      break;
    case LayoutPosition::Top:
      turn = 180;
      break;
    case LayoutPosition::Bottom:
      turn = 0;
      break;
    default:
      // A tile with no side gets no effect and stays active.
      return;
  }
  engine::Node& node = GetNode();
  if (deathEffect) {
    // Turned before it is cloned into the scene, so that the effect's creation already sees its heading.
    std::unique_ptr<engine::Node> turned = deathEffect->CloneTree();
    turned->SetLocalRotation(engine::Quat::AxisAngle({0, 1, 0}, turn));
    node.GetScene()->Instantiate(*turned, node.Position());
  }
  // Deactivated, not destroyed: the next deal's clear removes it.
  node.SetActive(false);
}

void TileMovement::PlaySuccessMoveEffect() {}

}  // namespace Marrowen
