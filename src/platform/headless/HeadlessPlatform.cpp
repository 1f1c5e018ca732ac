/*
 * Drives an engine from code, without a window. Construction sets the screen, connects the audio
 * device to the engine's mixer and installs a vibrator that records its calls. The run methods all
 * come down to single frames, each of which ticks the engine and then advances the audio by the
 * same step. The engine is held by reference and must outlive this object, whose destructor still
 * calls it.
 */
#include "platform/headless/HeadlessPlatform.hpp"

#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"

namespace platform::headless {

HeadlessPlatform::HeadlessPlatform(engine::Engine& engine, double step) : engine_(engine), step_(step) {
  engine_.SetPlatform(engine::PlatformKind::Headless);
  engine_.SetScreenSize({1080, 1920});
  audio_.Open(engine_.Audio());
  engine_.SetVibrator([this](int milliseconds) {
    vibrations_.push_back(milliseconds);
    return true;
  });
}

// The vibrator captured this object, so it is replaced with an empty one before the object goes.
HeadlessPlatform::~HeadlessPlatform() { engine_.SetVibrator({}); }

void HeadlessPlatform::Tap(engine::Vec2 screenPos) { engine_.GetInput().Tap(screenPos); }

void HeadlessPlatform::Suspend() { engine_.OnSuspend.Raise(); }

std::optional<engine::Vec2> HeadlessPlatform::WorldToScreen(engine::Vec3 world) const {
  const engine::Camera* camera = engine::Camera::Main(engine_.GetScene());
  if (!camera) return std::nullopt;
  const engine::Vec3 point = camera->WorldToScreenPoint(world);
  const engine::Vec2 screen = engine_.ScreenSize();
  // The right and bottom edges are exclusive: on a screen 1080 wide, x = 1080 is already off it.
  if (point.z <= 0 || point.x < 0 || point.y < 0 || point.x >= screen.x || point.y >= screen.y) return std::nullopt;
  return engine::Vec2{point.x, point.y};
}

bool HeadlessPlatform::TapWorldPoint(engine::Vec3 world) {
  const auto screenPos = WorldToScreen(world);
  if (screenPos) Tap(*screenPos);
  return screenPos.has_value();
}

bool HeadlessPlatform::TapNode(const engine::Node& node) {
  const auto* collider = node.GetComponent<engine::Collider>();
  return TapWorldPoint(collider ? collider->GetWorldShape().center : node.Position());
}

void HeadlessPlatform::RunFrame() {
  engine_.Tick(step_);
  audio_.Update(step_);
  ++framesRun_;
}

void HeadlessPlatform::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

bool HeadlessPlatform::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    RunFrame();
  }
  // One more check, since the last frame allowed may be the one that met the condition.
  return done();
}

void HeadlessPlatform::RunFor(double gameSeconds) {
  // The small tolerance keeps rounding in the summed steps from costing an extra frame.
  const double end = engine_.GetTime().GameTime() + gameSeconds - 1e-9;
  // A time scale of 0 never reaches the end: stop after the frames such a span would take at scale 1.
  const long limit = static_cast<long>(gameSeconds / step_) + 2;
  for (long i = 0; engine_.GetTime().GameTime() < end; ++i) {
    // For 2 seconds at a step of 0.5 the limit is 6, so a stopped clock ends the loop after 7
    // frames; a slow but nonzero scale runs on.
    if (i > limit && engine_.GetTime().TimeScale() == 0) break;
    RunFrame();
  }
}

}  // namespace platform::headless
