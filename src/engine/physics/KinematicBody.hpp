#pragma once
// A kinematic body marks its node as a moving object: its position is set by the game (each frame, by a
// task or an update), never by forces. The physics step remembers where the body was at the previous step
// and tests its colliders along the straight line from there to where it is now, so a body that moves
// further than another object's width in one frame still touches it. A body that has just been enabled
// starts at its position of its first step (it is not swept from where it was built).
#include <memory>

#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

class KinematicBody final : public ComponentOf<KinematicBody> {
 public:
  // The node's world position.
  Vec3 Position() const;
  // Moves the node; the next physics step sweeps the body's colliders from its previous step position.
  void SetPosition(Vec3 world);
  // Moves the node without sweeping: the next step tests the body only where it now is.
  void Teleport(Vec3 world);

  // Where the body was at the last physics step; false before its first step (or after a teleport).
  bool HasPreviousPosition() const { return hasPrevious_; }
  Vec3 PreviousPosition() const { return hasPrevious_ ? previous_ : Position(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  Vec3 previous_{};
  bool hasPrevious_ = false;
};

}  // namespace engine
