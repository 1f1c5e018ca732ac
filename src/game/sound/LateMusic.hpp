#pragma once
// Makes the music once the first frame is on screen rather than before it: the synthesis (the longest clip
// by far) starts at the update after that frame (or a later one), on a worker thread where the platform has
// threads, else a few tones at each update, so that no frame waits for the whole clip; the clip goes to the
// sound manager's music slot when it is ready, and music that is already meant to be playing starts then.
#include <future>
#include <optional>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Background.hpp"
#include "engine/scene/Component.hpp"
#include "game/sound/Synthesizer.hpp"

namespace Marrowen {

class LateMusic : public engine::ComponentOf<LateMusic> {
 public:
  int sampleRate = 48000;
  // The update at which the synthesis starts: the first comes before the first frame is drawn, the second
  // follows it. Later when another late synthesis has that update.
  int startUpdate = 2;
  // Made at the updates rather than on a thread (where there is none, unless asked for), and how much of it
  // each update makes: seconds of its tones (72 of them, about 124 s in all; the longest are 4.2 s).
  bool inSteps = !engine::kBackgroundThreads;
  double toneSecondsPerUpdate = 4.0;

  // Whether the clip has been made and handed over.
  bool Delivered() const { return delivered_; }
  // Waits for a synthesis under way and hands its clip over now; nothing before the synthesis has started.
  void FinishNow();

 protected:
  void OnUpdate() override;

 private:
  void Deliver(engine::AudioClipPtr clip);

  std::future<engine::AudioClipPtr> pending_;  // its destructor waits for a synthesis still running
  std::optional<Synthesis> steps_;             // inSteps
  int updates_ = 0;
  bool started_ = false;
  bool delivered_ = false;
};

}  // namespace Marrowen
