#pragma once
// Shows the first-play tutorial panel once per installation: the first creation stores a mark in the
// preference store, and every later one hides the panel.
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class MiscSetting;

class TutorialDisplayer : public engine::ComponentOf<TutorialDisplayer> {
 public:
  // Stored under MiscSetting's first-play key; only the key's presence matters.
  static constexpr const char* kShownMark = "Orbul";

  engine::Handle<MiscSetting> miscSetting;

  void ShowTutorialPanel();
  // The panel's close control calls this.
  void HideTutorialPanel();

 protected:
  void OnCreate() override;
};

}  // namespace Marrowen
