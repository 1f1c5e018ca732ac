#pragma once
// The moving picture of the how-to-play card: one push, over and over. A finger taps a side; its tiles slide
// in together as one block and stop at the first occupied cell of the middle grid; the picture holds, fades
// and starts again. It runs on real time, so it moves while game time stands still (a paused game), and
// starts from its beginning whenever the card opens.
//
// Sits on the card's picture. The block (the side's tiles, one node with a UiGroup) slides along +x by
// `slideSteps` pitches; the tap ring shrinks onto the block's first tile before the slide.
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class HowToPlayLoop : public engine::ComponentOf<HowToPlayLoop> {
 public:
  // The timeline, in seconds from the start of a round.
  static constexpr float kTapAt = 0.7f;      // the ring reaches the tile
  static constexpr float kSlideFrom = 0.9f;  // the block starts to slide
  static constexpr float kSlideTime = 0.45f;
  static constexpr float kLandTime = 0.16f;  // the landing squash
  static constexpr float kFadeFrom = 2.9f;   // the block fades out …
  static constexpr float kFadeTime = 0.3f;
  static constexpr float kLoop = 3.6f;  // … and is back, faded in, at the start of the next round

  engine::Handle<engine::Node> block;     // the side's tiles that slide together
  engine::Handle<engine::Node> tapRing;   // the finger's ring
  engine::Handle<engine::Node> stopGlow;  // lights up the occupied cells the block stopped at
  engine::Vec2 blockHome{};               // the block's anchored position at rest
  engine::Vec2 tapAt{};                   // the ring's anchored position (on the block's first tile)
  float pitch = 118;                      // reference px between cell centres
  int slideSteps = 2;

  // Where the loop is: seconds into the current round.
  float RoundTime() const { return time_; }
  // The block's slide so far, in pitches (0 at rest, slideSteps once stopped).
  float Slide() const { return SlideAt(time_); }
  float SlideAt(float roundTime) const;
  // The block's opacity (fading out at the end of a round and in at the start).
  float BlockAlphaAt(float roundTime) const;
  // Sets the round time and poses the picture for it (tests, pictures).
  void Pose(float roundTime);

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  float time_ = 0;
};

}  // namespace Marrowen
