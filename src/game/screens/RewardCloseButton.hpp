#pragma once
// The reward panel's collect button shows only once the presentation has ended: closing would be ignored
// until then. Sits on the panel and switches the button every frame.
#include "engine/scene/Component.hpp"

namespace Marrowen {

class RewardUIController;

class RewardCloseButton : public engine::ComponentOf<RewardCloseButton> {
 public:
  engine::Handle<RewardUIController> controller;
  engine::Handle<engine::Node> button;

 protected:
  void OnUpdate() override;
};

}  // namespace Marrowen
