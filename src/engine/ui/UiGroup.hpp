#pragma once
// A UI group: its alpha (0..1) multiplies every draw of its node's subtree (groups inside groups multiply
// again), for fading a whole panel at once. With blocksRaycasts off nothing in the subtree takes pointer
// hits, so presses pass through to what lies behind it (a panel fading out need not catch taps).
//
// A group with fadeOutSeconds keeps being drawn for that long after its node is switched off, fading to
// nothing (and its content, all but a backdrop that covers the screen, moving by slideOut): the node is off
// at once — its components stop, nothing in it takes a tap — and only the picture lingers. Real time, so a
// panel closed while game time stands still fades all the same.
#include <limits>

#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

class UiGroup final : public ComponentOf<UiGroup> {
 public:
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  float fadeOutSeconds = 0;
  Vec2 slideOut{};  // reference pixels, reached at the end of the fade-out

  // How far the fade-out is at real time `now`: 0 just switched off, 1 done (or none running).
  float FadeOutProgress(double now) const {
    if (fadeOutSeconds <= 0 || hiddenAt_ == kNever || now < hiddenAt_) return 1.0f;
    const double t = (now - hiddenAt_) / fadeOutSeconds;
    return t >= 1 ? 1.0f : static_cast<float>(t);
  }

 protected:
  void OnEnable() override {
    shown_ = true;
    hiddenAt_ = kNever;
  }
  void OnDisable() override;

 private:
  static constexpr double kNever = -std::numeric_limits<double>::infinity();
  bool shown_ = false;
  double hiddenAt_ = kNever;
};

}  // namespace engine
