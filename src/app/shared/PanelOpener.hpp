#pragma once
// Opens one panel of the screens by itself, for pictures of the game (--open-panel): at the first frame the
// screens are up, or for the share panel once the game-over screen shows (on its still picture).
#include <string>

#include "engine/scene/Component.hpp"

namespace Marrowen {

class PanelOpener : public engine::ComponentOf<PanelOpener> {
 public:
  std::string panel;  // settings, store, reward, characters or share

 protected:
  void OnUpdate() override;

 private:
  bool opened_ = false;
};

}  // namespace Marrowen
