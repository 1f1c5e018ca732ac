#include "game/sound/LateMusic.hpp"

#include <chrono>

#include "engine/core/Background.hpp"
#include "game/sound/SoundManager.hpp"
#include "game/sound/SynthClips.hpp"

namespace Marrowen {

void LateMusic::OnUpdate() {
  if (delivered_) return;
  if (++updates_ < startUpdate) return;
  if (!started_) {
    started_ = true;
    const int rate = sampleRate;
    pending_ = engine::StartInBackground([rate] { return Synthesizer(rate).Render(MakeRecipe(SynthSound::Music)); });
    // Without a thread it is made in this frame.
    if (pending_.wait_for(std::chrono::seconds(0)) == std::future_status::deferred) Deliver(pending_.get());
    return;
  }
  if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    Deliver(pending_.get());
  }
}

void LateMusic::FinishNow() {
  if (!delivered_ && pending_.valid()) Deliver(pending_.get());
}

void LateMusic::Deliver(engine::AudioClipPtr clip) {
  delivered_ = true;
  if (SoundManager* sound = SoundManager::Instance()) sound->SetMusicClip(std::move(clip));
}

}  // namespace Marrowen
