/*
 * Plays states made of tweens on the animator's own node, one state at a time. Play, a trigger or
 * the entry state leads to Start, which captures the node's resting values once, sets the clock
 * and shows the first values through Apply. From the next frame on, OnUpdate advances the clock
 * and applies the running state, wraps a loop, or finishes and moves on to the next state. What is
 * written is always the resting value combined with a tween's factor or offset, so replays don't
 * add up.
 */
#include "engine/ui/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiGroup.hpp"

namespace engine {

namespace {
constexpr double kEndTolerance = 1e-6;  // a sum of frame steps that should land on an end may fall short
}

float Ease(Easing easing, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (easing) {
    case Easing::Linear:
      return t;
    case Easing::OutCubic: {
      const float rest = 1.0f - t;
      return 1.0f - rest * rest * rest;
    }
    case Easing::OutBack: {
      constexpr float kOvershoot = 1.70158f;
      const float s = t - 1.0f;
      // Rises past 1 to about 1.10 near t = 0.58, then settles at 1.
      return 1.0f + (kOvershoot + 1.0f) * s * s * s + kOvershoot * s * s;
    }
    case Easing::InOutSine:
      return 0.5f - 0.5f * std::cos(t * 3.14159265358979f);
  }
  return t;
}

Vec2 Tween::ValueAt(float time) const {
  // Without a duration there is nothing to divide by: the fraction steps from 0 to 1 at the delay.
  float t = duration > 0 ? (time - delay) / duration : (time >= delay ? 1.0f : 0.0f);
  t = std::clamp(t, 0.0f, 1.0f);
  // Folds the fraction before easing. Pulse(1.2, 1) at 0.25 s: 0.25 becomes 0.5, eases to 0.5 and
  // gives a factor of 1.1.
  if (yoyo) t = t < 0.5f ? t * 2.0f : (1.0f - t) * 2.0f;
  return from + (to - from) * Ease(easing, t);
}

Tween Tween::Pulse(float peak, float duration, float delay) {
  return {Property::Scale, {1, 1}, {peak, peak}, delay, duration, Easing::InOutSine, true};
}

Tween Tween::Pop(float fromScale, float duration, float delay) {
  return {Property::Scale, {fromScale, fromScale}, {1, 1}, delay, duration, Easing::OutBack};
}

Tween Tween::Fade(float from, float to, float duration, float delay) {
  return {Property::Fade, {from, from}, {to, to}, delay, duration, Easing::Linear};
}

Tween Tween::Slide(Vec2 fromOffset, Vec2 toOffset, float duration, float delay) {
  return {Property::Slide, fromOffset, toOffset, delay, duration, Easing::OutCubic};
}

float AnimatorState::Length() const {
  float length = 0;
  // End() includes the delay. A state without tweens has length 0.
  for (const Tween& tween : tweens) length = std::max(length, tween.End());
  return length;
}

AnimatorState& Animator::AddState(std::string name, std::vector<Tween> tweens, std::string trigger) {
  // The returned reference points into `states`; adding another state may move the elements and
  // leave it dangling.
  AnimatorState& state = states.emplace_back();
  state.name = std::move(name);
  state.tweens = std::move(tweens);
  state.trigger = std::move(trigger);
  return state;
}

const AnimatorState* Animator::Find(std::string_view name) const {
  for (const AnimatorState& state : states) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

void Animator::SetTrigger(std::string_view trigger) {
  for (const AnimatorState& state : states) {
    if (!state.trigger.empty() && state.trigger == trigger) {
      // Setting a trigger again while its state runs keeps it running (a trigger held every frame).
      if (!(playing_ && current_ == state.name)) Start(state, 0);
      // The first state in the list with this trigger takes it, even when others share it.
      return;
    }
  }
  Log::Warning("Animator on {0}: no state has the trigger {1}", GetNode().Name(), trigger);
}

void Animator::Play(std::string_view stateName) {
  if (const AnimatorState* state = Find(stateName)) {
    Start(*state, 0);
  } else {
    Log::Warning("Animator on {0}: no state is called {1}", GetNode().Name(), stateName);
  }
}

void Animator::Stop() { playing_ = false; }

void Animator::OnCreate() {
  if (!entryState.empty()) Play(entryState);
}

void Animator::Start(const AnimatorState& state, double time) {
  // Must come before Apply, which builds on the captured values.
  CaptureBase();
  current_ = state.name;
  playing_ = true;
  time_ = time;
  startFrame_ = GetEngine().GetTime().FrameCount();
  Apply(state, static_cast<float>(time_));
}

void Animator::OnUpdate() {
  if (!playing_) return;
  Time& clock = GetEngine().GetTime();
  if (clock.FrameCount() == startFrame_) return;  // started this frame: its first values show as they are
  // `states` is public and can change between frames, so the state is found by name each time.
  const AnimatorState* state = Find(current_);
  if (!state) {
    playing_ = false;
    return;
  }
  time_ += unscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
  const double length = state->Length();
  // Ten steps of 0.1 add up in double to just under 1; without the tolerance a state of 1 s would
  // need an eleventh.
  if (time_ + kEndTolerance < length) {
    Apply(*state, static_cast<float>(time_));
    return;
  }
  // A looping state of length 0 ends instead, which keeps fmod from a zero divisor.
  if (state->loop && length > 0) {
    time_ = std::fmod(time_, length);
    // fmod leaves a time just short of the end as it is; setting it to 0 restarts the loop there.
    if (length - time_ <= kEndTolerance) time_ = 0;
    Apply(*state, static_cast<float>(time_));
    return;
  }
  Apply(*state, static_cast<float>(length));
  playing_ = false;
  if (state->next.empty()) return;
  if (const AnimatorState* next = Find(state->next)) {
    // At 0.52 s of a 0.5 s state, the next one starts at 0.02 s. The max covers a time the
    // tolerance let through below the length. One update makes one hop, so states naming each
    // other cannot spin here.
    Start(*next, std::max(0.0, time_ - length));
  } else {
    Log::Warning("Animator on {0}: no state is called {1}", GetNode().Name(), state->next);
  }
}

void Animator::CaptureBase() {
  // A restart halfway through a swell must scale from the resting size, not from the swollen one.
  if (captured_) return;
  captured_ = true;
  Node& node = GetNode();
  baseScale_ = node.LocalScale();
  if (const auto* rect = node.GetComponent<RectTransform>()) basePosition_ = rect->anchoredPosition;
  // Same order of components as in Apply, so the alpha read is the one written.
  if (const auto* group = node.GetComponent<UiGroup>()) {
    baseAlpha_ = group->alpha;
  } else if (const auto* image = node.GetComponent<Image>()) {
    baseAlpha_ = image->color.a;
  } else if (const auto* label = node.GetComponent<Label>()) {
    baseAlpha_ = label->color.a;
  }
}

void Animator::Apply(const AnimatorState& state, float time) {
  // Per property, the last tween that has begun, else the first one.
  const Tween* chosen[3] = {nullptr, nullptr, nullptr};
  for (const Tween& tween : state.tweens) {
    const auto slot = static_cast<std::size_t>(tween.property);
    // Position in the list decides, not the delay: with delays 1 and 0, the second tween shows at
    // time 2.
    if (!chosen[slot] || time >= tween.delay) chosen[slot] = &tween;
  }
  Node& node = GetNode();
  // A property without a tween in this state keeps what the previous state left.
  if (const Tween* scale = chosen[static_cast<std::size_t>(Tween::Property::Scale)]) {
    const Vec2 factor = scale->ValueAt(time);
    node.SetLocalScale({baseScale_.x * factor.x, baseScale_.y * factor.y, baseScale_.z});
  }
  if (const Tween* fade = chosen[static_cast<std::size_t>(Tween::Property::Fade)]) {
    const float alpha = std::clamp(baseAlpha_ * fade->ValueAt(time).x, 0.0f, 1.0f);
    if (auto* group = node.GetComponent<UiGroup>()) {
      group->alpha = alpha;
    } else if (auto* image = node.GetComponent<Image>()) {
      image->color.a = alpha;
    } else if (auto* label = node.GetComponent<Label>()) {
      label->color.a = alpha;
    }
  }
  if (const Tween* slide = chosen[static_cast<std::size_t>(Tween::Property::Slide)]) {
    // With less motion asked for, a slide is where it ends at once (what fades with it still fades).
    const float at = GetEngine().ReducedMotion() ? slide->End() : static_cast<float>(time);
    if (auto* rect = node.GetComponent<RectTransform>()) rect->anchoredPosition = basePosition_ + slide->ValueAt(at);
  }
}

}  // namespace engine
