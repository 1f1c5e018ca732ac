/*
 * Draws a looping picture of one push as a pure function of the round time. OnUpdate advances and
 * wraps the time, and Pose derives every position, scale and opacity from it, so any moment can be
 * shown directly without playing up to it. The block, ring and glow are posed independently, and
 * one whose handle is empty is skipped.
 */
#include "game/guide/HowToPlayLoop.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiGroup.hpp"

namespace Marrowen {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float EaseOutCubic(float t) { return 1.0f - std::pow(1.0f - t, 3.0f); }

// Adds the group on first use. It never blocks raycasts, so the picture doesn't catch input meant
// for what lies behind it.
void SetAlpha(engine::Node* node, float alpha) {
  if (!node) return;
  auto* group = node->GetComponent<engine::UiGroup>();
  if (!group) group = &node->AddComponent<engine::UiGroup>();
  group->alpha = Clamp01(alpha);
  group->blocksRaycasts = false;
}

}  // namespace

float HowToPlayLoop::SlideAt(float roundTime) const {
  // At 1.125 s the slide is half through its time: the easing gives 1 - 0.5^3 = 0.875, so with 2
  // steps the block is 1.75 pitches along.
  return EaseOutCubic(Clamp01((roundTime - kSlideFrom) / kSlideTime)) * static_cast<float>(slideSteps);
}

float HowToPlayLoop::BlockAlphaAt(float roundTime) const {
  const float fadeIn = Clamp01(roundTime / 0.25f);
  const float fadeOut = 1.0f - Clamp01((roundTime - kFadeFrom) / kFadeTime);
  // The smaller ramp wins: 0.1 s gives 0.4 while fading in, 3.05 s gives 0.5 while fading out, and
  // from 3.2 s to the round's end the block is invisible.
  return std::min(fadeIn, fadeOut);
}

void HowToPlayLoop::OnEnable() { Pose(0.0f); }

void HowToPlayLoop::OnUpdate() {
  float t = time_ + GetEngine().GetTime().UnscaledDeltaTime();
  // Keeps the overshoot, so 3.7 s becomes 0.1 s and a long frame doesn't shift the rhythm.
  if (t >= kLoop) t = std::fmod(t, kLoop);
  Pose(t);
}

void HowToPlayLoop::Pose(float roundTime) {
  time_ = std::clamp(roundTime, 0.0f, kLoop);
  if (engine::Node* moving = block.Get()) {
    if (auto* rect = moving->GetComponent<engine::RectTransform>()) {
      rect->anchoredPosition = {blockHome.x + SlideAt(time_) * pitch, blockHome.y};
    }
    // A press as the finger lands, and a short squash against the stop: narrower along the slide, taller
    // across it.
    const float landing = (time_ - kSlideFrom - kSlideTime) / kLandTime;
    float sx = 1, sy = 1;
    if (landing >= 0 && landing <= 1) {
      const float bump = std::sin(landing * 3.14159265f);
      sx = 1.0f - 0.08f * bump;
      sy = 1.0f + 0.06f * bump;
    } else if (time_ >= kTapAt - 0.05f && time_ < kSlideFrom) {
      sx = sy = 0.95f;
    }
    moving->SetLocalScale({sx, sy, 1});
    SetAlpha(moving, BlockAlphaAt(time_));
  }
  if (engine::Node* ring = tapRing.Get()) {
    // Shrinks from large and faint onto the tile, then grows and fades as the block goes.
    const float in = Clamp01((time_ - 0.25f) / (kTapAt - 0.25f));
    const float out = Clamp01((time_ - kTapAt) / 0.35f);
    const float scale = 1.6f - 0.6f * EaseOutCubic(in) + 0.5f * out;
    const float alpha = time_ < 0.25f ? 0.0f : in * (1.0f - out);
    ring->SetLocalScale({scale, scale, 1});
    if (auto* rect = ring->GetComponent<engine::RectTransform>()) rect->anchoredPosition = tapAt;
    SetAlpha(ring, alpha);
  }
  if (engine::Node* glow = stopGlow.Get()) {
    // Lights up within 0.12 s of the block stopping, then fades on the same ramp as the block.
    const float lit = Clamp01((time_ - kSlideFrom - kSlideTime) / 0.12f);
    const float fade = 1.0f - Clamp01((time_ - kFadeFrom) / kFadeTime);
    SetAlpha(glow, lit * fade);
  }
}

}  // namespace Marrowen
