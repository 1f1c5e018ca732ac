/*
 * Drains an image's fill from full to empty over a level's total time and recolours it as it
 * shrinks. A board request restarts the countdown, updates follow it, and game over freezes it at
 * its last value.
 */
#include "game/look/TimeBarLook.hpp"

#include <algorithm>

#include "engine/runtime/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "game/board/BoardLevelHandler.hpp"
#include "game/flow/GameManager.hpp"

namespace Marrowen {

// Both limits are inclusive, and late is tested first, so it wins where both hold.
engine::Color TimeBarLook::ColourFor(float fill) const {
  if (fill <= kLateFrom) return late;
  if (fill <= kHurryFrom) return hurry;
  return plenty;
}

void TimeBarLook::OnCreate() {
  // Subscribed for the node's whole life: the layouts hide the bar between games, and a board may be
  // requested while it is hidden.
  boardRequested_ = BoardLevelHandler::OnNextBoardRequest.Subscribe([this](const BoardLevel& level) {
    requestedAt_ = GetEngine().GetTime().GameTime();
    totalTime_ = level.TotalTime();
    running_ = true;
    Follow();
  });
  stateChanged_ = GameManager::GameStateChanged.Subscribe([this](GameState newState, GameState) {
    if (newState != GameState::GameOver || !running_) return;
    // Draws the value at the moment of game over before updates stop following.
    Follow();
    running_ = false;
  });
  Apply();
}

void TimeBarLook::OnDestroy() {
  boardRequested_.Reset();
  stateChanged_.Reset();
}

void TimeBarLook::OnUpdate() {
  if (running_) Follow();
}

// With 60 s in total, 15 s passed gives 0.75. A total of zero or less reads as empty, which also
// avoids the division.
float TimeBarLook::ValueNow() const {
  if (totalTime_ <= 0) return 0.0f;
  const double passed = GetEngine().GetTime().GameTime() - requestedAt_;
  return std::clamp(1.0f - static_cast<float>(passed / totalTime_), 0.0f, 1.0f);
}

void TimeBarLook::Follow() {
  drawn_ = ValueNow();
  Apply();
}

void TimeBarLook::Apply() {
  if (auto* image = GetComponent<engine::Image>()) {
    image->SetFillAmount(drawn_);
    image->color = ColourFor(drawn_);
  }
}

}  // namespace Marrowen
