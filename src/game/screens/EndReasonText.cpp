/*
 * Keeps a label in step with the game manager's end reason. Enabling, a language change and a new
 * reason found in the update all go through Show, which records the reason and rewrites the text.
 */
#include "game/screens/EndReasonText.hpp"

#include "engine/ui/Label.hpp"
#include "game/flow/GameManager.hpp"

namespace Marrowen {

namespace {

GameEndReason CurrentReason() {
  const GameManager* manager = GameManager::Instance();
  return manager ? manager->EndReason() : GameEndReason::None;
}

}  // namespace

const LocalText& EndReasonText::TextFor(GameEndReason reason) const {
  switch (reason) {
    case GameEndReason::TimeRanOut:
      return timeRanOut;
    case GameEndReason::PushDidNotFit:
      return pushDidNotFit;
    case GameEndReason::None:
      break;
  }
  // A member rather than a temporary, since the caller gets a reference.
  return nothing_;
}

void EndReasonText::OnEnable() {
  // The reason is unchanged here; only its text is fetched again.
  languageChanged_ = GameLanguage::Changed.Subscribe([this](Language) { Show(shown_); });
  Show(CurrentReason());
}

void EndReasonText::OnDisable() { languageChanged_.Reset(); }

// Polled: the card may open before a late second failure report of the same game.
void EndReasonText::OnUpdate() {
  if (const GameEndReason reason = CurrentReason(); reason != shown_) Show(reason);
}

void EndReasonText::Show(GameEndReason reason) {
  shown_ = reason;
  if (auto* label = GetComponent<engine::Label>()) label->text = TextFor(reason).Now();
}

}  // namespace Marrowen
