/*
 * Runs one music synthesis from the update callback, either step by step on the calling thread or
 * as a background future that is polled without blocking. Both paths end in Deliver, after which
 * further updates and calls to FinishNow do nothing.
 */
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
    // Copied to a local so that the background lambda captures a plain int and never reads this
    // component from another thread.
    const int rate = sampleRate;
    if (inSteps) {
      steps_.emplace(Synthesizer(rate), MakeRecipe(SynthSound::Music));
    } else {
      pending_ = engine::StartInBackground([rate] { return Synthesizer(rate).Render(MakeRecipe(SynthSound::Music)); });
    }
  }
  if (steps_) {
    if (steps_->Step(toneSecondsPerUpdate)) FinishNow();
    return;
  }
  // A thread that could not be had makes it here, at once.
  const auto state = pending_.wait_for(std::chrono::seconds(0));
  if (state == std::future_status::ready || state == std::future_status::deferred) Deliver(pending_.get());
}

void LateMusic::FinishNow() {
  if (delivered_) return;
  if (steps_) {
    engine::AudioClipPtr clip = steps_->Finish();
    steps_.reset();
    Deliver(std::move(clip));
  } else if (pending_.valid()) {
    Deliver(pending_.get());
  }
}

void LateMusic::Deliver(engine::AudioClipPtr clip) {
  delivered_ = true;
  if (SoundManager* sound = SoundManager::Instance()) sound->SetMusicClip(std::move(clip));
}

}  // namespace Marrowen
