#pragma once
// The single game screen: switches its panels between the start, in-game and game-over layouts as the game
// state changes, keeps the score, best score and coin labels current (polled every frame), runs the
// daily-reward button (countdown text, claim) and opens the settings, store, character-selection, reward and
// share panels. The scene's buttons call its operations (see ScreenButton).
//
// Layouts switch nodes on and off; a node a layout does not name keeps its state:
//
//   node                          Reset  Start         Game  GameOver      StartJIXU
//   header                        off    on            on    on            on
//   title                         off    on            off   off           on
//   JIXU                          -      off           off   on            off
//   score's node                  off    -             on    on            -
//   newBestScore                  off    -             -     new best?     -
//   playBtn                       off    on            off   off           on
//   restartBtn                    -      off           off   on            off
//   menuButtons                   off    on            off   on            on
//   dailyRewardBtn                off    first game    off   reward button -
//   countDownSlider               off    -             on    -             -
//   settingsUI                    off    off           -     off           off
//   characterSelectionUI,
//   storeUI, shareUI              off    -             -     -             -
//   shareBtn                      -      off           -     -             off
//   watchRewardedAdBtn            off    -             off   -             -
//   iapPurchaseBtn, removeAdsBtn,
//   restorePurchaseBtn            off    -             -     -             -
//
// "first game": the reward button (ShowDailyRewardBtn) only before the first game of a launch.
#include <string>
#include <string_view>

#include "engine/core/DateTime.hpp"
#include "engine/core/Event.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Label.hpp"
#include "game/flow/GameState.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen {

class ShareUIController;

class UIManager : public engine::ComponentOf<UIManager> {
 public:
  static constexpr float kGameOverLayoutDelay = 1.0f;
  static constexpr float kRestartDelay = 0.2f;
  static constexpr const char* kShowGameOverUI = "ShowGameOverUI";
  static constexpr const char* kActivateTrigger = "activate";
  static constexpr const char* kDeactivateTrigger = "deactivate";
  static constexpr const char* kNewScoreState = "NewScore";

  // Panels and groups.
  engine::Handle<engine::Node> mainCanvas, characterSelectionUI, header, JIXU, title, newBestScore, playBtn, restartBtn,
      menuButtons, dailyRewardBtn, rewardUI, settingsUI, soundOnBtn, soundOffBtn, musicOnBtn, musicOffBtn,
      countDownSlider, watchRewardedAdBtn, leaderboardBtn, achievementBtn, shareBtn, iapPurchaseBtn, removeAdsBtn,
      restorePurchaseBtn, storeUI, shareUI;
  // The motion setting's pair: full motion, less motion.
  engine::Handle<engine::Node> motionFullBtn, motionReducedBtn;
  // Labels.
  engine::Handle<engine::Label> score, bestScore, coinText, dailyRewardBtnText;

  // The share panel's controller: the picture is handed to it as the panel opens.
  engine::Handle<ShareUIController> shareUIController;

  // The daily-reward button's texts: claimable, and the countdown (hours, minutes, seconds as {0:00}…).
  LocalText dailyRewardReadyText{"领取每日奖励!", "Claim your daily gift!"};
  LocalText dailyRewardCountdownText{"每日奖励倒计时  {0:00}:{1:00}:{2:00}", "Next gift in  {0:00}:{1:00}:{2:00}"};

  // Looked up on start: the animators on the score label's node and on the daily-reward button.
  engine::Handle<engine::Animator> scoreAnimator;
  engine::Handle<engine::Animator> dailyRewardAnimator;

  // --- operations of the buttons
  void StartGame();
  void StartJIXUGame();
  void EndGame();
  void RestartGame();
  void ShowStartJIXUUI();
  void ShowSettingsUI();
  void HideSettingsUI();
  void ShowStoreUI();
  void HideStoreUI();
  void ShowCharacterSelectionScene();
  void CloseCharacterSelectionScene();
  void GrabDailyReward();
  void ShowRewardUI(int reward);
  void HideRewardUI();
  void ShowShareUI();
  void HideShareUI();
  void ToggleSound();
  void ToggleMusic();
  // Less motion (no camera shake, fewer particles, fades instead of slides), kept in kReducedMotionPreference.
  void ToggleMotion();
  static constexpr const char* kReducedMotionPreference = "ReducedMotion";
  void RateApp();
  void OpenFacebookPage();
  void OpenTwitterPage();
  void ButtonClickSound();
  // Not part of this game: they do nothing (their buttons stay hidden).
  void ShowLeaderboardUI() {}
  void ShowAchievementsUI() {}
  void WatchRewardedAd() {}
  void OnCompleteRewardedAdToEarnCoins() {}
  void ShowWatchForCoinsBtn() {}
  void PurchaseRemoveAds() {}
  void RestorePurchase() {}

  // --- layouts
  void Reset();
  void ShowStartUI();
  void ShowGameUI();
  void ShowGameOverUI();
  void ShowDailyRewardBtn();
  void UpdateMuteButtons();
  void UpdateMusicButtons();
  void UpdateMotionButtons();

  // --- event handlers
  void GameManager_GameStateChanged(GameState newState, GameState oldState);
  void OnScoreUpdated(int newScore);

  // The layout applied last: "Reset", "Start", "Game", "GameOver" or "StartJIXU" (empty before the first).
  std::string_view Layout() const { return layout_; }

  // The daily-reward button's text for this much time until the reward, in the game's language.
  std::string RewardButtonText(engine::TimeSpan timeUntilReward) const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // Opens a web link (http or https) with the platform; anything else is refused with a warning.
  void OpenWebLink(const std::string& link);

  engine::Subscription gameStateChanged_;
  engine::Subscription scoreUpdated_;
  const char* layout_ = "";
};

}  // namespace Marrowen
