#pragma once
// Pause: the HUD's pause button, Esc or P during play, and the app leaving the player's sight (a lost focus,
// a hidden page, a lost drawing context) stop game time and open the pause panel: resume, restart, settings
// and how to play. The game state stays Playing; only game time stands still (the engine's time scale is 0),
// so the board, its clock and every game-time task wait where they are. Resume lets time run again; restart
// lets it run and then asks for the delayed restart of the game-over screen's restart button.
//
// The pause button shows only in the in-game layout while a game is playing. While paused, the panel lies over
// the board (so no tap or key reaches it); the settings and how-to-play cards open over the panel and close
// back onto it.
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Marrowen {

class UIManager;

class PauseController : public engine::ComponentOf<PauseController> {
 public:
  engine::Handle<UIManager> screens;
  engine::Handle<engine::Node> pausePanel;   // the panel: dim backdrop and card
  engine::Handle<engine::Node> pauseButton;  // in the HUD
  engine::Handle<engine::Node> howToPlay;    // the how-to-play card
  engine::Handle<engine::Button> resumeButton, restartButton, settingsButton, howToPlayButton;
  engine::Handle<engine::Button> settingsHowToPlayButton;  // the settings card's way to the how-to-play card

  bool Paused() const { return paused_; }
  // Stops game time and opens the panel, while a game is in play (else nothing); true when paused after it.
  bool Pause();
  void Resume();
  void Restart();
  void OpenSettings();
  void OpenHowToPlay();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  bool InPlay() const;
  void LetTimeRun();

  bool paused_ = false;
  float scaleBefore_ = 1;
  engine::Subscription suspended_, stateChanged_, pauseClicked_, resumeClicked_, restartClicked_, settingsClicked_,
      howToPlayClicked_, settingsHowToPlayClicked_;
};

}  // namespace Marrowen
