#pragma once
// A game scene holding the long-lived progress services, on the headless platform with a fixed step, an
// in-memory preference store and a clock stopped at 2024-03-10 10:00 local time in a +02:00 zone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/runtime/Engine.hpp"
#include "game/progress/CoinManager.hpp"
#include "game/progress/DailyRewardController.hpp"
#include "game/progress/ScoreManager.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace Marrowen::testing {

class ProgressSceneTest : public ::testing::Test {
 protected:
  ProgressSceneTest() {
    auto store = std::make_unique<engine::MemoryPreferenceStore>();
    prefs = store.get();
    engine.SetPrefs(std::move(store));
    engine.GetClock().SetZone(std::make_shared<engine::FixedOffsetTimeZone>(std::chrono::hours(2)));
    engine.GetClock().SetFixedUtcNow(engine::DateTime::FromCivil(2024, 3, 10, 8, 0, 0, engine::DateTimeKind::Utc));
    engine.Scenes().Register("Game", [this](engine::Scene& scene) {
      scene.CreateNode("Score").AddComponent<ScoreManager>();
      scene.CreateNode("Coins").AddComponent<CoinManager>().initialCoins = initialCoins;
      scene.CreateNode("DailyReward").AddComponent<DailyRewardController>();
    });
  }

  // Loads the game scene and runs its first frame, in which the services start.
  void LoadGame() {
    engine.Scenes().LoadScene("Game");
    platform.RunFrame();
  }

  ScoreManager& score() { return *ScoreManager::Instance(); }
  CoinManager& coins() { return *CoinManager::Instance(); }
  DailyRewardController& reward() { return *DailyRewardController::Instance(); }
  engine::DateTime LocalNow() { return engine.GetClock().Now(); }

  std::int32_t initialCoins = 0;  // the scene's setting of CoinManager.initialCoins
  engine::Engine engine;
  platform::headless::HeadlessPlatform platform{engine, 0.1};
  engine::MemoryPreferenceStore* prefs = nullptr;  // owned by the engine
};

}  // namespace Marrowen::testing
