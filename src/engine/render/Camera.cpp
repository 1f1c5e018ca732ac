/*
 * Converts between screen pixels and world space, and picks a scene's main camera. Both
 * conversions pass through coordinates that run from -1 to 1 across the screen with y up, then
 * through the camera node's local space. They share the screen size and aspect, so a change to one
 * mapping needs the matching change in the other.
 */
#include "engine/render/Camera.hpp"

#include <cmath>

#include "engine/render/Layers.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

float TanHalfFov(float fieldOfView) { return std::tan(fieldOfView * 0.5f * kDegreesToRadians); }
}  // namespace

void Camera::SetCullingMask(std::initializer_list<std::string_view> layerNames) {
  cullingMask = GetEngine().Layers().GetMask(layerNames);
}

bool Camera::Shows(int layer) const { return (cullingMask & LayerRegistry::Bit(layer)) != 0; }

Vec2 Camera::ScreenSize() const { return GetEngine().ScreenSize(); }

float Camera::Aspect() const {
  const Vec2 size = ScreenSize();
  return size.y > 0 ? size.x / size.y : 1.0f;
}

Ray Camera::ScreenPointToRay(Vec2 screenPos) const {
  const Vec2 size = ScreenSize();
  // On a screen 800 pixels wide, x = 600 gives 2 * 600 / 800 - 1 = 0.5; a screen without width
  // counts as its centre.
  const float nx = size.x > 0 ? 2.0f * screenPos.x / size.x - 1.0f : 0.0f;
  const float ny = size.y > 0 ? 1.0f - 2.0f * screenPos.y / size.y : 0.0f;
  const float aspect = Aspect();
  Vec3 localOrigin;
  Vec3 localDirection;
  if (Orthographic()) {
    localOrigin = {nx * orthographicSize * aspect, ny * orthographicSize, nearClipPlane};
    localDirection = {0, 0, 1};
  } else {
    const float t = TanHalfFov(fieldOfView);
    // At depth 1 the view's half height is t, so multiplying by nearClipPlane puts the origin on
    // the near plane.
    const Vec3 throughUnitPlane{nx * t * aspect, ny * t, 1.0f};
    localOrigin = throughUnitPlane * nearClipPlane;
    localDirection = Normalized(throughUnitPlane);
  }
  const Node& node = GetNode();
  const Quat rotation = node.Rotation();
  return Ray{node.Position() + rotation.Rotate(localOrigin), rotation.Rotate(localDirection)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Node& node = GetNode();
  // Undoes the node's placement in reverse order: translation first, then rotation.
  const Vec3 local = node.Rotation().Inverse().Rotate(world - node.Position());
  const Vec2 size = ScreenSize();
  const float aspect = Aspect();
  float nx = 0;
  float ny = 0;
  if (Orthographic()) {
    nx = local.x / (orthographicSize * aspect);
    ny = local.y / orthographicSize;
  } else if (local.z != 0) {
    const float t = TanHalfFov(fieldOfView);
    nx = local.x / (local.z * t * aspect);
    ny = local.y / (local.z * t);
  }
  return {(nx + 1.0f) * 0.5f * size.x, (1.0f - ny) * 0.5f * size.y, local.z};
}

Camera* Camera::Main(const Scene& scene) {
  std::vector<Camera*> cameras;
  for (const auto& root : scene.Roots()) {
    if (!root->IsDestroyed()) root->GetComponentsInChildren(cameras);
  }
  Camera* first = nullptr;
  for (Camera* camera : cameras) {
    if (!camera->IsActiveAndEnabled()) continue;
    // A marked camera wins at once, even when an unmarked one was found earlier.
    if (camera->isMain) return camera;
    if (!first) first = camera;
  }
  return first;
}

}  // namespace engine
