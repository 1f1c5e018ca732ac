#pragma once
// The game as the headless binary builds it, for the benchmarks: the packed settings and pattern lists, the
// synthesised clips and the authored scene, at the game's frame step with an in-memory preference store.
#include <cstdint>
#include <functional>

#include "engine/runtime/Engine.hpp"
#include "game/config/GameConfig.hpp"
#include "game/data/PackedPatternLists.hpp"
#include "game/flow/GameManager.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/GameSettingsResource.hpp"
#include "game/sound/SynthClips.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace bench {

class HeadlessGame {
 public:
  // `adjust` may change the authored settings before the scene is first built.
  explicit HeadlessGame(std::uint32_t seed, const std::function<void(Marrowen::GameConfig&)>& adjust = {}) {
    Marrowen::GameManager::isRestart = false;  // a launch of its own
    engine.GetRandom().Seed(seed);
    Marrowen::RegisterPackedPatternLists(engine.GetResources());
    Marrowen::RegisterGameSettings(engine.GetResources());
    config = Marrowen::GameConfig::Parse(*engine.GetResources().Load(Marrowen::kGameSettingsResource));
    if (adjust) adjust(config);
    clips = Marrowen::MakeDefaultClips(engine.Audio()->SampleRate());
    Marrowen::RegisterGameScene(engine, {config, clips});
    engine.Scenes().LoadScene(Marrowen::kGameSceneName);
    platform.RunFrame();
  }

  Marrowen::GameConfig config;  // the scene's builder refers to these two for every load
  Marrowen::SynthClips clips;
  engine::Engine engine;
  platform::headless::HeadlessPlatform platform{engine, 1.0 / 30.0};
};

}  // namespace bench
