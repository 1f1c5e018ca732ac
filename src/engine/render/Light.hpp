#pragma once
// A light for the renderer: directional (along the node's forward axis) or a point light at the node.
// The renderer lights the scene with the first active directional light.
#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

enum class LightKind { Directional, Point };

class Light final : public ComponentOf<Light> {
 public:
  LightKind kind = LightKind::Directional;
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;  // point lights only
};

}  // namespace engine
