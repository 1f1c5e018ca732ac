#pragma once
// The headless platform: no window, frames at a fixed step of real time. Tests and tools drive the engine
// through it: run N frames, run until a condition holds, or run for a span of game time. Pointer input is
// scripted: Tap queues a press and a release that the next frame's input stage handles (UI first, then the
// scene), and TapWorldPoint / TapNode tap where a scene point appears through the main camera.
#include <functional>
#include <optional>
#include <vector>

#include "engine/runtime/Engine.hpp"
#include "platform/headless/HeadlessAudioDevice.hpp"

namespace engine {
class Node;
}

namespace platform::headless {

class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(engine::Engine& engine, double step = 1.0 / 30.0);
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  engine::Engine& GetEngine() { return engine_; }
  double Step() const { return step_; }
  void SetStep(double seconds) { step_ = seconds; }

  // The screen in pixels (1080 x 1920, portrait, unless set).
  engine::Vec2 ScreenSize() const { return engine_.ScreenSize(); }
  void SetScreenSize(engine::Vec2 size) { engine_.SetScreenSize(size); }

  // Queues a press and a release at a screen point (pixels, origin top-left) for the next frame.
  void Tap(engine::Vec2 screenPos);
  // The app leaves the player's sight, as a platform reports a lost focus, a hidden page or a lost context.
  void Suspend();
  // Where a world point appears on screen through the main camera; none without a camera, behind it, or
  // off the screen.
  std::optional<engine::Vec2> WorldToScreen(engine::Vec3 world) const;
  // Taps where a world point appears through the main camera; false (and nothing queued) when it is not on
  // the screen.
  bool TapWorldPoint(engine::Vec3 world);
  // Taps the centre of the node's collider (the node's position when it has none), as TapWorldPoint.
  bool TapNode(const engine::Node& node);

  void RunFrame();
  void RunFrames(int count);
  // Runs frames until `done` holds (checked before each frame); false when `maxFrames` ran out first.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 1000000);
  // Runs frames until at least `gameSeconds` more of game time have passed.
  void RunFor(double gameSeconds);
  long FramesRun() const { return framesRun_; }
  // The audio device: it pulls the engine's mixer by the frame's step, as a sound card would, and only counts.
  HeadlessAudioDevice& Audio() { return audio_; }
  // The vibrations the game asked for, in milliseconds each, in order (this platform has a motor that only
  // counts).
  const std::vector<int>& Vibrations() const { return vibrations_; }

 private:
  engine::Engine& engine_;
  double step_;
  long framesRun_ = 0;
  HeadlessAudioDevice audio_;
  std::vector<int> vibrations_;
};

}  // namespace platform::headless
