#pragma once
// The single game screen: switches its panels between the start, in-game and game-over layouts as the game
// state changes, keeps the score, best score and coin labels current (polled every frame), runs the
// daily-reward button (countdown text, claim) and opens the settings, store, character-selection, reward and
// share panels. The scene's buttons call its operations (see ScreenButton).
//
// The layouts are one table, kLayoutTable at the end of this file, applied by ApplyLayout.
#include <string>
#include <string_view>

#include "engine/core/DateTime.hpp"
#include "engine/core/Event.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Label.hpp"
#include "game/flow/GameState.hpp"
#include "game/records/PreferenceKeys.hpp"
#include "game/screens/ScreenLayouts.hpp"
#include "game/screens/Toast.hpp"
#include "game/texts/GameTexts.hpp"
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
  // The game-over card's score, best score and the line saying why the game ended (EndReasonText on it).
  engine::Handle<engine::Label> gameOverScore, gameOverBest, gameOverReason;
  // The screens' toast: short messages above the banner.
  engine::Handle<Toast> toast;
  // Where dailyRewardBtn stands (its y, reference pixels): on the start screen, and on the game-over layout
  // (the play button's place, below the menu, clear of the board).
  struct {
    float start = 0, gameOver = 0;
  } dailyRewardPlaces;
  // The caption of playBtn: "Play", or "Continue" on the continue-start layout.
  engine::Handle<engine::Label> playCaption;

  // The share panel's controller: the picture is handed to it as the panel opens.
  engine::Handle<ShareUIController> shareUIController;

  // The daily-reward button's texts: claimable, and the countdown (hours, minutes, seconds as {0:00}…).
  LocalText dailyRewardReadyText = Tr("gift.ready");
  LocalText dailyRewardCountdownText = Tr("gift.countdown");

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
  static constexpr const char* kReducedMotionPreference = PreferenceKeys::kReducedMotion;
  void RateApp();
  void OpenFacebookPage();
  void OpenTwitterPage();
  void ButtonClickSound();
  // Shows the texts table's entry `key` on the toast (for Toast::kSeconds; a newer message replaces it).
  void ShowToast(std::string_view key);
  void HideToast();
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
  // Switches the nodes as the table's column for `layout` says.
  void ApplyLayout(ScreenLayout layout);
  static const std::array<LayoutRow, 19> kLayoutTable;

  // The daily-reward button's text for this much time until the reward, in the game's language.
  std::string RewardButtonText(engine::TimeSpan timeUntilReward) const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // How the layout is drawn beyond the nodes' switches (see UIManager.cpp).
  void Present(ScreenLayout layout);
  // Opens a web link (http or https) with the platform; anything else is refused with a warning.
  void OpenWebLink(const std::string& link);

  engine::Subscription gameStateChanged_;
  engine::Subscription scoreUpdated_;
  const char* layout_ = "";
};

// The layouts: what each one does with each node.
//                                                         Reset  Start  Game  GameOver  StartJIXU
inline constexpr std::array<LayoutRow, 19> UIManager::kLayoutTable{{
    {"header", &UIManager::header, nullptr, {Switch::Off, Switch::On, Switch::On, Switch::On, Switch::On}},
    {"title", &UIManager::title, nullptr, {Switch::Off, Switch::On, Switch::Off, Switch::Off, Switch::On}},
    {"JIXU", &UIManager::JIXU, nullptr, {Switch::Keep, Switch::Off, Switch::Off, Switch::On, Switch::Off}},
    {"score", nullptr, &UIManager::score, {Switch::Off, Switch::Keep, Switch::On, Switch::On, Switch::Keep}},
    {"newBestScore",
     &UIManager::newBestScore,
     nullptr,
     {Switch::Off, Switch::Keep, Switch::Keep, Switch::NewBest, Switch::Keep}},
    {"playBtn", &UIManager::playBtn, nullptr, {Switch::Off, Switch::On, Switch::Off, Switch::Off, Switch::On}},
    {"restartBtn", &UIManager::restartBtn, nullptr, {Switch::Keep, Switch::Off, Switch::Off, Switch::On, Switch::Off}},
    {"menuButtons", &UIManager::menuButtons, nullptr, {Switch::Off, Switch::On, Switch::Off, Switch::On, Switch::On}},
    {"dailyRewardBtn",
     &UIManager::dailyRewardBtn,
     nullptr,
     {Switch::Off, Switch::GiftFirstGame, Switch::Off, Switch::Gift, Switch::Keep}},
    {"countDownSlider",
     &UIManager::countDownSlider,
     nullptr,
     {Switch::Off, Switch::Keep, Switch::On, Switch::Keep, Switch::Keep}},
    {"settingsUI", &UIManager::settingsUI, nullptr, {Switch::Off, Switch::Off, Switch::Keep, Switch::Off, Switch::Off}},
    {"characterSelectionUI",
     &UIManager::characterSelectionUI,
     nullptr,
     {Switch::Off, Switch::Keep, Switch::Keep, Switch::Keep, Switch::Keep}},
    {"storeUI", &UIManager::storeUI, nullptr, {Switch::Off, Switch::Keep, Switch::Keep, Switch::Keep, Switch::Keep}},
    {"shareUI", &UIManager::shareUI, nullptr, {Switch::Off, Switch::Keep, Switch::Keep, Switch::Keep, Switch::Keep}},
    {"shareBtn", &UIManager::shareBtn, nullptr, {Switch::Keep, Switch::Off, Switch::Keep, Switch::Keep, Switch::Off}},
    {"watchRewardedAdBtn",
     &UIManager::watchRewardedAdBtn,
     nullptr,
     {Switch::Off, Switch::Keep, Switch::Off, Switch::Keep, Switch::Keep}},
    {"iapPurchaseBtn",
     &UIManager::iapPurchaseBtn,
     nullptr,
     {Switch::Off, Switch::Keep, Switch::Keep, Switch::Keep, Switch::Keep}},
    {"removeAdsBtn",
     &UIManager::removeAdsBtn,
     nullptr,
     {Switch::Off, Switch::Keep, Switch::Keep, Switch::Keep, Switch::Keep}},
    {"restorePurchaseBtn",
     &UIManager::restorePurchaseBtn,
     nullptr,
     {Switch::Off, Switch::Keep, Switch::Keep, Switch::Keep, Switch::Keep}},
}};

}  // namespace Marrowen
