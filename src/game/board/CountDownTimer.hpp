#pragma once
// The countdown of a board: whole seconds from the board request, one OnOneSecondPassed per second, and the
// level handler's OnBoardFail when the level's time is up. A failed board stops the count.
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Task.hpp"
#include "engine/scene/Component.hpp"
#include "game/data/BoardLevel.hpp"

namespace Marrowen {

class BoardSetting;

class CountDownTimer : public engine::ComponentOf<CountDownTimer> {
 public:
  engine::Handle<BoardSetting> boardSetting;
  // (passedTime, totalTime), at every counted second.
  engine::Event<float, float> OnOneSecondPassed;

  float TotalTime() const { return totalTime; }
  float PassedTime() const { return passedTime; }
  bool IsCounting() const { return runningTask.Running(); }

  // Restarts the count for the new board.
  void OnNexBoardRequestHandler(const BoardLevel& boardLevel);
  // Sets the time allowed and the time passed without touching a running count.
  void UpdateNewCounterValues(float newTotalTime);
  // The counting frame task: one second counted per step, the failure when the time is up.
  virtual engine::Task StartCounting();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

  float totalTime = 0;
  float passedTime = 0;

 private:
  engine::TaskHandle runningTask;
  engine::Subscription nextBoardRequestSubscription_;
  engine::Subscription boardFailSubscription_;
};

}  // namespace Marrowen
