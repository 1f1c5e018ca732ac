#pragma once
// Slides one movable tile by a number of slot pitches towards the middle grid, then plays its end effect.
// The slide sets the tile's physics body, so contacts on the way (the board coin) are reported.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Handle.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/Vector.hpp"
#include "engine/physics/KinematicBody.hpp"
#include "engine/scene/Component.hpp"
#include "game/board/MoveType.hpp"
#include "game/puzzle/IntVector2.hpp"

namespace Marrowen {

class Tile;

class TileMovement : public engine::ComponentOf<TileMovement> {
 public:
  float MoveTime = 0;                               // seconds one slide lasts; set before every push
  std::shared_ptr<const engine::Node> deathEffect;  // cloned where a tile of a failed push ends
  // This tile's own Tile: on creation the Tile on this node replaces it; a node without one keeps a
  // reference into the scene and drops one into a template.
  engine::Handle<Tile> tile;
  // The body on this node whose position the slide sets; looked up on creation (the node itself is moved
  // when there is none).
  engine::Handle<engine::KinematicBody> rb;

  // Whether the tile is inside the middle grid after `moveStep` steps.
  bool CanEnterMiddleLayout(int32_t moveStep, int32_t gridSizeMaxIndex) const;
  // The middle cell the tile covers after `moveStep` steps (floored modulo). Throws std::invalid_argument
  // "Unexpected LayoutPosition" for a tile with no side.
  IntVector2 GetNewCoordinateWihMoveSteps(int32_t moveStep, int32_t gridSize) const;

  void Move(int32_t steps, float tileSize, MoveType moveType);
  std::optional<engine::Vec3> CalculateDestinationPosition(int32_t steps, float tileSize) const;
  engine::Task StartMoving(engine::Vec3 currentTarget, MoveType moveType);

  virtual void PlayFailedMoveEffect();
  virtual void PlaySuccessMoveEffect();

 protected:
  void OnCreate() override;

 private:
  void SetBodyPosition(engine::Vec3 position);
};

}  // namespace Marrowen
