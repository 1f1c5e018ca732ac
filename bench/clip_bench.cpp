// The animated clip's costs in a real window under the OpenGL ES renderer: a frame of play with the clip
// recorder on and off (on: 12.5 asynchronous reads of the camera's view a second, at 288 pixels wide), one
// read started and taken by itself, and encoding four seconds of recorded play as a GIF (what the desktop's
// thread, or the web's slices, do after a game). Needs a display (scripts/bench runs it inside Xvfb).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "WindowedGame.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/DeviceServices.hpp"
#include "game/share/ClipRing.hpp"
#include "game/share/GifClip.hpp"
#include "game/share/PremiumFeaturesManager.hpp"

namespace {

// Five seconds of play with the clip recorder switched on or off (the premium switch) from the start.
bench::WindowedGame PlayedGame(bool recording) {
  return bench::WindowedGame({.framesOfPlay = 300, .beforePlay = [recording] {
                                Marrowen::PremiumFeaturesManager::Instance()->enablePremiumFeatures = recording;
                              }});
}

void BM_FrameWithClip(benchmark::State& state) {
  bench::WindowedGame game = PlayedGame(state.range(0) != 0);
  if (!game.platform) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) game.platform->RunFrame();
}
BENCHMARK(BM_FrameWithClip)->Arg(0)->Arg(1)->ArgName("recording")->Unit(benchmark::kMillisecond);

// One read of the camera's view at the clip's size, started and (frames later, as the recorder does) taken.
void BM_ClipRead(benchmark::State& state) {
  bench::WindowedGame game = PlayedGame(false);
  if (!game.platform) {
    state.SkipWithError("no window");
    return;
  }
  const engine::Camera* camera = engine::Camera::Main(game.engine.GetScene());
  engine::DeviceServices& device = game.engine.Device();
  std::vector<engine::Bitmap> taken;
  for (auto _ : state) {
    device.StartCameraRead(*camera, 288, 512);
    taken.clear();
    device.TakeCameraReads(taken);
  }
}
BENCHMARK(BM_ClipRead)->Unit(benchmark::kMillisecond);

// Four seconds of recorded play (50 frames of 288 x 512) encoded as the clip's GIF.
void BM_ClipEncode(benchmark::State& state) {
  bench::WindowedGame game = PlayedGame(false);
  if (!game.platform) {
    state.SkipWithError("no window");
    return;
  }
  const engine::Camera* camera = engine::Camera::Main(game.engine.GetScene());
  engine::DeviceServices& device = game.engine.Device();
  Marrowen::ClipRing ring;
  ring.Reset(288, 512, 50);
  std::vector<engine::Bitmap> taken;
  for (int frame = 0; ring.Count() < 50 && frame < 2000; ++frame) {
    if (frame % 5 == 0) device.StartCameraRead(*camera, 288, 512);
    game.platform->RunFrame();
    taken.clear();
    device.TakeCameraReads(taken);
    for (const auto& bitmap : taken) ring.Push(bitmap);
  }
  const auto clip = std::make_shared<const Marrowen::ClipFrames>(ring.Copy(8));
  std::size_t bytes = 0;
  int steps = 0;
  for (auto _ : state) {
    Marrowen::GifClipEncoder encoder(clip);
    steps = 1;
    while (!encoder.Step()) ++steps;
    bytes = encoder.Bytes().size();
  }
  state.counters["gifKiB"] = static_cast<double>(bytes) / 1024.0;
  state.counters["steps"] = steps;
}
BENCHMARK(BM_ClipEncode)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
