#pragma once
// Scene-wide look: the ambient light and the contact shadows. The renderer reads the first active one in
// the scene; without one it uses these defaults with shadows off.
#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

class RenderSettings final : public ComponentOf<RenderSettings> {
 public:
  Color ambientSky = Color::White();
  Color ambientGround{0.79f, 0.84f, 0.89f, 1.0f};
  float ambientStrength = 0.45f;
  bool contactShadows = false;
  float shadowPlaneY = 0.0f;  // the height of the surface shadows fall on
  float shadowOpacity = 0.35f;
  float shadowSoftness = 0.35f;
  float shadowFadeHeight = 2.0f;
};

}  // namespace engine
