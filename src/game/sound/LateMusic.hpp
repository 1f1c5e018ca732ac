#pragma once
// Makes the music once the first frame is on screen rather than before it: the synthesis (the longest clip
// by far) starts at the update after that frame (or a later one), on a worker thread where the platform has threads
// (in that update otherwise), and the clip goes to the sound manager's music slot when it is ready; music
// that is already meant to be playing starts then.
#include <future>

#include "engine/audio/AudioClip.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class LateMusic : public engine::ComponentOf<LateMusic> {
 public:
  int sampleRate = 48000;
  // The update at which the synthesis starts: the first comes before the first frame is drawn, the second
  // follows it. Later when another late synthesis has that update.
  int startUpdate = 2;

  // Whether the clip has been made and handed over.
  bool Delivered() const { return delivered_; }
  // Waits for a synthesis under way and hands its clip over now; nothing before the synthesis has started.
  void FinishNow();

 protected:
  void OnUpdate() override;

 private:
  void Deliver(engine::AudioClipPtr clip);

  std::future<engine::AudioClipPtr> pending_;  // its destructor waits for a synthesis still running
  int updates_ = 0;
  bool started_ = false;
  bool delivered_ = false;
};

}  // namespace Marrowen
