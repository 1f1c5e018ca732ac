/*
 * Measures a caption and places it and its icon as one centred group. Arrange runs on start and on
 * every update, yet lays the text out again only when the text or its size has changed; the
 * positions are written each time from the stored width.
 */
#include "game/screens/IconCaption.hpp"

#include <algorithm>

#include "engine/runtime/Engine.hpp"
#include "engine/text/Font.hpp"

namespace Marrowen {

float TextWidth(const engine::Engine& engine, const std::string& text, float size) {
  const auto& font = engine.GetFont();
  if (!font || text.empty()) return 0;
  engine::TextLayoutOptions options;
  options.size = size;
  // The bounds start crossed, so a text that places no glyph ends with a width of 0.
  float left = 1e9f, right = -1e9f;
  for (const engine::PlacedGlyph& glyph : engine::LayoutText(*font, text, 0, 0, 1e6f, size * 2, options)) {
    left = std::min(left, glyph.x);
    right = std::max(right, glyph.x + glyph.width);
  }
  return right > left ? right - left : 0;
}

void IconCaption::Arrange() {
  engine::RectTransform* iconRect = icon.Get();
  engine::Label* label = caption.Get();
  auto* captionRect = label ? label->GetComponent<engine::RectTransform>() : nullptr;
  if (!iconRect || !captionRect) return;
  if (label->text != measured_ || label->fontSize != measuredSize_) {
    measured_ = label->text;
    measuredSize_ = label->fontSize;
    width_ = TextWidth(GetEngine(), measured_, measuredSize_);
  }
  if (width_ <= 0) return;
  const float iconWidth = iconRect->sizeDelta.x;
  const float total = iconWidth + gap + width_;
  // An icon of 40, a gap of 24 and a text of 136 make 200: the icon's centre goes to -80, the
  // caption's to 32, and the text begins at -36, 24 past the icon.
  iconRect->anchoredPosition.x = -total * 0.5f + iconWidth * 0.5f;
  // The caption's box centred on the text's own place, wide enough for it.
  captionRect->anchoredPosition.x = total * 0.5f - width_ * 0.5f;
  captionRect->sizeDelta.x = width_ + 8;
  label->align = engine::TextAlign::Center;
}

}  // namespace Marrowen
