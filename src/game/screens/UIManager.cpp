#include "game/screens/UIManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/flow/GameManager.hpp"
#include "game/progress/CoinManager.hpp"
#include "game/progress/DailyRewardController.hpp"
#include "game/progress/DailyRewardRules.hpp"
#include "game/progress/ScoreManager.hpp"
#include "game/screens/AppInfo.hpp"
#include "game/screens/CountdownText.hpp"
#include "game/screens/RewardUIController.hpp"
#include "game/share/ScreenshotSharer.hpp"
#include "game/share/ShareUIController.hpp"
#include "game/sound/SoundManager.hpp"

namespace Marrowen {

namespace {

void SetActive(const engine::Handle<engine::Node>& node, bool active) {
  if (engine::Node* n = node.Get()) n->SetActive(active);
}

void SetText(const engine::Handle<engine::Label>& label, std::string text) {
  if (engine::Label* l = label.Get()) l->text = std::move(text);
}

engine::Handle<engine::Node> NodeOf(const engine::Handle<engine::Label>& label) {
  engine::Label* l = label.Get();
  return l ? engine::Handle<engine::Node>(&l->GetNode()) : engine::Handle<engine::Node>();
}

engine::Animator* AnimatorOn(const engine::Handle<engine::Node>& node) {
  engine::Node* n = node.Get();
  return n ? n->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

// --- lifecycle

void UIManager::OnCreate() {
  RegisterInvokable(kShowGameOverUI, [this] { ShowGameOverUI(); });
}

void UIManager::OnEnable() {
  gameStateChanged_ = GameManager::GameStateChanged.Subscribe(
      [this](GameState newState, GameState oldState) { GameManager_GameStateChanged(newState, oldState); });
  scoreUpdated_ = ScoreManager::ScoreUpdated.Subscribe([this](std::int32_t newScore) { OnScoreUpdated(newScore); });
}

void UIManager::OnDisable() {
  gameStateChanged_.Reset();
  scoreUpdated_.Reset();
}

void UIManager::OnStart() {
  scoreAnimator = AnimatorOn(NodeOf(score));
  dailyRewardAnimator = AnimatorOn(dailyRewardBtn);
  GetEngine().SetPlayerReducedMotion(GetEngine().Prefs().GetInt(kReducedMotionPreference, 0) != 0);
  Reset();
  ShowStartUI();
}

void UIManager::OnUpdate() {
  if (const ScoreManager* scores = ScoreManager::Instance()) {
    SetText(score, std::to_string(scores->Score()));
    SetText(bestScore, std::to_string(scores->HighScore()));
  }
  if (const CoinManager* coins = CoinManager::Instance()) SetText(coinText, std::to_string(coins->Coins()));

  const DailyRewardController* reward = DailyRewardController::Instance();
  const engine::Node* rewardButton = dailyRewardBtn.Get();
  if (reward && !reward->disable && rewardButton && rewardButton->ActiveInHierarchy()) {
    // One reading of the time left decides both the text and the trigger.
    const engine::TimeSpan left = reward->TimeUntilReward();
    const bool ready = DailyRewardRules::IsClaimable(left);
    SetText(dailyRewardBtnText, RewardButtonText(left));
    if (engine::Animator* animator = dailyRewardAnimator.Get()) {
      animator->SetTrigger(ready ? kActivateTrigger : kDeactivateTrigger);
    }
  }

  if (const engine::Node* settings = settingsUI.Get(); settings && settings->ActiveSelf()) {
    UpdateMuteButtons();
    UpdateMusicButtons();
    UpdateMotionButtons();
  }
}

std::string UIManager::RewardButtonText(engine::TimeSpan timeUntilReward) const {
  if (DailyRewardRules::IsClaimable(timeUntilReward)) return dailyRewardReadyText.Now();
  return FillNumberFields(dailyRewardCountdownText.Now(), ClockComponents(timeUntilReward));
}

// --- layouts

void UIManager::Reset() {
  layout_ = "Reset";
  SetActive(header, false);
  SetActive(title, false);
  SetActive(NodeOf(score), false);
  SetActive(newBestScore, false);
  SetActive(playBtn, false);
  SetActive(menuButtons, false);
  SetActive(dailyRewardBtn, false);
  SetActive(countDownSlider, false);
  SetActive(settingsUI, false);
  SetActive(characterSelectionUI, false);
  SetActive(storeUI, false);
  SetActive(shareUI, false);
  SetActive(watchRewardedAdBtn, false);
  SetActive(iapPurchaseBtn, false);
  SetActive(removeAdsBtn, false);
  SetActive(restorePurchaseBtn, false);
}

void UIManager::ShowStartUI() {
  layout_ = "Start";
  SetActive(header, true);
  SetActive(title, true);
  SetActive(JIXU, false);
  SetActive(playBtn, true);
  SetActive(restartBtn, false);
  SetActive(menuButtons, true);
  if (GameManager::GameCount() == 0) ShowDailyRewardBtn();
  SetActive(settingsUI, false);
  SetActive(shareBtn, false);
}

void UIManager::ShowGameUI() {
  layout_ = "Game";
  SetActive(header, true);
  SetActive(title, false);
  SetActive(JIXU, false);
  SetActive(NodeOf(score), true);
  SetActive(playBtn, false);
  SetActive(restartBtn, false);
  SetActive(menuButtons, false);
  SetActive(dailyRewardBtn, false);
  SetActive(countDownSlider, true);
  SetActive(watchRewardedAdBtn, false);
}

void UIManager::ShowGameOverUI() {
  layout_ = "GameOver";
  SetActive(header, true);
  SetActive(title, false);
  SetActive(JIXU, true);
  SetActive(NodeOf(score), true);
  const ScoreManager* scores = ScoreManager::Instance();
  SetActive(newBestScore, scores && scores->HasNewHighScore());
  SetActive(playBtn, false);
  SetActive(restartBtn, true);
  SetActive(menuButtons, true);
  ShowDailyRewardBtn();
  SetActive(settingsUI, false);
}

void UIManager::ShowStartJIXUUI() {
  layout_ = "StartJIXU";
  SetActive(header, true);
  SetActive(title, true);
  SetActive(JIXU, false);
  SetActive(playBtn, true);
  SetActive(restartBtn, false);
  SetActive(menuButtons, true);
  SetActive(settingsUI, false);
  SetActive(shareBtn, false);
}

void UIManager::ShowDailyRewardBtn() {
  const DailyRewardController* reward = DailyRewardController::Instance();
  if (!reward || reward->disable) return;
  SetActive(dailyRewardBtn, true);
}

void UIManager::UpdateMuteButtons() {
  const SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  const bool off = sound->IsSoundOff();
  SetActive(soundOnBtn, !off);
  SetActive(soundOffBtn, off);
}

void UIManager::UpdateMusicButtons() {
  const SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  const bool off = sound->IsMusicOff();
  SetActive(musicOffBtn, off);
  SetActive(musicOnBtn, !off);
}

void UIManager::UpdateMotionButtons() {
  const bool reduced = GetEngine().PlayerReducedMotion();
  SetActive(motionFullBtn, !reduced);
  SetActive(motionReducedBtn, reduced);
}

// --- event handlers

void UIManager::GameManager_GameStateChanged(GameState newState, GameState) {
  if (newState == GameState::Playing) {
    // A game-over layout still on its way would cover the game that has started since.
    CancelInvoke(kShowGameOverUI);
    ShowGameUI();
  } else if (newState == GameState::GameOver) {
    Invoke(kShowGameOverUI, kGameOverLayoutDelay);
  }
}

void UIManager::OnScoreUpdated(int) {
  if (engine::Animator* animator = scoreAnimator.Get()) animator->Play(kNewScoreState);
}

// --- operations

void UIManager::StartGame() {
  if (GameManager* manager = GameManager::Instance()) manager->StartGame();
}

void UIManager::StartJIXUGame() {
  if (GameManager* manager = GameManager::Instance()) manager->StartGame();
}

void UIManager::EndGame() {
  if (GameManager* manager = GameManager::Instance()) manager->GameOver();
}

void UIManager::RestartGame() {
  if (GameManager* manager = GameManager::Instance()) manager->RestartGame(kRestartDelay);
}

void UIManager::ShowSettingsUI() { SetActive(settingsUI, true); }
void UIManager::HideSettingsUI() { SetActive(settingsUI, false); }
void UIManager::ShowStoreUI() { SetActive(storeUI, true); }
void UIManager::HideStoreUI() { SetActive(storeUI, false); }

void UIManager::ShowCharacterSelectionScene() {
  SetActive(mainCanvas, false);
  SetActive(characterSelectionUI, true);
}

void UIManager::CloseCharacterSelectionScene() {
  SetActive(mainCanvas, true);
  SetActive(characterSelectionUI, false);
}

void UIManager::GrabDailyReward() {
  DailyRewardController* reward = DailyRewardController::Instance();
  if (!reward || !reward->CanRewardNow()) return;
  const int amount = DailyRewardRules::ClaimAmount(reward->GetRandomReward());
  ShowRewardUI(amount);
  reward->ResetNextRewardTime();
}

void UIManager::ShowRewardUI(int reward) {
  engine::Node* panel = rewardUI.Get();
  if (!panel) return;
  panel->SetActive(true);
  if (auto* controller = panel->GetComponent<RewardUIController>()) controller->Reward(reward);
}

void UIManager::HideRewardUI() {
  engine::Node* panel = rewardUI.Get();
  if (!panel) return;
  if (auto* controller = panel->GetComponent<RewardUIController>()) controller->Close();
}

void UIManager::ShowShareUI() {
  const ScreenshotSharer* sharer = ScreenshotSharer::Instance();
  if (sharer && sharer->disableSharing) return;
  if (ShareUIController* controller = shareUIController.Get()) {
    controller->ImgTex = sharer ? sharer->PictureToShare() : nullptr;
  }
  SetActive(shareUI, true);
}

void UIManager::HideShareUI() { SetActive(shareUI, false); }

void UIManager::ToggleSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->ToggleSound();
}

void UIManager::ToggleMusic() {
  if (SoundManager* sound = SoundManager::Instance()) sound->ToggleMusic();
}

void UIManager::ToggleMotion() {
  engine::Engine& engine = GetEngine();
  const bool reduced = !engine.PlayerReducedMotion();
  engine.SetPlayerReducedMotion(reduced);
  engine.Prefs().SetInt(kReducedMotionPreference, reduced ? 1 : 0);
  UpdateMotionButtons();
}

void UIManager::RateApp() {
  const AppInfo* info = AppInfo::Instance();
  if (!info) return;
  if (const std::string* page = info->StorePageFor(GetEngine().Platform())) OpenWebLink(*page);
}

void UIManager::OpenFacebookPage() {
  if (const AppInfo* info = AppInfo::Instance()) OpenWebLink(info->FACEBOOK_LINK);
}

void UIManager::OpenTwitterPage() {
  if (const AppInfo* info = AppInfo::Instance()) OpenWebLink(info->TWITTER_LINK);
}

void UIManager::ButtonClickSound() { SoundManager::ButtonClickSound(); }

void UIManager::OpenWebLink(const std::string& link) {
  if (!AppInfo::IsWebLink(link)) {
    engine::Log::Warning("Not opening \"{0}\": only http and https links are opened", link);
    return;
  }
  GetEngine().OpenLink(link);
}

}  // namespace Marrowen
