#pragma once
// The bridge between the board and the state machine: play starting deals the first board, and a failed
// board is announced as the player's death.
#include "engine/core/Event.hpp"
#include "engine/scene/Component.hpp"
#include "game/flow/GameState.hpp"
#include "game/flow/PlayerDeath.hpp"

namespace Marrowen {

class BoardSetting;

class PlayerController : public engine::ComponentOf<PlayerController> {
 public:
  // The state machine's event of the player's death (PlayerDeath::Announced), under the controller's name.
  static inline engine::Event<>& PlayerDied = PlayerDeath::Announced;

  engine::Handle<BoardSetting> boardSetting;

  void OnGameStateChanged(GameState newState, GameState oldState);
  void Die();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription gameStateChangedSubscription_;
  engine::Subscription boardFailSubscription_;
};

}  // namespace Marrowen
