#include "game/sound/LateMusic.hpp"

#include <chrono>
#include <system_error>

#include "game/sound/SoundManager.hpp"
#include "game/sound/SynthClips.hpp"

namespace Marrowen {

void LateMusic::OnUpdate() {
  if (delivered_) return;
  // The first update comes before the first frame is drawn: the second one follows it.
  if (++updates_ < 2) return;
  if (!started_) {
    started_ = true;
    const int rate = sampleRate;
    auto render = [rate] { return Synthesizer(rate).Render(MakeRecipe(SynthSound::Music)); };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // No threads in this build: a failed std::async would wait for ever on its own state, so it is not tried.
    Deliver(render());
#else
    try {
      pending_ = std::async(std::launch::async, render);
    } catch (const std::system_error&) {
      Deliver(render());  // no thread to be had: made in this frame
    }
#endif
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
