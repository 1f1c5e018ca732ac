#pragma once
// A UI button: clicked when the pointer is pressed and then released over it (or over one of its UI
// children), while it is interactable. Its node needs a RectTransform. Presses on a button never reach the
// scene behind it. A clone of a button starts without subscribers.
#include "engine/core/Event.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

class Button final : public ComponentOf<Button> {
 public:
  bool interactable = true;
  bool raycastTarget = true;
  Event<> onClick;

  // Clicks the button as a release over it would (nothing when not interactable or not active).
  void Press();
};

}  // namespace engine
