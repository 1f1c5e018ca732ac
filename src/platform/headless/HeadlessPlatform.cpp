#include "platform/headless/HeadlessPlatform.hpp"

namespace engine {

HeadlessPlatform::HeadlessPlatform(Engine& engine, double step) : engine_(engine), step_(step) {
  engine_.SetPlatform(PlatformKind::Headless);
}

void HeadlessPlatform::RunFrame() {
  engine_.Tick(step_);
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
  return done();
}

void HeadlessPlatform::RunFor(double gameSeconds) {
  const double end = engine_.GetTime().GameTime() + gameSeconds - 1e-9;
  // A time scale of 0 never reaches the end: stop after the frames such a span would take at scale 1.
  const long limit = static_cast<long>(gameSeconds / step_) + 2;
  for (long i = 0; engine_.GetTime().GameTime() < end; ++i) {
    if (i > limit && engine_.GetTime().TimeScale() == 0) break;
    RunFrame();
  }
}

}  // namespace engine
