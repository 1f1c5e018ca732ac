#pragma once
// Plays a state of the Animator on its node each time the node is switched on: a panel pops in as it opens,
// a burst of confetti flies as the celebration shows.
#include <string>

#include "engine/scene/Component.hpp"

namespace Marrowen {

class PlayOnEnable : public engine::ComponentOf<PlayOnEnable> {
 public:
  std::string state;

 protected:
  void OnEnable() override;
};

}  // namespace Marrowen
