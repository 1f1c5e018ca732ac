/*
 * A board request restarts a loop that counts one second per step and raises the tick event; when
 * the time is used up it ends the board.
 */
#include "game/board/CountDownTimer.hpp"

#include "game/board/BoardLevelHandler.hpp"
#include "game/board/BoardSetting.hpp"

namespace Marrowen {

void CountDownTimer::OnCreate() {
  passedTime = 0;
  nextBoardRequestSubscription_ = BoardLevelHandler::OnNextBoardRequest.Subscribe(
      [this](const BoardLevel& level) { OnNexBoardRequestHandler(level); });
  boardFailSubscription_ = boardSetting->BoardLevelHandler()->OnBoardFail.Subscribe([this] { StopAllTasks(); });
}

void CountDownTimer::OnDestroy() { nextBoardRequestSubscription_.Reset(); }

void CountDownTimer::OnNexBoardRequestHandler(const BoardLevel& boardLevel) {
  // Two running loops would both add to passedTime.
  if (runningTask.Running()) StopTask(runningTask);
  passedTime = 0;
  totalTime = boardLevel.TotalTime();
  runningTask = StartTask(StartCounting());
}

void CountDownTimer::UpdateNewCounterValues(float newTotalTime) {
  totalTime = newTotalTime;
  passedTime = 0;
}

engine::Task CountDownTimer::StartCounting() {
  while (totalTime > passedTime) {
    // Counted before the wait, so a totalTime of 3 ticks 1, 2, 3 and fails one second after the
    // last tick.
    passedTime += 1;
    OnOneSecondPassed.Raise(passedTime, totalTime);
    co_await engine::WaitForSeconds(1);
  }
  // Comes before the event, because PlayerController asks for the fail reason while handling it.
  boardSetting->BoardLevelHandler()->ReportFailure(GameEndReason::TimeRanOut);
  boardSetting->BoardLevelHandler()->OnBoardFail.Raise();
}

}  // namespace Marrowen
