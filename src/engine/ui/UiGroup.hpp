#pragma once
// A UI group: its alpha (0..1) multiplies every draw of its node's subtree (groups inside groups multiply
// again), for fading a whole panel at once. With blocksRaycasts off nothing in the subtree takes pointer
// hits, so presses pass through to what lies behind it (a panel fading out need not catch taps).
#include "engine/scene/Component.hpp"

namespace engine {

class UiGroup final : public ComponentOf<UiGroup> {
 public:
  float alpha = 1.0f;
  bool blocksRaycasts = true;
};

}  // namespace engine
