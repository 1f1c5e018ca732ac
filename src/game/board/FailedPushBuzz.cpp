/*
 * Listens for finished pushes and vibrates the device when one has failed.
 */
#include "game/board/FailedPushBuzz.hpp"

#include "engine/runtime/Engine.hpp"
#include "game/board/BoardMovement.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/sound/SoundManager.hpp"

namespace Marrowen {

void FailedPushBuzz::OnCreate() {
  pushed_ = boardSetting->BoardMovement()->OnALayoutFinishMoving.Subscribe(
      [this](MoveType moveType, const std::vector<IntVector2>*) {
        if (moveType != MoveType::Fail) return;
        const SoundManager* sound = SoundManager::Instance();
        // Without a sound manager there is no setting to obey, so the device still vibrates.
        if (sound && sound->IsSoundOff()) return;
        GetEngine().Vibrate(milliseconds);
      });
}

void FailedPushBuzz::OnDestroy() { pushed_.Reset(); }

}  // namespace Marrowen
