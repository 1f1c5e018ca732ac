/*
 * Stops game time through the engine's time scale and shows the pause panel, with paused_ keeping
 * repeated calls harmless. Button clicks, the suspend event and game state changes are subscribed
 * while enabled and lead to Pause, Resume or a screen change. LetTimeRun restores the scale for
 * both Resume and OnDestroy.
 */
#include "game/screens/PauseController.hpp"

#include "engine/runtime/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "game/flow/GameManager.hpp"
#include "game/screens/UIManager.hpp"

namespace Marrowen {

namespace {

// An unset handle yields an empty Subscription, so a button may be absent.
engine::Subscription OnClick(engine::Handle<engine::Button>& button, std::function<void()> call) {
  if (engine::Button* target = button.Get()) return target->onClick.Subscribe(std::move(call));
  return {};
}

}  // namespace

bool PauseController::InPlay() const {
  const GameManager* manager = GameManager::Instance();
  const UIManager* ui = screens.Get();
  return manager && manager->GetGameState() == GameState::Playing && ui && ui->Layout() == "Game";
}

bool PauseController::Pause() {
  // A suspend during a pause must stop here: further down it would read a scale of 0 and replace a
  // saved 0.5 with 1.
  if (paused_) return true;
  if (!InPlay()) return false;
  paused_ = true;
  engine::Time& time = GetEngine().GetTime();
  // A scale already at 0 is saved as 1, or resuming would leave time stopped.
  scaleBefore_ = time.TimeScale() > 0 ? time.TimeScale() : 1.0f;
  time.SetTimeScale(0);
  if (engine::Node* panel = pausePanel.Get()) panel->SetActive(true);
  return true;
}

void PauseController::LetTimeRun() {
  // Without a pause to end, scaleBefore_ may be out of date and must not overwrite the current
  // scale.
  if (!paused_) return;
  paused_ = false;
  GetEngine().GetTime().SetTimeScale(scaleBefore_);
}

// The panel and card are hidden even when nothing was paused, as the card can also be opened from
// the settings.
void PauseController::Resume() {
  LetTimeRun();
  if (engine::Node* panel = pausePanel.Get()) panel->SetActive(false);
  if (engine::Node* card = howToPlay.Get()) card->SetActive(false);
}

void PauseController::Restart() {
  Resume();
  if (UIManager* ui = screens.Get()) ui->RestartGame();
}

void PauseController::OpenSettings() {
  if (UIManager* ui = screens.Get()) ui->ShowSettingsUI();
}

void PauseController::OpenHowToPlay() {
  if (engine::Node* card = howToPlay.Get()) card->SetActive(true);
}

void PauseController::OnEnable() {
  suspended_ = GetEngine().OnSuspend.Subscribe([this] { Pause(); });
  // A game that leaves play while paused (ended from elsewhere) takes its time back.
  stateChanged_ = GameManager::GameStateChanged.Subscribe([this](GameState state, GameState) {
    if (state != GameState::Playing) Resume();
  });
  // pauseButton holds a node, which OnUpdate switches on and off, so its Button is looked up here.
  engine::Handle<engine::Button> pause(pauseButton ? pauseButton->GetComponent<engine::Button>() : nullptr);
  pauseClicked_ = OnClick(pause, [this] { Pause(); });
  resumeClicked_ = OnClick(resumeButton, [this] { Resume(); });
  restartClicked_ = OnClick(restartButton, [this] { Restart(); });
  settingsClicked_ = OnClick(settingsButton, [this] { OpenSettings(); });
  howToPlayClicked_ = OnClick(howToPlayButton, [this] { OpenHowToPlay(); });
  settingsHowToPlayClicked_ = OnClick(settingsHowToPlayButton, [this] { OpenHowToPlay(); });
}

void PauseController::OnDisable() {
  for (engine::Subscription* subscription :
       {&suspended_, &stateChanged_, &pauseClicked_, &resumeClicked_, &restartClicked_, &settingsClicked_,
        &howToPlayClicked_, &settingsHowToPlayClicked_}) {
    subscription->Reset();
  }
}

// A scene that goes while paused (a reload) must not leave game time standing still for the next one.
void PauseController::OnDestroy() { LetTimeRun(); }

void PauseController::OnUpdate() {
  if (engine::Node* button = pauseButton.Get()) {
    const bool show = InPlay() && !paused_;
    if (button->ActiveSelf() != show) button->SetActive(show);
  }
}

}  // namespace Marrowen
