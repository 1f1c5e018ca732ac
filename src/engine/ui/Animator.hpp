#pragma once
// An animator: named states, each a short list of tweens played on the animator's own node — a scale pulse,
// a pop with a slight overshoot, a fade, a slide — in seconds of game time.
//
// A state starts by name (Play) or by its trigger (SetTrigger). Starting shows its tweens' first values at
// once; each later frame advances the state by the frame's game delta and shows the values of that time, so
// with a fixed step a state of length L is at time k·step k frames after the frame it started in and ends
// in the first frame that reaches L. An ended state goes on to its `next` state (the time past its end
// carried over) or stays on its last values; a looping state starts over instead of ending.
//
// What the tweens change, relative to the values the node had when the animator first played:
//  - Scale: the node's local scale x, y (a UI element scales about its pivot), as a factor;
//  - Fade: the alpha of the node's UiGroup, else of its Image's colour, else of its Label's colour, as a factor;
//  - Slide: the RectTransform's anchoredPosition, as an offset in reference pixels.
// When several tweens of a state change one property, the last of them that has begun wins; before any has
// begun the first one's `from` shows.
//
// A clone copies the authored states and starts idle.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

enum class Easing {
  Linear,
  OutCubic,   // slides
  OutBack,    // pops: overshoots a little, then settles
  InOutSine,  // pulses
};

// The eased fraction of a tween at fraction `t` (0..1) of its time.
float Ease(Easing easing, float t);

struct Tween {
  enum class Property { Scale, Fade, Slide };
  Property property = Property::Scale;
  Vec2 from{1, 1};  // Fade uses x only
  Vec2 to{1, 1};
  float delay = 0;  // seconds after the state's start
  float duration = 0.2f;
  Easing easing = Easing::OutCubic;
  bool yoyo = false;  // goes to `to` in the first half of its time and back to `from` in the second

  float End() const { return delay + duration; }
  // The value at `time` seconds after the state's start.
  Vec2 ValueAt(float time) const;

  // A swell of the scale to `peak` and back, over `duration` (a heartbeat, an idle breath).
  static Tween Pulse(float peak, float duration, float delay = 0);
  // A pop from `fromScale` to full size, overshooting a little before it settles.
  static Tween Pop(float fromScale, float duration, float delay = 0);
  // The alpha factor from `from` to `to`, evenly.
  static Tween Fade(float from, float to, float duration, float delay = 0);
  // The anchored position moved from `fromOffset` to `toOffset`, decelerating.
  static Tween Slide(Vec2 fromOffset, Vec2 toOffset, float duration, float delay = 0);
};

struct AnimatorState {
  std::string name;
  std::string trigger;  // SetTrigger(trigger) starts this state; empty: only Play does
  std::vector<Tween> tweens;
  bool loop = false;
  std::string next;  // started when this state ends (not for a looping state)

  // The time the longest tween takes.
  float Length() const;
};

class Animator final : public ComponentOf<Animator> {
 public:
  std::vector<AnimatorState> states;
  std::string entryState;  // played when the animator is created; empty: it waits for Play or a trigger
  // Advances by real (unscaled) frame time instead of game time: a control that must move while game time
  // stands still (a pause panel and what opens from it).
  bool unscaledTime = false;

  Animator() = default;
  Animator(const Animator& other)
      : ComponentOf(other), states(other.states), entryState(other.entryState), unscaledTime(other.unscaledTime) {}

  AnimatorState& AddState(std::string name, std::vector<Tween> tweens, std::string trigger = {});

  // Starts the state whose trigger this is, unless that state is running already (so a trigger set on every
  // frame lets its state play on); a trigger no state has is reported as a warning.
  void SetTrigger(std::string_view trigger);
  // Starts (or restarts) the named state; an unknown name is reported as a warning.
  void Play(std::string_view stateName);
  // Leaves the current state where it is.
  void Stop();

  // The state last started ("" before any), whether it is still running, and its time.
  const std::string& CurrentState() const { return current_; }
  bool IsPlaying() const { return playing_; }
  float StateTime() const { return static_cast<float>(time_); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  const AnimatorState* Find(std::string_view name) const;
  void Start(const AnimatorState& state, double time);
  void Apply(const AnimatorState& state, float time);
  void CaptureBase();

  std::string current_;
  bool playing_ = false;
  double time_ = 0;
  long startFrame_ = -1;
  bool captured_ = false;
  Vec3 baseScale_{1, 1, 1};
  Vec2 basePosition_{};
  float baseAlpha_ = 1;
};

}  // namespace engine
