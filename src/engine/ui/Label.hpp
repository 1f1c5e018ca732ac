#pragma once
// A UI text label: UTF-8 text drawn with the engine's font inside its node's RectTransform. Sizes are in
// the canvas's reference pixels, like every other UI length.
#include <string>

#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"
#include "engine/text/Font.hpp"

namespace engine {

class Label final : public ComponentOf<Label> {
 public:
  std::string text;
  float fontSize = 48;
  Color color{0.12f, 0.16f, 0.22f, 1.0f};
  TextAlign align = TextAlign::Center;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
  bool wrap = false;
  float lineSpacing = 1.0f;
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;  // reference pixels
};

}  // namespace engine
