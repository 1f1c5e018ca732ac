#pragma once
// A UI image: a sprite (a texture of Engine::Textures by name) tinted by a colour, drawn in its node's
// RectTransform as a rectangle with rounded corners. A filled image shows only the part given by its fill
// amount, from 0 (nothing) to 1 (all): horizontally from its left edge, vertically from its bottom edge, or
// radially clockwise from the top. Lengths are in the canvas's reference pixels.
//
// Under the image two optional layers give it depth: a lower edge (the image's shape in edgeColor, moved
// down by edgeHeight, as a button's darker side) and a soft drop shadow (its shape in shadowColor, moved by
// shadowOffset and blurred by shadowSoftness). A layer whose colour is clear is not drawn.
#include <string>

#include "engine/core/Vector.hpp"
#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public ComponentOf<Image> {
 public:
  std::string sprite;
  Color color = Color::White();
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool raycastTarget = true;  // takes pointer presses (and so hides the scene behind it from taps)
  float cornerRadius = 0;
  Color edgeColor = Color::Clear();
  float edgeHeight = 0;
  Color shadowColor = Color::Clear();
  float shadowSoftness = 0;
  Vec2 shadowOffset{};  // y grows downwards

  float FillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; a value that is not a number reads as 0.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
