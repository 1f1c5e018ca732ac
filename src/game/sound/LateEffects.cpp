#include "game/sound/LateEffects.hpp"

#include <utility>

#include "game/sound/SoundManager.hpp"

namespace Marrowen {

void LateEffects::Take(std::future<SynthClips> making, std::shared_ptr<SynthClips> into) {
  making_ = std::move(making);
  into_ = std::move(into);
  delivered_ = false;
}

void LateEffects::OnUpdate() {
  if (delivered_ || !making_.valid()) return;
  // The first update comes before the first frame is drawn: the second one follows it.
  if (++updates_ < 2) return;
  FinishNow();
}

void LateEffects::FinishNow() {
  if (delivered_ || !making_.valid()) return;
  SynthClips made = making_.get();
  made.music = nullptr;  // the music has a slot and a maker of its own
  delivered_ = true;
  if (into_) {
    made.music = into_->music;
    *into_ = made;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->SetEffectClips(made);
}

}  // namespace Marrowen
