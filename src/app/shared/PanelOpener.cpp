/*
 * Tries again on each update until it can act, then sets opened_ so that the panel is asked for
 * once. While no UIManager is found, or for "share" while the JIXU node is absent or inactive, it
 * returns early and leaves opened_ false.
 */
#include "PanelOpener.hpp"

#include "engine/scene/Scene.hpp"
#include "game/screens/UIManager.hpp"
#include "game/share/ShareUIController.hpp"

namespace Marrowen {

void PanelOpener::OnUpdate() {
  if (opened_) return;
  UIManager* screens = GetNode().GetScene()->FindComponent<UIManager>();
  if (!screens) return;
  if (panel == "share") {
    const engine::Node* continuePanel = screens->JIXU.Get();
    if (!continuePanel || !continuePanel->ActiveInHierarchy()) return;
    screens->ShowShareUI();
    // On its still picture rather than on the (never available) animated clip.
    if (ShareUIController* share = screens->shareUIController.Get(); share && share->ImageType == ImageFormat::GIF) {
      share->SwitchFormat();
    }
  } else if (panel == "settings") {
    screens->ShowSettingsUI();
  } else if (panel == "store") {
    screens->ShowStoreUI();
  } else if (panel == "reward") {
    screens->GrabDailyReward();
  } else if (panel == "characters") {
    screens->ShowCharacterSelectionScene();
  }
  // A name that matches no branch also lands here, so it opens nothing and is not tried again.
  opened_ = true;
}

}  // namespace Marrowen
