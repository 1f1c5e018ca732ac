/*
 * Drops its click subscription on disable and renews it on enable; a press with no live target or
 * no operation does nothing, click sound included.
 */
#include "game/screens/ScreenButton.hpp"

#include "engine/ui/Button.hpp"
#include "game/screens/UIManager.hpp"

namespace Marrowen {

void ScreenButton::OnEnable() {
  if (auto* button = GetComponent<engine::Button>()) pressed_ = button->onClick.Subscribe([this] { Pressed(); });
}

void ScreenButton::Pressed() {
  UIManager* target = screens.Get();
  if (!target || !operation) return;
  if (clickSound) target->ButtonClickSound();
  (target->*operation)();
}

}  // namespace Marrowen
