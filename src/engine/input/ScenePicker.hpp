#pragma once
// Tap picking in the 3D scene: what a press at a screen point hits. The active cameras are tried in order of
// decreasing depth (scene order among equals); each casts the ray through the point from its near plane to
// its far plane against the colliders on the layers it shows (never "Ignore Raycast"); the first camera
// whose ray hits anything answers its nearest hit.
#include <optional>

#include "engine/core/Vector.hpp"
#include "engine/physics/Ray.hpp"

namespace engine {

class Scene;
class PhysicsWorld;

std::optional<RaycastHit> PickSceneObject(const Scene& scene, const PhysicsWorld& physics, Vec2 screenPos);

}  // namespace engine
