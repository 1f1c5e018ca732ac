#pragma once
// Colliders give a node a shape for contacts and for tap picking. A collider's shape is given in its node's
// local frame (center and size or radius) and follows the node's world position, rotation and scale.
// A collider takes part while it is enabled on an active node of the live scene: it registers with the
// engine's PhysicsWorld when enabled and leaves it when disabled. It moves with its object: colliders on a
// node with a KinematicBody, or below one, belong to that body and are swept with it (see PhysicsWorld);
// all others are static.
#include <memory>

#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

// A collider's shape in world space.
struct WorldShape {
  enum class Kind { Box, Sphere };
  Kind kind = Kind::Box;
  Vec3 center;
  Quat rotation;     // boxes: the orientation of their axes
  Vec3 halfExtents;  // boxes
  float radius = 0;  // spheres
  // Half size of the world-aligned box that holds the shape.
  Vec3 BoundsHalfExtents() const;
};

class Collider : public Component {
 public:
  // Offset of the shape's centre from the node, in the node's local frame (scaled with it).
  Vec3 center{};

  virtual WorldShape GetWorldShape() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// An axis box of `size` in the node's frame (rotated and scaled with it).
class BoxCollider final : public Collider {
 public:
  Vec3 size{1, 1, 1};

  WorldShape GetWorldShape() const override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider>(*this); }
};

// A sphere of `radius` in the node's frame, scaled by the largest of the node's world scale components.
class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;

  WorldShape GetWorldShape() const override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<SphereCollider>(*this); }
};

}  // namespace engine
