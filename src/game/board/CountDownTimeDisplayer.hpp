#pragma once
// Shows the time left of the board as a bar that empties one step per counted second.
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class BoardSetting;
class MiscSetting;

class CountDownTimeDisplayer : public engine::ComponentOf<CountDownTimeDisplayer> {
 public:
  engine::Handle<BoardSetting> boardSetting;
  engine::Handle<MiscSetting> miscSetting;  // the timer and the bar

  // Bar fill = 1 - passedTime / totalTime (the bar shows a value below 0 as empty).
  virtual void UpdateTimeDisplay(float passedTime, float totalTime);
  // A full bar.
  virtual void ResetDisplay();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Subscription OnNextBoardRequestHandler;
  engine::Subscription secondPassedSubscription_;
};

}  // namespace Marrowen
