#pragma once
// Wires the Button on its node to an operation of the screens: a press plays the click and then calls the
// operation on the UIManager (nothing once that is gone). Clones keep the wiring but not the subscription.
#include "engine/core/Event.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class UIManager;

class ScreenButton : public engine::ComponentOf<ScreenButton> {
 public:
  using Operation = void (UIManager::*)();

  engine::Handle<UIManager> screens;
  Operation operation = nullptr;
  bool clickSound = true;

 protected:
  void OnEnable() override;
  void OnDisable() override { pressed_.Reset(); }

 private:
  void Pressed();

  engine::Subscription pressed_;
};

}  // namespace Marrowen
