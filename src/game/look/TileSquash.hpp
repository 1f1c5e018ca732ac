#pragma once
// The landing squash of a tile: when a sliding tile comes to rest, its child "Body" flattens a little and
// springs back. Only the look moves: the tile's node, its collider and the slide's timing are untouched.
#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class TileSquash : public engine::ComponentOf<TileSquash> {
 public:
  float squashedHeight = 0.92f;  // height scale at the deepest point
  float bulgedWidth = 1.06f;     // width scale at the deepest point
  float duration = 0.08f;        // seconds of game time

  bool Squashing() const { return elapsed_ >= 0; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Apply(float amount);  // 0 = rest, 1 = deepest

  engine::Vec3 lastPosition_{};
  bool movedLastFrame_ = false;
  float elapsed_ = -1;  // < 0: not squashing
};

}  // namespace Marrowen
