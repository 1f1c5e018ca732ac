/*
 * Recolours the image on the same node each frame from its fill amount, blending between
 * neighbouring colours below one third.
 */
#include "game/look/TimeBarLook.hpp"

#include <algorithm>

#include "engine/ui/Image.hpp"

namespace Marrowen {

namespace {

engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

engine::Color TimeBarLook::ColourFor(float fill) const {
  constexpr float kThird = 1.0f / 3.0f;
  constexpr float kSixth = 1.0f / 6.0f;
  fill = std::clamp(fill, 0.0f, 1.0f);
  if (fill >= kThird) return plenty;
  // A fill of 0.25 gives t = 0.5, halfway between the two; at one sixth both blends give hurry, so
  // no jump shows.
  if (fill >= kSixth) return Mix(hurry, plenty, (fill - kSixth) / kSixth);
  return Mix(late, hurry, fill / kSixth);
}

void TimeBarLook::OnUpdate() {
  if (auto* image = GetComponent<engine::Image>()) image->color = ColourFor(image->FillAmount());
}

}  // namespace Marrowen
