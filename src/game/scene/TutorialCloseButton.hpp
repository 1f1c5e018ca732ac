#pragma once
// The tutorial panel's close control: a press on its button hides the panel.
#include "engine/core/Event.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class TutorialDisplayer;

class TutorialCloseButton : public engine::ComponentOf<TutorialCloseButton> {
 public:
  engine::Handle<TutorialDisplayer> tutorialDisplayer;

 protected:
  void OnEnable() override;
  void OnDisable() override { pressed_.Reset(); }

 private:
  engine::Subscription pressed_;
};

}  // namespace Marrowen
