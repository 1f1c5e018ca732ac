/*
 * Listens to the click of the Button on its own node while enabled; a press does nothing once the
 * displayer is gone.
 */
#include "game/scene/TutorialCloseButton.hpp"

#include "engine/ui/Button.hpp"
#include "game/board/TutorialDisplayer.hpp"

namespace Marrowen {

void TutorialCloseButton::OnEnable() {
  if (auto* button = GetComponent<engine::Button>()) {
    pressed_ = button->onClick.Subscribe([this] {
      if (auto* displayer = tutorialDisplayer.Get()) displayer->HideTutorialPanel();
    });
  }
}

}  // namespace Marrowen
