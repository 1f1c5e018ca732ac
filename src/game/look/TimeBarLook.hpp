#pragma once
// Draws the time bar of the board in play. The countdown's own bar value steps once per counted second;
// what is drawn runs smoothly instead: 1 - t / T, with t the game time since the board was requested and T
// the board's total time, so the bar starts full, is empty when the time is up and stops where it is when
// the game ends. Its colour tells how much is left: calm above a third, amber from a third, red from a sixth.
//
// Sits on the drawn bar's node (a filled Image); the drawn value is kept here, so it is the same on every
// platform, the headless one included.
#include "engine/core/Event.hpp"
#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class TimeBarLook : public engine::ComponentOf<TimeBarLook> {
 public:
  static constexpr float kHurryFrom = 1.0f / 3.0f;  // amber at or below a third left
  static constexpr float kLateFrom = 1.0f / 6.0f;   // red at or below a sixth left

  engine::Color plenty{0.17f, 0.71f, 0.45f, 1.0f};
  engine::Color hurry{0.95f, 0.66f, 0.0f, 1.0f};
  engine::Color late{0.90f, 0.28f, 0.30f, 1.0f};

  // The colour for a drawn value (1 = all the time left, 0 = none).
  engine::Color ColourFor(float fill) const;
  // The drawn value: 1 - t / T clamped to [0, 1] while a board runs, held when the game ends; 1 before the
  // first board.
  float DrawnFill() const { return drawn_; }
  // The bar follows the clock (a board was requested and the game has not ended since).
  bool Running() const { return running_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  float ValueNow() const;
  void Follow();
  void Apply();

  double requestedAt_ = 0;
  float totalTime_ = 0;
  float drawn_ = 1.0f;
  bool running_ = false;
  engine::Subscription boardRequested_;
  engine::Subscription stateChanged_;
};

}  // namespace Marrowen
