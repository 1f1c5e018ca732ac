#pragma once
// The press look of a button: while the pointer holds the Button on its node (and for a moment after a
// click, so a quick tap or a key shows it too) the face moves down onto its lower edge and darkens.
#include "engine/core/Event.hpp"
#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class PressLook : public engine::ComponentOf<PressLook> {
 public:
  static constexpr float kHoldAfterClick = 0.1f;  // seconds of real time

  float drop = 4;        // reference pixels
  float darken = 0.08f;  // share of the face's colour

  bool Pressed() const { return applied_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Apply(bool pressed);

  engine::Subscription clicked_;
  bool applied_ = false;
  double clickedAt_ = -1;
  engine::Color restFace_;
  float restEdge_ = 0;
};

}  // namespace Marrowen
