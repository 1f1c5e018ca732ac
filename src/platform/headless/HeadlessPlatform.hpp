#pragma once
// The headless platform: no window, frames at a fixed step of real time. Tests and tools drive the engine
// through it: run N frames, run until a condition holds, or run for a span of game time.
#include <functional>

#include "engine/runtime/Engine.hpp"

namespace engine {

class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(Engine& engine, double step = 1.0 / 30.0);

  Engine& GetEngine() { return engine_; }
  double Step() const { return step_; }
  void SetStep(double seconds) { step_ = seconds; }

  void RunFrame();
  void RunFrames(int count);
  // Runs frames until `done` holds (checked before each frame); false when `maxFrames` ran out first.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 1000000);
  // Runs frames until at least `gameSeconds` more of game time have passed.
  void RunFor(double gameSeconds);
  long FramesRun() const { return framesRun_; }

 private:
  Engine& engine_;
  double step_;
  long framesRun_ = 0;
};

}  // namespace engine
