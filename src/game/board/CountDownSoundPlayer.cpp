/*
 * Starts a tick sound task on the sound manager whenever the timer reports a second; with no
 * manager, that second passes silently.
 */
#include "game/board/CountDownSoundPlayer.hpp"

#include "game/board/CountDownTimer.hpp"
#include "game/board/MiscSetting.hpp"
#include "game/sound/SoundManager.hpp"

namespace Marrowen {

void CountDownSoundPlayer::OnCreate() {
  secondPassedSubscription_ = miscSetting->CountDownTimer()->OnOneSecondPassed.Subscribe([](float, float) {
    if (SoundManager* sound = SoundManager::Instance()) {
      sound->StartTask(sound->CRPlaySound(sound->tick, false, true, 1.0f));
    }
  });
}

}  // namespace Marrowen
