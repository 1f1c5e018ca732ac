#pragma once
// Shows a share control only while sharing is possible: hidden when the screenshot sharer has sharing
// switched off (opening the share panel would do nothing then). Sits on an ancestor of the control, which it
// switches every frame.
#include "engine/scene/Component.hpp"

namespace Marrowen {

class SharingOnly : public engine::ComponentOf<SharingOnly> {
 public:
  engine::Handle<engine::Node> control;

 protected:
  void OnEnable() override { OnUpdate(); }
  void OnUpdate() override;
};

}  // namespace Marrowen
