/*
 * Raises onClick on request, but only for an interactable, active, enabled button.
 */
#include "engine/ui/Button.hpp"

namespace engine {

void Button::Press() {
  if (interactable && IsActiveAndEnabled()) onClick.Raise();
}

}  // namespace engine
