/*
 * Decides on creation whether the tutorial panel shows, by the presence of the key that
 * MiscSetting names. The mark is written as soon as the panel is shown, without waiting for it to
 * be closed.
 */
#include "game/board/TutorialDisplayer.hpp"

#include "engine/runtime/Engine.hpp"
#include "game/board/MiscSetting.hpp"

namespace Marrowen {

void TutorialDisplayer::OnCreate() {
  engine::PreferenceStore& prefs = GetEngine().Prefs();
  const std::string& key = miscSetting->FirstTimePlayKey();
  if (prefs.HasKey(key)) {
    HideTutorialPanel();
  } else {
    ShowTutorialPanel();
    prefs.SetString(key, kShownMark);
  }
}

void TutorialDisplayer::ShowTutorialPanel() { miscSetting->TutorialPanel()->SetActive(true); }

void TutorialDisplayer::HideTutorialPanel() { miscSetting->TutorialPanel()->SetActive(false); }

}  // namespace Marrowen
