#pragma once
// The game in a real window for the benchmarks: a hidden 540 x 960 window under the OpenGL ES renderer at a fixed
// step of 1/60 s, without sound, every board with a minute on its clock and the tutorial already seen, played by
// the autoplay for a while before anything is measured. Without a display `platform` is null.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Engine.hpp"
#include "engine/text/FontResource.hpp"
#include "game/autoplay/Autoplay.hpp"
#include "game/config/GameConfig.hpp"
#include "game/data/PackedPatternLists.hpp"
#include "game/flow/GameManager.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/GameSettingsResource.hpp"
#include "game/sound/SynthClips.hpp"
#include "platform/desktop/DesktopPlatform.hpp"

namespace bench {

struct WindowedGameOptions {
  int framesOfPlay = 600;  // frames the autoplay plays before the benchmark starts
  int inactiveWaitMilliseconds = 250;
  // Called once the scene has run its first frame, before the autoplay starts.
  std::function<void()> beforePlay;
};

class WindowedGame {
 public:
  explicit WindowedGame(const WindowedGameOptions& options = {}) {
    Marrowen::GameManager::isRestart = false;  // a launch of its own
    engine.GetRandom().Seed(20240611u);
    platform::desktop::DesktopOptions desktop;
    desktop.window.hidden = true;
    desktop.window.width = 540;
    desktop.window.height = 960;
    desktop.fixedStep = 1.0 / 60.0;
    desktop.audio = false;
    desktop.inactiveWaitMilliseconds = options.inactiveWaitMilliseconds;
    std::string error;
    platform = platform::desktop::DesktopPlatform::Open(engine, desktop, error);
    if (!platform) return;
    Marrowen::RegisterPackedPatternLists(engine.GetResources());
    Marrowen::RegisterGameSettings(engine.GetResources());
    engine::RegisterPackedFont(engine.GetResources());
    engine.SetFont(engine::LoadFont(engine.GetResources()));
    config = Marrowen::GameConfig::Parse(*engine.GetResources().Load(Marrowen::kGameSettingsResource));
    for (auto& level : config.levels) level = Marrowen::BoardLevel(level.Name(), 60.0f, 3, 1000);
    clips = Marrowen::MakeDefaultClips(engine.Audio()->SampleRate());
    Marrowen::RegisterGameScene(engine, {config, clips});
    engine.Prefs().SetInt(config.misc.firstTimePlayKey, 1);
    engine.Scenes().LoadScene(Marrowen::kGameSceneName);
    platform->RunFrame();
    if (options.beforePlay) options.beforePlay();
    engine.GetScene().CreateNode("Autoplay").AddComponent<Marrowen::Autoplay>();
    for (int i = 0; i < options.framesOfPlay; ++i) platform->RunFrame();
  }

  Marrowen::GameConfig config;  // the scene's builder refers to these two for every load
  Marrowen::SynthClips clips;
  engine::Engine engine;
  std::unique_ptr<platform::desktop::DesktopPlatform> platform;
};

}  // namespace bench
