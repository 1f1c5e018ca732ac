#pragma once
// An icon and a caption side by side, centred together on their parent whatever the caption's length in the
// game's language: the caption is measured with the engine's font whenever its text changes, and the icon
// goes `gap` reference pixels to its left. Without a font nothing moves.
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Marrowen {

class IconCaption : public engine::ComponentOf<IconCaption> {
 public:
  engine::Handle<engine::RectTransform> icon;
  engine::Handle<engine::Label> caption;
  float gap = 24;

  // Places the two now.
  void Arrange();

 protected:
  void OnStart() override { Arrange(); }
  void OnUpdate() override { Arrange(); }

 private:
  std::string measured_;
  float measuredSize_ = 0;
  float width_ = 0;
};

// The width of a line of text at `size` with the engine's font (0 without a font).
float TextWidth(const engine::Engine& engine, const std::string& text, float size);

}  // namespace Marrowen
