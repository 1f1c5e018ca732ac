/*
 * Shows the start panel, the HUD or the game-over panel to match the game's state, and turns
 * button presses into calls on GameManager. Each state change goes through Show, which hides the
 * game-over panel and, on GameOver, schedules ShowGameOver after gameOverDelay; until then the HUD
 * stays up. Button presses are ignored unless the game is in the state they belong to.
 */
#include "game/scene/SimpleScreens.hpp"

#include <string>

#include "game/flow/GameManager.hpp"
#include "game/progress/ScoreManager.hpp"

namespace Marrowen {

namespace {

void SetActive(const engine::Handle<engine::Node>& node, bool active) {
  if (engine::Node* n = node.Get()) n->SetActive(active);
}

}  // namespace

void SimpleScreens::OnCreate() {
  // Show schedules and cancels the method by this name, so the strings must match.
  RegisterInvokable("ShowGameOver", [this] { ShowGameOver(); });
}

void SimpleScreens::OnEnable() {
  stateChanged_ = GameManager::GameStateChanged.Subscribe([this](GameState state, GameState) { Show(state); });
  if (engine::Button* button = playButton.Get()) playPressed_ = button->onClick.Subscribe([this] { Play(); });
  if (engine::Button* button = restartButton.Get()) restartPressed_ = button->onClick.Subscribe([this] { Restart(); });
  if (engine::Button* button = continueButton.Get()) {
    continuePressed_ = button->onClick.Subscribe([this] { Continue(); });
  }
  // The event reports only later changes, so the current state is shown once here; without a
  // manager that is Prepare.
  const GameManager* manager = GameManager::Instance();
  Show(manager ? manager->GetGameState() : GameState::Prepare);
}

void SimpleScreens::OnDisable() {
  stateChanged_.Reset();
  playPressed_.Reset();
  restartPressed_.Reset();
  continuePressed_.Reset();
}

void SimpleScreens::Show(GameState state) {
  // Drops a game-over panel still waiting from an earlier state, which would otherwise open over a
  // new game.
  CancelInvoke("ShowGameOver");
  // A restart also passes through Prepare, and isRestart keeps the start panel hidden then.
  SetActive(startPanel, state == GameState::Prepare && !GameManager::isRestart);
  SetActive(hud, state == GameState::Playing || state == GameState::GameOver);
  SetActive(gameOverPanel, false);
  if (state == GameState::GameOver) Invoke("ShowGameOver", gameOverDelay);
}

void SimpleScreens::ShowGameOver() {
  const ScoreManager* score = ScoreManager::Instance();
  if (engine::Label* label = finalScoreLabel.Get(); label && score) label->text = std::to_string(score->Score());
  if (engine::Label* label = bestScoreLabel.Get(); label && score) {
    label->text = "Best " + std::to_string(score->HighScore());
  }
  SetActive(hud, false);
  SetActive(gameOverPanel, true);
}

void SimpleScreens::OnUpdate() {
  const ScoreManager* score = ScoreManager::Instance();
  if (engine::Label* label = scoreLabel.Get(); label && score) label->text = std::to_string(score->Score());
}

void SimpleScreens::Play() {
  if (GameManager* manager = GameManager::Instance(); manager && manager->GetGameState() == GameState::Prepare) {
    manager->StartGame();
  }
}

void SimpleScreens::Continue() {
  if (GameManager* manager = GameManager::Instance(); manager && manager->GetGameState() == GameState::GameOver) {
    manager->StartJIXUGame();
  }
}

void SimpleScreens::Restart() {
  if (GameManager* manager = GameManager::Instance(); manager && manager->GetGameState() == GameState::GameOver) {
    SetActive(gameOverPanel, false);
    manager->RestartGame(0.2f);
  }
}

}  // namespace Marrowen
