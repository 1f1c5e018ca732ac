#pragma once
// The board's sound effects: a push (of either outcome), a board request and a failed board.
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class BoardSetting;

class BoardSoundEffectPlayer : public engine::ComponentOf<BoardSoundEffectPlayer> {
 public:
  engine::Handle<BoardSetting> boardSetting;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Subscription OnNextBoardRequestHandler;
  engine::Subscription boardFailSubscription_;
  engine::Subscription layoutFinishMovingSubscription_;
};

}  // namespace Marrowen
