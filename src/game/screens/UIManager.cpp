/*
 * Drives the screen in two ways. Layout changes come from events: a new game state picks a
 * ScreenLayout, ApplyLayout walks the table's column for it, and Present then adjusts what on and
 * off cannot express. Everything that changes continuously (scores, coins, the reward countdown,
 * the settings pairs) is read from the managers in OnUpdate instead, so their events need not be
 * tracked here. The buttons' operations mostly pass the request on to a manager or switch one
 * panel. Managers and nodes are looked up at each use and skipped when absent.
 */
#include "game/screens/UIManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiGroup.hpp"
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
#include "game/texts/LocalizedText.hpp"

namespace Marrowen {

namespace {

// An empty handle is skipped, so a scene may leave out nodes that the table or the operations
// name.
void SetActive(const engine::Handle<engine::Node>& node, bool active) {
  if (engine::Node* n = node.Get()) n->SetActive(active);
}

void SetText(const engine::Handle<engine::Label>& label, std::string text) {
  if (engine::Label* l = label.Get()) l->text = std::move(text);
}

// Lets the table switch a label's whole node, as its score row does; an empty label gives an empty
// handle, which SetActive then ignores.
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
  // Registered by name so that the delayed call can be started with Invoke and withdrawn with
  // CancelInvoke under the same key.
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
  // Restores what ToggleMotion saved; with nothing saved the 0 means full motion.
  GetEngine().SetPlayerReducedMotion(GetEngine().Prefs().GetInt(kReducedMotionPreference, 0) != 0);
  // Reset has to come before the start layout: the Start column says Keep for the store, share and
  // character-selection panels, so only Reset closes them if the scene was saved with them open.
  Reset();
  ShowStartUI();
}

void UIManager::OnUpdate() {
  if (const ScoreManager* scores = ScoreManager::Instance()) {
    SetText(score, std::to_string(scores->Score()));
    SetText(bestScore, std::to_string(scores->HighScore()));
  }
  // The table switches JIXU on in the GameOver layout alone, so these two labels are written only
  // while that node is on.
  if (const ScoreManager* scores = ScoreManager::Instance(); scores && JIXU.Get() && JIXU->ActiveSelf()) {
    SetText(gameOverScore, std::to_string(scores->Score()));
    SetText(gameOverBest, std::to_string(scores->HighScore()));
  }
  if (const CoinManager* coins = CoinManager::Instance()) SetText(coinText, std::to_string(coins->Coins()));

  const DailyRewardController* reward = DailyRewardController::Instance();
  const engine::Node* rewardButton = dailyRewardBtn.Get();
  // ActiveInHierarchy, not ActiveSelf: a button hidden by a parent, as when the main canvas is
  // off, needs neither text nor trigger.
  if (reward && !reward->disable && rewardButton && rewardButton->ActiveInHierarchy()) {
    // One reading of the time left decides both the text and the trigger.
    const engine::TimeSpan left = reward->TimeUntilReward();
    const bool ready = DailyRewardRules::IsClaimable(left);
    SetText(dailyRewardBtnText, RewardButtonText(left));
    if (engine::Animator* animator = dailyRewardAnimator.Get()) {
      animator->SetTrigger(ready ? kActivateTrigger : kDeactivateTrigger);
    }
  }

  // Polled while the panel is open, since ToggleSound and ToggleMusic do not repaint their buttons
  // themselves.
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

void UIManager::ApplyLayout(ScreenLayout layout) {
  layout_ = LayoutName(layout);
  // The enum's value is the column index, so the order of ScreenLayout and the order of the
  // switches in each row must stay the same.
  const auto column = static_cast<std::size_t>(layout);
  for (const LayoutRow& row : kLayoutTable) {
    // A row names either a node or a label; the label is used when the node member is null.
    const engine::Handle<engine::Node> node = row.node ? this->*row.node : NodeOf(this->*row.label);
    switch (row.switches[column]) {
      case Switch::Keep:
        break;
      case Switch::On:
        SetActive(node, true);
        break;
      case Switch::Off:
        SetActive(node, false);
        break;
      case Switch::NewBest: {
        const ScoreManager* scores = ScoreManager::Instance();
        // Switches the node off as well as on, so a mark left from an earlier record goes away
        // when this game set none.
        SetActive(node, scores && scores->HasNewHighScore());
        break;
      }
      case Switch::GiftFirstGame:
        // Once a game has been counted this leaves the button as it was, which after Reset means
        // off.
        if (GameManager::GameCount() == 0) ShowDailyRewardBtn();
        break;
      case Switch::Gift:
        ShowDailyRewardBtn();
        break;
    }
  }
  Present(layout);
}

void UIManager::Present(ScreenLayout layout) {
  // After a continue the dealt board shows under the start-like layout: the title and the gift stay switched
  // on as the table says, but they are not drawn over the board (nor take taps), and the main button says
  // what it does.
  const bool overBoard = layout == ScreenLayout::StartJIXU;
  for (const engine::Handle<engine::Node>* node : {&title, &dailyRewardBtn}) {
    engine::Node* n = node->Get();
    if (!n) continue;
    auto* group = n->GetComponent<engine::UiGroup>();
    // Added on first use and found again afterwards. Both values are written for every layout, so
    // leaving StartJIXU makes the nodes visible and tappable again.
    if (!group) group = &n->AddComponent<engine::UiGroup>();
    group->alpha = overBoard ? 0.0f : 1.0f;
    group->blocksRaycasts = !overBoard;
  }
  // The gift moves only for these two layouts and keeps its last place in the others. A gameOver
  // of 0 or less counts as not set, and then the scene's own position stands.
  if (engine::Node* gift = dailyRewardBtn.Get();
      gift && (layout == ScreenLayout::Start || layout == ScreenLayout::GameOver)) {
    if (auto* rect = gift->GetComponent<engine::RectTransform>(); rect && dailyRewardPlaces.gameOver > 0) {
      rect->anchoredPosition.y =
          layout == ScreenLayout::GameOver ? dailyRewardPlaces.gameOver : dailyRewardPlaces.start;
    }
  }
  if (engine::Label* caption = playCaption.Get()) {
    const LocalText& text = Tr(overBoard ? "button.continue" : "button.play");
    caption->text = text.Now();
    // The caption's LocalizedText gets the same entry, so that it does not go on holding the other
    // caption's text.
    if (auto* localized = caption->GetNode().GetComponent<LocalizedText>()) localized->text = text;
  }
}

void UIManager::Reset() { ApplyLayout(ScreenLayout::Reset); }
void UIManager::ShowStartUI() { ApplyLayout(ScreenLayout::Start); }
void UIManager::ShowGameUI() { ApplyLayout(ScreenLayout::Game); }
void UIManager::ShowGameOverUI() { ApplyLayout(ScreenLayout::GameOver); }
void UIManager::ShowStartJIXUUI() { ApplyLayout(ScreenLayout::StartJIXU); }

void UIManager::ShowDailyRewardBtn() {
  const DailyRewardController* reward = DailyRewardController::Instance();
  // Only ever switches the button on; with rewards disabled it leaves the node alone, and hiding
  // it is up to the table's Off entries.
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
  // Only these two states change the layout; for any other the screen stays as it is.
  if (newState == GameState::Playing) {
    // A game-over layout still on its way would cover the game that has started since.
    CancelInvoke(kShowGameOverUI);
    ShowGameUI();
  } else if (newState == GameState::GameOver) {
    // Holds the game-over layout back for one second, leaving the final board in view. A game
    // started within that second cancels it above.
    Invoke(kShowGameOverUI, kGameOverLayoutDelay);
  }
}

void UIManager::OnScoreUpdated(int) {
  // Only the animation is played here; the number itself is written by OnUpdate.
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
  // The canvas and the selection panel are swapped without applying a layout, so closing the
  // selection brings back the screen as it was.
  SetActive(mainCanvas, false);
  SetActive(characterSelectionUI, true);
}

void UIManager::CloseCharacterSelectionScene() {
  SetActive(mainCanvas, true);
  SetActive(characterSelectionUI, false);
}

void UIManager::GrabDailyReward() {
  DailyRewardController* reward = DailyRewardController::Instance();
  // The button also stands on screen while it counts down, so a press before the reward is due
  // must do nothing.
  if (!reward || !reward->CanRewardNow()) return;
  const int amount = DailyRewardRules::ClaimAmount(reward->GetRandomReward());
  ShowRewardUI(amount);
  // The next wait begins once the amount has been handed to the panel.
  reward->ResetNextRewardTime();
}

void UIManager::ShowRewardUI(int reward) {
  engine::Node* panel = rewardUI.Get();
  if (!panel) return;
  // Switched on before Reward is called, so the controller begins on an active node.
  panel->SetActive(true);
  if (auto* controller = panel->GetComponent<RewardUIController>()) controller->Reward(reward);
}

void UIManager::HideRewardUI() {
  engine::Node* panel = rewardUI.Get();
  if (!panel) return;
  // The panel is not switched off here: closing is left to its controller.
  if (auto* controller = panel->GetComponent<RewardUIController>()) controller->Close();
}

void UIManager::ShowShareUI() {
  const ScreenshotSharer* sharer = ScreenshotSharer::Instance();
  if (sharer && sharer->disableSharing) return;
  if (ShareUIController* controller = shareUIController.Get()) {
    // Handed over before the panel is switched on, so the picture is in place when it opens.
    // Without a sharer the panel still opens, with no picture.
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
  // Saved as 1 or 0, the form OnStart reads back.
  engine.Prefs().SetInt(kReducedMotionPreference, reduced ? 1 : 0);
  UpdateMotionButtons();
}

void UIManager::RateApp() {
  const AppInfo* info = AppInfo::Instance();
  if (!info) return;
  // A platform without a store page gives null, and the press then does nothing.
  if (const std::string* page = info->StorePageFor(GetEngine().Platform())) OpenWebLink(*page);
}

void UIManager::OpenFacebookPage() {
  if (const AppInfo* info = AppInfo::Instance()) OpenWebLink(info->FACEBOOK_LINK);
}

void UIManager::OpenTwitterPage() {
  if (const AppInfo* info = AppInfo::Instance()) OpenWebLink(info->TWITTER_LINK);
}

void UIManager::ButtonClickSound() { SoundManager::ButtonClickSound(); }

void UIManager::ShowToast(std::string_view key) {
  if (Toast* shown = toast.Get()) shown->ShowText(key);
}

void UIManager::HideToast() {
  if (Toast* shown = toast.Get()) shown->Hide();
}

void UIManager::OpenWebLink(const std::string& link) {
  // Each link opened from this class passes this check, so a link of another scheme is logged and
  // never reaches the platform.
  if (!AppInfo::IsWebLink(link)) {
    engine::Log::Warning("Not opening \"{0}\": only http and https links are opened", link);
    return;
  }
  GetEngine().OpenLink(link);
}

}  // namespace Marrowen
