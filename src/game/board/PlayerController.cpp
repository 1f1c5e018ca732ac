/*
 * While enabled, it starts a new game when the state becomes Playing, and turns a board failure
 * into PlayerDied after handing over the reason.
 */
#include "game/board/PlayerController.hpp"

#include "game/board/BoardLevelHandler.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/flow/GameManager.hpp"

namespace Marrowen {

void PlayerController::OnEnable() {
  gameStateChangedSubscription_ = GameManager::GameStateChanged.Subscribe(
      [this](GameState newState, GameState oldState) { OnGameStateChanged(newState, oldState); });
  boardFailSubscription_ = boardSetting->BoardLevelHandler()->OnBoardFail.Subscribe([this] { Die(); });
}

// Both subscriptions last from enable to disable, so a disabled controller neither deals a board
// nor announces a death.
void PlayerController::OnDisable() {
  gameStateChangedSubscription_.Reset();
  boardFailSubscription_.Reset();
}

void PlayerController::OnGameStateChanged(GameState newState, GameState) {
  if (newState == GameState::Playing) boardSetting->BoardLevelHandler()->StartNewGame();
}

void PlayerController::Die() {
  // The reason travels beside the event, which carries none: the game manager keeps it for the screens.
  const BoardSetting* setting = boardSetting.Get();
  // A missing setting or handler costs only the reason; the death is still announced.
  const BoardLevelHandler* handler = setting ? setting->BoardLevelHandler().Get() : nullptr;
  GameManager* manager = GameManager::Instance();
  // Handed over before the event, so that its subscribers find the reason in place.
  if (manager && handler) manager->ReportEndReason(handler->FailReason());
  PlayerDied.Raise();
}

}  // namespace Marrowen
