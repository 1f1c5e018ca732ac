#pragma once
// A camera: how the scene is projected onto the screen. It looks along its node's local +z axis, with local
// +y up on screen and local +x to the right (so a camera turned Quat::Euler(90, 0, 0) looks straight down
// with world +z at the top of the screen and +x to the right). The viewport is the whole screen, whose size
// comes from the engine (Engine::ScreenSize, set by the platform). Screen points are pixels with the origin
// at the top-left corner and y growing downwards.
//
// The camera also decides which nodes it shows and picks taps on: those whose layer is in `cullingMask`
// (see Layers.hpp). Taps go through the active cameras in order of decreasing `depth`; the first one whose
// ray hits a collider takes the tap. Cameras draw in order of increasing depth, each clearing as its
// clearMode says.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/core/Vector.hpp"
#include "engine/physics/Ray.hpp"
#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

class Scene;

enum class Projection { Perspective, Orthographic };

// What a camera does to the target before drawing.
enum class ClearMode {
  Gradient,    // a vertical gradient over the whole target, then depth
  SolidColor,  // one colour, then depth
  DepthOnly,   // keeps what earlier cameras drew
};

class Camera final : public ComponentOf<Camera> {
 public:
  Projection projection = Projection::Perspective;
  float fieldOfView = 60.0f;      // vertical, degrees (perspective)
  float orthographicSize = 5.0f;  // half the view's height in world units (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  int depth = 0;        // cameras draw (and take taps) in order of depth
  bool isMain = false;  // the camera Main() answers first
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  // Gradient: from backgroundColor at the top of the screen to backgroundColorBottom at the bottom.
  ClearMode clearMode = ClearMode::SolidColor;
  Color backgroundColorBottom{0.19f, 0.30f, 0.47f, 1.0f};

  bool Orthographic() const { return projection == Projection::Orthographic; }
  void SetOrthographic(bool orthographic) {
    projection = orthographic ? Projection::Orthographic : Projection::Perspective;
  }
  // Sets cullingMask to the named layers of the engine's registry (unknown names are left out).
  void SetCullingMask(std::initializer_list<std::string_view> layerNames);
  bool Shows(int layer) const;

  // Screen size in pixels (from the engine) and its width / height.
  Vec2 ScreenSize() const;
  float Aspect() const;

  // The ray from the near plane through a screen point, pointing into the scene.
  Ray ScreenPointToRay(Vec2 screenPos) const;
  // A world point on screen: x, y in pixels and z = its distance in front of the camera along the view axis
  // (negative behind the camera, where x and y mean nothing).
  Vec3 WorldToScreenPoint(Vec3 world) const;

  // The active, enabled camera marked isMain, else the first active, enabled camera; null when none.
  static Camera* Main(const Scene& scene);
};

}  // namespace engine
