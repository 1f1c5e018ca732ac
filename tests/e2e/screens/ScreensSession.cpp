/*
 * Extends the game session with a fixed clock and language, and gives tests direct access to the
 * reward and UI objects and to nodes by path. Lookups search the current scene on every call and
 * throw when the object is absent, whereas taps and visibility checks answer false.
 */
#include "ScreensSession.hpp"

#include <stdexcept>

#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Marrowen::e2e {

ScreensSession::ScreensSession(Language language)
    : ScreensSession(std::make_unique<engine::MemoryPreferenceStore>(), language) {}

ScreensSession::ScreensSession(std::unique_ptr<engine::PreferenceStore> prefs, Language language)
    : GameSession(std::move(prefs)) {
  engine.GetClock().SetZone(std::make_shared<engine::FixedOffsetTimeZone>(std::chrono::hours(8)));
  // 02:00 UTC at the fixed offset of +8 hours makes local time 10:00 on 10 March 2024, so results
  // don't depend on the host's clock or zone.
  engine.GetClock().SetFixedUtcNow(engine::DateTime::FromCivil(2024, 3, 10, 2, 0, 0, engine::DateTimeKind::Utc));
  GameLanguage::Load(engine.Prefs(), language == Language::Chinese ? "zh_CN.UTF-8" : "en_GB.UTF-8");
  engine.Prefs().SetInt(config.misc.firstTimePlayKey, 1);
}

UIManager& ScreensSession::Ui() {
  auto* ui = engine.GetScene().FindComponent<UIManager>();
  if (!ui) throw std::logic_error("the scene has no UIManager");
  return *ui;
}

DailyRewardController& ScreensSession::Reward() {
  DailyRewardController* reward = DailyRewardController::Instance();
  if (!reward) throw std::logic_error("the scene has no DailyRewardController");
  return *reward;
}

RewardUIController& ScreensSession::Presentation() {
  auto* controller = Ui().rewardUI->GetComponent<RewardUIController>();
  if (!controller) throw std::logic_error("the reward panel has no RewardUIController");
  return *controller;
}

// Throws std::bad_cast if the session was constructed with a store of another type.
engine::MemoryPreferenceStore& ScreensSession::Store() {
  return dynamic_cast<engine::MemoryPreferenceStore&>(engine.Prefs());
}

engine::Node& ScreensSession::At(const std::string& path) {
  engine::Node* node = engine.GetScene().Find("Screens/" + path);
  if (!node) throw std::logic_error("no node Screens/" + path);
  return *node;
}

// True only if this button's own onClick fires within the one frame run here; a tap at its centre
// that doesn't click it gives false, as does a null or inactive node or one lacking a
// RectTransform or Button.
bool ScreensSession::Tap(const engine::Handle<engine::Node>& node) {
  engine::Node* target = node.Get();
  if (!target || !target->ActiveInHierarchy()) return false;
  const auto* rect = target->GetComponent<engine::RectTransform>();
  auto* button = target->GetComponent<engine::Button>();
  if (!rect || !button) return false;
  bool clicked = false;
  const engine::Subscription watch = button->onClick.Subscribe([&clicked] { clicked = true; });
  platform.Tap(rect->ScreenRect().Center());
  platform.RunFrame();
  return clicked;
}

void ScreensSession::PressKey(engine::Key key) {
  engine.GetInput().InjectKeyDown(key);
  engine.GetInput().InjectKeyUp(key);
  platform.RunFrames(2);  // the key's frame, then the frame of the tap it makes
}

// An active node under an inactive parent counts as hidden, and so does an empty handle.
bool ScreensSession::Shown(const engine::Handle<engine::Node>& node) {
  const engine::Node* n = node.Get();
  return n && n->ActiveInHierarchy();
}

engine::DateTime ScreensSession::LocalNow() { return engine.GetClock().Now(); }

}  // namespace Marrowen::e2e
