/*
 * Drives the fill of a bar from two events: a board request fills it up, and a counted second sets
 * it to the share of time left.
 */
#include "game/board/CountDownTimeDisplayer.hpp"

#include "engine/ui/Image.hpp"
#include "game/board/BoardLevelHandler.hpp"
#include "game/board/CountDownTimer.hpp"
#include "game/board/MiscSetting.hpp"

namespace Marrowen {

void CountDownTimeDisplayer::OnCreate() {
  OnNextBoardRequestHandler =
      BoardLevelHandler::OnNextBoardRequest.Subscribe([this](const BoardLevel&) { ResetDisplay(); });
  secondPassedSubscription_ = miscSetting->CountDownTimer()->OnOneSecondPassed.Subscribe(
      [this](float passedTime, float totalTime) { UpdateTimeDisplay(passedTime, totalTime); });
}

void CountDownTimeDisplayer::OnDestroy() { OnNextBoardRequestHandler.Reset(); }

void CountDownTimeDisplayer::UpdateTimeDisplay(float passedTime, float totalTime) {
  // After 15 of 60 seconds the fill is 1 - 0.25 = 0.75; it reaches 0 when passedTime equals
  // totalTime.
  miscSetting->TimeSlider()->SetFillAmount(1.0f - passedTime / totalTime);
}

void CountDownTimeDisplayer::ResetDisplay() { miscSetting->TimeSlider()->SetFillAmount(1.0f); }

}  // namespace Marrowen
