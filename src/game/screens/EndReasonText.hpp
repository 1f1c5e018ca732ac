#pragma once
// Says on the game-over card why the game ended: the label on this node shows the text of the game manager's
// end reason in the game's language, or nothing when the game ended without a failed board.
#include "engine/scene/Component.hpp"
#include "game/flow/GameEndReason.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen {

class EndReasonText : public engine::ComponentOf<EndReasonText> {
 public:
  LocalText timeRanOut;
  LocalText pushDidNotFit;

  // The text for a reason (empty for None).
  const LocalText& TextFor(GameEndReason reason) const;
  GameEndReason Shown() const { return shown_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Show(GameEndReason reason);

  LocalText nothing_;  // the text of no reason: empty
  GameEndReason shown_ = GameEndReason::None;
  engine::Subscription languageChanged_;
};

}  // namespace Marrowen
