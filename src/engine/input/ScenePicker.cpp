/*
 * Turns a screen point into a collider hit by gathering the cameras under the roots, dropping
 * inactive ones, sorting the rest and handing each one's ray to PhysicsWorld::Raycast until one
 * answers.
 */
#include "engine/input/ScenePicker.hpp"

#include <algorithm>
#include <vector>

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Layers.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

std::optional<RaycastHit> PickSceneObject(const Scene& scene, const PhysicsWorld& physics, Vec2 screenPos) {
  std::vector<Camera*> cameras;
  for (const auto& root : scene.Roots()) {
    if (!root->IsDestroyed()) root->GetComponentsInChildren(cameras);
  }
  std::erase_if(cameras, [](const Camera* camera) { return !camera->IsActiveAndEnabled(); });
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
  for (const Camera* camera : cameras) {
    const Ray ray = camera->ScreenPointToRay(screenPos);
    const Vec3 forward = camera->GetNode().Rotation().Rotate({0, 0, 1});
    const float alongAxis = std::max(Dot(ray.direction, forward), 1e-6f);
    // The clip planes are measured along the view axis, so a slanted ray needs a longer reach:
    // with planes 100 apart and a ray 60 degrees off axis, 100 / 0.5 = 200.
    const float maxDistance = (camera->farClipPlane - camera->nearClipPlane) / alongAxis;
    const std::uint32_t mask = camera->cullingMask & ~LayerRegistry::Bit(LayerRegistry::kIgnoreRaycast);
    if (auto hit = physics.Raycast(ray, maxDistance, mask)) return hit;
  }
  return std::nullopt;
}

}  // namespace engine
