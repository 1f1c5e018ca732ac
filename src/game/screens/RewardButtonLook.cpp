/*
 * Compares the animator's current state with one name on every update and colours the image and
 * all labels below the node by the result.
 */
#include "game/screens/RewardButtonLook.hpp"

#include <vector>

#include "engine/ui/Animator.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"

namespace Marrowen {

void RewardButtonLook::OnUpdate() {
  const auto* animator = GetComponent<engine::Animator>();
  // A button without an animator counts as idle.
  const bool active = animator && animator->CurrentState() == activeState;
  if (auto* image = GetComponent<engine::Image>()) {
    image->color = active ? activeFace : idleFace;
    image->edgeColor = active ? activeEdge : idleEdge;
  }
  std::vector<engine::Label*> labels;
  GetNode().GetComponentsInChildren(labels);
  for (engine::Label* label : labels) label->color = active ? activeText : idleText;
}

}  // namespace Marrowen
