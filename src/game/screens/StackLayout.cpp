/*
 * Walks the children in order with a running offset that grows by the size of each placed child
 * plus the spacing. Centring first measures the whole run, skipping the same children as the
 * placing pass.
 */
#include "game/screens/StackLayout.hpp"

#include "engine/ui/RectTransform.hpp"

namespace Marrowen {

void StackLayout::Arrange() {
  const bool vertical = direction == Direction::Vertical;
  float at = padding;
  if (centred) {
    float run = 0;
    int count = 0;
    for (const auto& child : GetNode().Children()) {
      if (child->IsDestroyed() || !child->ActiveSelf()) continue;
      if (const auto* rect = child->GetComponent<engine::RectTransform>()) {
        run += vertical ? rect->sizeDelta.y : rect->sizeDelta.x;
        ++count;
      }
    }
    // Gaps lie between elements only: three of 100 with spacing 24 make 300 + 48 = 348.
    run += spacing * static_cast<float>(count > 0 ? count - 1 : 0);
    const auto* own = GetComponent<engine::RectTransform>();
    const engine::Vec2 size = own ? own->Size() : engine::Vec2{};
    // In a node 500 long a run of 348 starts at 76. A run longer than the node gets a negative
    // start and overhangs both ends equally; padding plays no part.
    at = ((vertical ? size.y : size.x) - run) * 0.5f;
  }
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
