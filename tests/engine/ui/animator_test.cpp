// The animator: states started by trigger or name, tweens over game time at a fixed step of 1/32 s, loops
// and follow-on states.
#include "engine/ui/Animator.hpp"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UiGroup.hpp"
#include "support/UiSceneFixture.hpp"

namespace engine::testing {
namespace {

// Ease-out-back halfway: 1 + 2.70158 · (−0.5)³ + 1.70158 · (−0.5)².
constexpr float kOutBackHalf = 1.0876975f;

class AnimatorTest : public UiSceneTest {
 protected:
  AnimatorTest() {
    badge = &Element("Badge", {540, 300}, {200, 200}).GetNode();
    group = &badge->AddComponent<UiGroup>();
  }
  Animator& MakeAnimator(std::vector<AnimatorState> states, std::string entry = {}) {
    Animator prototype;
    prototype.states = std::move(states);
    prototype.entryState = std::move(entry);
    return badge->AddComponent<Animator>(prototype);
  }
  float ScaleX() const { return badge->LocalScale().x; }
  float Y() const { return badge->GetComponent<RectTransform>()->anchoredPosition.y; }

  Node* badge = nullptr;
  UiGroup* group = nullptr;
};

AnimatorState State(std::string name, std::vector<Tween> tweens, std::string trigger = {}, bool loop = false,
                    std::string next = {}) {
  AnimatorState state;
  state.name = std::move(name);
  state.tweens = std::move(tweens);
  state.trigger = std::move(trigger);
  state.loop = loop;
  state.next = std::move(next);
  return state;
}

TEST_F(AnimatorTest, ATriggerPlaysItsStateFrameByFrame) {
  Animator& animator = MakeAnimator({State("Hidden", {Tween::Fade(1, 0, 0.1f)}, "Hide"),
                                     State("Pop", {Tween::Pop(0.5f, 0.25f), Tween::Fade(0, 1, 0.125f)}, "Show")});
  EXPECT_EQ(animator.CurrentState(), "");
  EXPECT_FALSE(animator.IsPlaying());

  animator.SetTrigger("Show");
  EXPECT_EQ(animator.CurrentState(), "Pop");
  EXPECT_TRUE(animator.IsPlaying());
  EXPECT_EQ(ScaleX(), 0.5f);  // its first values show at once
  EXPECT_EQ(badge->LocalScale().y, 0.5f);
  EXPECT_EQ(group->alpha, 0.0f);

  std::vector<float> scales;
  std::vector<float> alphas;
  std::vector<bool> playing;
  for (int frame = 1; frame <= 9; ++frame) {
    platform.RunFrame();
    scales.push_back(ScaleX());
    alphas.push_back(group->alpha);
    playing.push_back(animator.IsPlaying());
  }
  EXPECT_EQ(alphas, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1, 1, 1, 1, 1}));  // linear, 4 frames
  EXPECT_NEAR(scales[3], 0.5f + 0.5f * kOutBackHalf, 1e-5f);                      // halfway: past full size
  EXPECT_GT(scales[6], 1.0f);                                                     // still settling from the overshoot
  EXPECT_EQ(scales[7], 1.0f);                                                     // ends on its 8th frame (0.25 s) ...
  EXPECT_EQ(scales[8], 1.0f);
  EXPECT_EQ(playing, (std::vector<bool>{true, true, true, true, true, true, true, false, false}));  // ... exactly
  for (std::size_t i = 1; i < 4; ++i) EXPECT_GT(scales[i], scales[i - 1]);
  EXPECT_EQ(animator.CurrentState(), "Pop");  // an ended state without a next one stays current

  // Playing a state again starts it over.
  animator.Play("Pop");
  EXPECT_EQ(ScaleX(), 0.5f);
  EXPECT_EQ(animator.StateTime(), 0.0f);
  platform.RunFrame();
  animator.Stop();
  const float stopped = ScaleX();
  platform.RunFrames(3);
  EXPECT_FALSE(animator.IsPlaying());
  EXPECT_EQ(ScaleX(), stopped);
}

// Started from inside a frame, before or after the animator's own update: that frame shows the state's first
// values and the next one its first step.
class Trigger : public ComponentOf<Trigger> {
 public:
  Animator* animator = nullptr;
  long onFrame = 0;

 protected:
  void OnUpdate() override {
    if (GetEngine().GetTime().FrameCount() == onFrame) animator->SetTrigger("Show");
  }
};

TEST_F(AnimatorTest, AStateStartedDuringAFrameAdvancesFromTheNextOne) {
  for (const bool triggerFirst : {true, false}) {
    SCOPED_TRACE(triggerFirst ? "trigger updates first" : "animator updates first");
    Node& holder = scene().CreateNode("Holder");
    Trigger* trigger = triggerFirst ? &holder.AddComponent<Trigger>() : nullptr;
    Node& node = Element("Faded", {540, 960}, {100, 100}).GetNode();
    const UiGroup& alpha = node.AddComponent<UiGroup>();
    Animator& animator = node.AddComponent<Animator>();
    animator.AddState("Pop", {Tween::Fade(0, 1, 0.125f)}, "Show");
    if (!trigger) trigger = &holder.AddComponent<Trigger>();
    trigger->animator = &animator;
    trigger->onFrame = engine.GetTime().FrameCount() + 2;
    platform.RunFrames(2);
    EXPECT_EQ(animator.CurrentState(), "Pop");
    EXPECT_EQ(alpha.alpha, 0.0f);
    platform.RunFrame();
    EXPECT_EQ(alpha.alpha, 0.25f);
    platform.RunFrames(3);
    EXPECT_EQ(alpha.alpha, 1.0f);
    EXPECT_FALSE(animator.IsPlaying());
    scene().Destroy(holder);
    scene().Destroy(node);
  }
}

TEST_F(AnimatorTest, ALoopingStateStartsOverAndTheEntryStatePlaysAtCreation) {
  Animator& animator = MakeAnimator({State("Idle", {Tween::Pulse(1.1f, 0.5f)}, {}, true)}, "Idle");
  EXPECT_EQ(animator.CurrentState(), "Idle");
  struct Sample {
    int frames;  // since the start
    float scale;
  };
  const Sample samples[] = {{4, 1.05f}, {8, 1.1f}, {12, 1.05f}, {16, 1.0f}, {20, 1.05f}, {24, 1.1f}, {48, 1.0f}};
  int run = 0;
  for (const Sample& sample : samples) {
    platform.RunFrames(sample.frames - run);
    run = sample.frames;
    EXPECT_NEAR(ScaleX(), sample.scale, 1e-5f) << "after " << sample.frames << " frames";
    EXPECT_TRUE(animator.IsPlaying());
  }
  EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, AnEndedStateGoesOnToItsNextState) {
  Animator& animator = MakeAnimator({State("In", {Tween::Slide({0, -200}, {0, 0}, 0.25f)}, "Enter", false, "Idle"),
                                     State("Idle", {Tween::Pulse(1.1f, 0.5f)}, {}, true)});
  animator.SetTrigger("Enter");
  EXPECT_EQ(Y(), 100.0f);  // 200 reference pixels above its place
  platform.RunFrames(4);
  EXPECT_NEAR(Y(), 275.0f, 1e-3f);  // ease-out cubic halfway: seven eighths of the way
  platform.RunFrames(3);
  EXPECT_EQ(animator.CurrentState(), "In");
  platform.RunFrame();
  EXPECT_EQ(Y(), 300.0f);
  EXPECT_EQ(animator.CurrentState(), "Idle");
  EXPECT_TRUE(animator.IsPlaying());
  EXPECT_EQ(ScaleX(), 1.0f);
  platform.RunFrames(8);
  EXPECT_NEAR(ScaleX(), 1.1f, 1e-5f);

  // With a step that does not divide the length, the time past the end carries into the next state.
  platform.SetStep(0.1);
  animator.SetTrigger("Enter");
  platform.RunFrames(2);
  EXPECT_EQ(animator.CurrentState(), "In");
  platform.RunFrame();
  EXPECT_EQ(animator.CurrentState(), "Idle");
  EXPECT_NEAR(animator.StateTime(), 0.05f, 1e-5f);
}

// Fades change the alpha of a UiGroup, else of an Image, else of a Label, as a factor of its own alpha; the
// tweens run on game time.
TEST_F(AnimatorTest, FadesRunOnGameTimeOnTheNodesAlpha) {
  engine.GetTime().SetTimeScale(0.5f);
  struct Case {
    const char* name;
    std::function<float*(Node&)> dress;  // adds the faded component, answers its alpha
  };
  const Case cases[] = {
      {"group", [](Node& n) { return &n.AddComponent<UiGroup>().alpha; }},
      {"image",
       [](Node& n) {
         n.AddComponent<Image>().color.a = 0.8f;
         return &n.GetComponent<Image>()->color.a;
       }},
      {"label",
       [](Node& n) {
         n.AddComponent<Label>().color.a = 0.6f;
         return &n.GetComponent<Label>()->color.a;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node& node = Element(c.name, {540, 960}, {100, 100}).GetNode();
    float* alpha = c.dress(node);
    const float base = *alpha;
    Animator prototype;
    prototype.AddState("Out", {Tween::Fade(1, 0.5f, 0.25f)});
    Animator& animator = node.AddComponent<Animator>(prototype);
    animator.Play("Out");
    platform.RunFrames(8);  // 0.125 s of game time at half speed
    EXPECT_NEAR(*alpha, base * 0.75f, 1e-6f);
    EXPECT_TRUE(animator.IsPlaying());
    platform.RunFrames(8);
    EXPECT_NEAR(*alpha, base * 0.5f, 1e-6f);
    EXPECT_FALSE(animator.IsPlaying());
  }
}

// Two scale tweens in sequence: before either has begun the first one's start shows, then the last one
// that has begun decides.
TEST_F(AnimatorTest, TheLastBegunTweenOfAPropertyWins) {
  Tween first = Tween::Pop(2, 0.125f, 0.125f);
  first.easing = Easing::Linear;
  Tween second{Tween::Property::Scale, {1, 1}, {3, 3}, 0.25f, 0.125f, Easing::Linear};
  Animator& animator = MakeAnimator({State("Twice", {first, second})});
  animator.Play("Twice");
  struct Sample {
    int frames;
    float scale;
  };
  const Sample samples[] = {{0, 2}, {2, 2}, {4, 2}, {6, 1.5f}, {8, 1}, {10, 2}, {12, 3}, {14, 3}};
  int run = 0;
  for (const Sample& sample : samples) {
    platform.RunFrames(sample.frames - run);
    run = sample.frames;
    EXPECT_NEAR(ScaleX(), sample.scale, 1e-6f) << "after " << sample.frames << " frames";
  }
  EXPECT_EQ(animator.states[0].Length(), 0.375f);
}

// A trigger set on every frame (a button that stays "activate" while a reward waits) lets its state play on;
// once the state has ended, or another one runs, the trigger starts it over.
TEST_F(AnimatorTest, ATriggerSetAgainWhileItsStateRunsLetsItPlayOn) {
  Animator& animator = MakeAnimator(
      {State("Active", {Tween::Pulse(1.2f, 0.5f)}, "activate", true), State("Pop", {Tween::Pop(0.5f, 0.25f)}, "pop")});
  animator.SetTrigger("activate");
  for (int frame = 1; frame <= 8; ++frame) {
    platform.RunFrame();
    animator.SetTrigger("activate");
  }
  EXPECT_NEAR(animator.StateTime(), 0.25f, 1e-6f);
  EXPECT_NEAR(ScaleX(), 1.2f, 1e-5f) << "the pulse's peak, half-way through";

  animator.SetTrigger("pop");
  platform.RunFrames(8);
  EXPECT_FALSE(animator.IsPlaying());
  animator.SetTrigger("pop");
  EXPECT_EQ(ScaleX(), 0.5f) << "an ended state starts over";
  animator.SetTrigger("activate");
  EXPECT_EQ(animator.CurrentState(), "Active");
  EXPECT_EQ(animator.StateTime(), 0.0f);
}

TEST_F(AnimatorTest, UnknownStatesAndTriggersAreReported) {
  LogCapture log;
  Animator& animator = MakeAnimator({State("Pop", {Tween::Pop(0.5f, 0.25f)}, "Show", false, "Gone")});
  animator.SetTrigger("Nope");
  animator.Play("Missing");
  EXPECT_EQ(animator.CurrentState(), "");
  animator.SetTrigger("Show");
  platform.RunFrames(8);
  EXPECT_EQ(animator.CurrentState(), "Pop");
  EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Warning, "Animator on Badge: no state has the trigger Nope"},
                                               {LogLevel::Warning, "Animator on Badge: no state is called Missing"},
                                               {LogLevel::Warning, "Animator on Badge: no state is called Gone"}}));
}

TEST_F(AnimatorTest, AClonePlaysItsOwnCopyOfTheStates) {
  Animator& animator = MakeAnimator({State("Pop", {Tween::Pop(0.5f, 0.25f)}, "Show")});
  animator.SetTrigger("Show");
  platform.RunFrames(2);
  badge->SetLocalScale({1, 1, 1});  // a template's scale, not a moment of the pop
  Node& copy = scene().Instantiate(*badge);
  Animator& cloned = *copy.GetComponent<Animator>();
  ASSERT_EQ(cloned.states.size(), 1u);
  EXPECT_EQ(cloned.states[0].name, "Pop");
  EXPECT_EQ(cloned.states[0].tweens.size(), 1u);
  EXPECT_EQ(cloned.CurrentState(), "");  // idle: the original's progress is not copied
  EXPECT_FALSE(cloned.IsPlaying());

  animator.Stop();
  cloned.SetTrigger("Show");
  EXPECT_EQ(copy.LocalScale().x, 0.5f);
  EXPECT_EQ(ScaleX(), 1.0f);  // the original is left alone

  // An entry state plays when the clone is created.
  Node prototype("Pulse");
  prototype.AddComponent<Animator>().entryState = "Idle";
  prototype.GetComponent<Animator>()->AddState("Idle", {Tween::Pulse(1.1f, 0.5f)}).loop = true;
  const Animator& live = *scene().Instantiate(prototype).GetComponent<Animator>();
  EXPECT_EQ(live.CurrentState(), "Idle");
  EXPECT_TRUE(live.IsPlaying());
  EXPECT_FALSE(prototype.GetComponent<Animator>()->IsPlaying());  // a template gets no call-ins
}

}  // namespace
}  // namespace engine::testing
