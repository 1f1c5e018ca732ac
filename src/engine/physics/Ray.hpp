#pragma once
// A ray (origin and unit direction) and the answer of a ray cast against the colliders of the scene.
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class Collider;
class Node;

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The nearest collider a ray entered. Handles, so a hit kept by a caller never dangles.
struct RaycastHit {
  Handle<Collider> collider;
  Handle<Node> node;  // the node that carries the collider
  Vec3 point;
  float distance = 0;
};

}  // namespace engine
