#pragma once
// A UI image: a sprite (by resource name) tinted by a colour, drawn in its node's RectTransform. A filled
// image shows only the part given by its fill amount, from 0 (nothing) to 1 (all): horizontally from its
// left edge, vertically from its bottom edge, or radially clockwise from the top.
#include <string>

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

  float FillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; a value that is not a number reads as 0.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
