#pragma once
// A UI panel: a plain rectangle (its node's RectTransform) with a background colour, used to group UI
// elements and to cover what lies behind it. While active it takes pointer presses over its area when
// raycastTarget is set (so a tutorial panel keeps taps from reaching the scene until it is closed). An opaque
// panel over the whole screen hides the cameras' views: while it shows, they are not drawn at all.
#include <optional>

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
  // Set: a vertical gradient from color at the top to this colour at the bottom. A gradient over the whole
  // screen is a background, drawn without a pipeline of its own.
  std::optional<Color> bottomColor;
};

}  // namespace engine
