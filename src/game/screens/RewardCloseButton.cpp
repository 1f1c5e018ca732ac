/*
 * Copies the controller's isRewarding, inverted, to the button's active state; without a
 * controller the button stays on.
 */
#include "game/screens/RewardCloseButton.hpp"

#include "game/screens/RewardUIController.hpp"

namespace Marrowen {

void RewardCloseButton::OnUpdate() {
  const RewardUIController* presentation = controller.Get();
  if (engine::Node* node = button.Get()) node->SetActive(!presentation || !presentation->isRewarding);
}

}  // namespace Marrowen
