#pragma once
// Hands the sound effects over once the first frame is on screen, where they could not be made on a thread of
// their own while the game set itself up (a platform without threads: the web page). The making, handed in
// deferred, runs at the update after that frame; its clips go into the sound manager's effect slots and into
// the clips a reloaded scene is built from. An effect asked for before then plays nothing, as an effect slot
// without a clip always does.
#include <future>
#include <memory>

#include "engine/scene/Component.hpp"
#include "game/sound/SynthClips.hpp"

namespace Marrowen {

class LateEffects : public engine::ComponentOf<LateEffects> {
 public:
  // The making of the effects (a deferred future: it runs when asked for) and the clips to fill with them.
  void Take(std::future<SynthClips> making, std::shared_ptr<SynthClips> into);

  // Whether the effects have been made and handed over.
  bool Delivered() const { return delivered_; }
  // Makes the effects and hands them over now, if they were taken and not yet handed over.
  void FinishNow();

 protected:
  void OnUpdate() override;

 private:
  std::future<SynthClips> making_;
  std::shared_ptr<SynthClips> into_;
  int updates_ = 0;
  bool delivered_ = false;
};

}  // namespace Marrowen
