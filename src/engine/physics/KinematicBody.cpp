/*
 * Moves the node and keeps the flag that decides whether the next step sweeps the body: Teleport
 * and OnEnable clear it, SetPosition leaves it as it is.
 */
#include "engine/physics/KinematicBody.hpp"

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/runtime/Engine.hpp"

namespace engine {

Vec3 KinematicBody::Position() const { return GetNode().Position(); }

void KinematicBody::SetPosition(Vec3 world) { GetNode().SetPosition(world); }

void KinematicBody::Teleport(Vec3 world) {
  GetNode().SetPosition(world);
  hasPrevious_ = false;
}

void KinematicBody::OnEnable() {
  hasPrevious_ = false;
  GetEngine().Physics().Register(*this);
}

void KinematicBody::OnDisable() { GetEngine().Physics().Unregister(*this); }

}  // namespace engine
