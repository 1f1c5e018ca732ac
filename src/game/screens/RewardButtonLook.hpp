#pragma once
// The daily-reward button's colours follow its animator: the gold look while the "activate" state plays (a
// reward waits), the quiet look otherwise (the countdown runs).
#include <string>

#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class RewardButtonLook : public engine::ComponentOf<RewardButtonLook> {
 public:
  std::string activeState = "Active";
  engine::Color activeFace, activeEdge, activeText;
  engine::Color idleFace, idleEdge, idleText;

 protected:
  void OnUpdate() override;
};

}  // namespace Marrowen
