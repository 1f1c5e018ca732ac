#pragma once
// Marks where a failed push got stuck: a red ring on the board around every tile of the push that stayed
// outside the middle grid, flashing for a moment and then held until the next board is requested (through
// the pause before the game-over card, and dimmed behind it).
//
// The marks are child nodes of this component's node (which stands at the world origin unscaled); what they
// show is kept here too, so it is the same on every platform, the headless one included.
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"
#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class BoardSetting;

class FailedPushMark : public engine::ComponentOf<FailedPushMark> {
 public:
  engine::Handle<BoardSetting> boardSetting;
  engine::Color colour{0.898f, 0.282f, 0.302f, 1.0f};  // #E5484D
  float markHeight = 0.2f;                             // world y of the board's top, where the rings lie
  float markSize = 1.12f;                              // ring side in slot pitches
  float flashTime = 0.9f;                              // seconds of flashing before the ring holds
  int flashes = 3;                                     // flashes in that time
  float dimmest = 0.25f;                               // opacity at the low point of a flash

  // Where the marks are (the rest positions of the tiles that did not fit); empty when none shows.
  const std::vector<engine::Vec3>& MarkedAt() const { return marked_; }
  bool Shown() const { return !marked_.empty(); }
  // The marks' opacity now (1 at the first frame, flashing, then 1 held); 0 when none shows.
  float Strength() const { return strength_; }
  // The opacity a mark has this many seconds after the push failed.
  float StrengthAt(float secondsSinceFail) const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void ShowFailedPush();
  void Clear();
  void Apply();

  std::vector<engine::Vec3> marked_;
  std::vector<engine::Handle<engine::Node>> nodes_;
  double failedAt_ = 0;
  float strength_ = 0;
  engine::Subscription pushed_;
  engine::Subscription boardRequested_;
};

}  // namespace Marrowen
