#include "game/screens/StackLayout.hpp"

#include "engine/ui/RectTransform.hpp"

namespace Marrowen {

void StackLayout::Arrange() {
  float at = padding;
  const bool vertical = direction == Direction::Vertical;
  for (const auto& child : GetNode().Children()) {
    if (child->IsDestroyed() || !child->ActiveSelf()) continue;
    auto* rect = child->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    // Anchored at the start edge, pivot at its start: the element begins `at` along the stack.
    if (vertical) {
      rect->anchorMin.y = rect->anchorMax.y = 0.0f;
      rect->pivot.y = 0.0f;
      rect->anchoredPosition.y = at;
      at += rect->sizeDelta.y + spacing;
    } else {
      rect->anchorMin.x = rect->anchorMax.x = 0.0f;
      rect->pivot.x = 0.0f;
      rect->anchoredPosition.x = at;
      at += rect->sizeDelta.x + spacing;
    }
  }
}

}  // namespace Marrowen
