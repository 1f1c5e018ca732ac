#pragma once
// A key that presses the button on its node: when one of its keys goes down and the button can be seen and
// pressed (active, interactable, and on top at its centre), the key taps the button's centre, so it takes
// the same path as a finger. Enter or Space on a screen's main button, Escape on a panel's close button.
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

class KeyShortcut final : public ComponentOf<KeyShortcut> {
 public:
  std::vector<Key> keys;

 protected:
  void OnUpdate() override;
};

}  // namespace engine
