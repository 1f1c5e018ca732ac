/*
 * Shows a button as pressed by shifting and darkening its face. OnUpdate works out the state from
 * the pointer and the last click, and Apply changes the node only when that state flips.
 */
#include "game/screens/PressLook.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Marrowen {

void PressLook::OnEnable() {
  if (auto* button = GetComponent<engine::Button>()) {
    clicked_ = button->onClick.Subscribe([this] { clickedAt_ = GetEngine().GetTime().RealTime(); });
  }
}

void PressLook::OnDisable() {
  clicked_.Reset();
  Apply(false);
  clickedAt_ = -1;
}

void PressLook::OnUpdate() {
  const auto* button = GetComponent<engine::Button>();
  const bool held = button && button->interactable && GetEngine().GetInput().PressedButton() == button;
  const double now = GetEngine().GetTime().RealTime();
  // A click at 5.0 s shows until about 5.1 s; real time lets it end even while game time is
  // stopped.
  const bool justClicked = clickedAt_ >= 0 && now - clickedAt_ < kHoldAfterClick;
  Apply(held || justClicked);
}

void PressLook::Apply(bool pressed) {
  // Pressing twice would add the drop again and save the darkened colour as the resting one.
  if (pressed == applied_) return;
  auto* rect = GetComponent<engine::RectTransform>();
  auto* face = GetComponent<engine::Image>();
  if (pressed) {
    if (face) {
      restFace_ = face->color;
      restEdge_ = face->edgeHeight;
      face->color = {face->color.r * (1 - darken), face->color.g * (1 - darken), face->color.b * (1 - darken),
                     face->color.a};
      face->edgeHeight = std::max(0.0f, restEdge_ - drop);
    }
    if (rect) rect->anchoredPosition.y += drop;
  } else {
    if (face) {
      face->color = restFace_;
      face->edgeHeight = restEdge_;
    }
    // Subtracted, not restored from a saved position, so drop must stay unchanged during a press.
    if (rect) rect->anchoredPosition.y -= drop;
  }
  applied_ = pressed;
}

}  // namespace Marrowen
