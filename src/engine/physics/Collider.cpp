/*
 * Builds world shapes from the node's transform on each call, so a moved node has nothing to
 * refresh; enabling and disabling only enter the collider in the PhysicsWorld or take it out.
 */
#include "engine/physics/Collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/runtime/Engine.hpp"

namespace engine {

namespace {
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

Vec3 WorldShape::BoundsHalfExtents() const {
  if (kind == Kind::Sphere) return {radius, radius, radius};
  if (rotation == Quat{}) return halfExtents;
  // Each rotated half edge adds its absolute reach along the world axes: half extents (1, 1, 1)
  // turned 45 degrees about z reach 0.707 + 0.707 + 0, about 1.414, along x.
  const Vec3 x = Abs(rotation.Rotate({halfExtents.x, 0, 0}));
  const Vec3 y = Abs(rotation.Rotate({0, halfExtents.y, 0}));
  const Vec3 z = Abs(rotation.Rotate({0, 0, halfExtents.z}));
  return x + y + z;
}

void Collider::OnEnable() { GetEngine().Physics().Register(*this); }

void Collider::OnDisable() { GetEngine().Physics().Unregister(*this); }

WorldShape BoxCollider::GetWorldShape() const {
  const Node& node = GetNode();
  WorldShape shape;
  shape.kind = WorldShape::Kind::Box;
  shape.center = node.TransformPoint(center);
  shape.rotation = node.Rotation();
  // Abs keeps the half extents non-negative under a mirroring (negative) scale.
  shape.halfExtents = Abs(Scale(size, node.LossyScale())) * 0.5f;
  return shape;
}

WorldShape SphereCollider::GetWorldShape() const {
  const Node& node = GetNode();
  const Vec3 scale = Abs(node.LossyScale());
  WorldShape shape;
  shape.kind = WorldShape::Kind::Sphere;
  shape.center = node.TransformPoint(center);
  shape.radius = std::fabs(radius) * std::max({scale.x, scale.y, scale.z});
  return shape;
}

}  // namespace engine
