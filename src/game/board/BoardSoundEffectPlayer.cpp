#include "game/board/BoardSoundEffectPlayer.hpp"

#include "game/board/BoardLevelHandler.hpp"
#include "game/board/BoardMovement.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/sound/SoundManager.hpp"

namespace Marrowen {

namespace {

// Plays one of the sound manager's effect slots, if a sound manager is there.
void PlayEffect(SoundSlot SoundManager::*slot) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(sound->*slot, false, true, 1.0f);
}

}  // namespace

void BoardSoundEffectPlayer::OnCreate() {
  boardFailSubscription_ =
      boardSetting->BoardLevelHandler()->OnBoardFail.Subscribe([] { PlayEffect(&SoundManager::gameOver); });
  layoutFinishMovingSubscription_ = boardSetting->BoardMovement()->OnALayoutFinishMoving.Subscribe(
      [](MoveType, const std::vector<IntVector2>*) { PlayEffect(&SoundManager::oneMoveSuccess); });
  OnNextBoardRequestHandler = BoardLevelHandler::OnNextBoardRequest.Subscribe(
      [](const BoardLevel&) { PlayEffect(&SoundManager::oneBoardClear); });
}

// The two instance events keep their subscriptions until this component goes.
void BoardSoundEffectPlayer::OnDestroy() { OnNextBoardRequestHandler.Reset(); }

}  // namespace Marrowen
