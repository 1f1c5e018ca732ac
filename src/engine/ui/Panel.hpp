#pragma once
// A UI panel: a plain rectangle (its node's RectTransform) with a background colour, used to group UI
// elements and to cover what lies behind it. While active it takes pointer presses over its area when
// raycastTarget is set (so a tutorial panel keeps taps from reaching the scene until it is closed).
#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

class Panel final : public ComponentOf<Panel> {
 public:
  Color color{1.0f, 1.0f, 1.0f, 0.4f};
  bool raycastTarget = true;
  // Edges that reach the canvas's edges reach the screen's instead: a dimmed backdrop then also covers the
  // bars beside a canvas fitted into a screen of another shape (and takes the taps there).
  bool coversScreen = false;
};

}  // namespace engine
