#pragma once
// The authored game scene: camera, light, board, settings holders, templates, the state machine, the player
// controller and the long-lived services, all wired, with every tunable value taken from the game settings.
#include <functional>
#include <memory>

#include "engine/scene/Scene.hpp"
#include "game/ads/AdSdk.hpp"
#include "game/config/GameConfig.hpp"
#include "game/sound/SynthClips.hpp"

namespace Marrowen {

inline constexpr const char* kGameSceneName = "Game";

// What the scene is built from; both outlive every load of the scene.
struct GameSceneSources {
  const GameConfig& config;
  const SynthClips& clips;
  bool debugAds = false;  // show the banner advertisement's status line
  // The advertising SDK for the whole run; none: RegisterGameScene makes the house SDK once.
  std::shared_ptr<ads::AdSdk> adSdk;
};

void BuildGameScene(engine::Scene& scene, const GameSceneSources& sources);

// Registers the game scene with the engine under its name (build index 0 when it is the first).
void RegisterGameScene(engine::Engine& engine, const GameSceneSources& sources);

}  // namespace Marrowen
