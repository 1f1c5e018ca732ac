#pragma once
// The first screens of the game, until the full screens arrive: a start overlay with the title and a play
// button, the score during play, and a game-over overlay (one second after the end) with continue and
// restart. They follow the game state and call the state machine, as the real screens will.
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/flow/GameState.hpp"

namespace Marrowen {

class SimpleScreens : public engine::ComponentOf<SimpleScreens> {
 public:
  engine::Handle<engine::Node> startPanel;
  engine::Handle<engine::Node> gameOverPanel;
  engine::Handle<engine::Node> hud;
  engine::Handle<engine::Button> playButton;
  engine::Handle<engine::Button> restartButton;
  engine::Handle<engine::Button> continueButton;
  engine::Handle<engine::Label> scoreLabel;
  engine::Handle<engine::Label> finalScoreLabel;
  engine::Handle<engine::Label> bestScoreLabel;
  float gameOverDelay = 1.0f;

  void Play();
  void Continue();
  void Restart();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Show(GameState state);
  void ShowGameOver();

  engine::Subscription stateChanged_;
  engine::Subscription playPressed_, restartPressed_, continuePressed_;
};

}  // namespace Marrowen
