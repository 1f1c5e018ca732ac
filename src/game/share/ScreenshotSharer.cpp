/*
 * Takes a picture of the game view when the player dies, provided the premium and sharing switches
 * allow it. Enabling the component subscribes it to the game's events; the death handler checks
 * the switches and starts a task that spreads over several frames and leaves its result in
 * CapturedScreenshot. The state-change handler does nothing.
 */
#include "game/share/ScreenshotSharer.hpp"

#include <optional>

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/board/PlayerController.hpp"
#include "game/flow/GameManager.hpp"
#include "game/instances/SharedInstance.hpp"
#include "game/share/PremiumFeaturesManager.hpp"

namespace Marrowen {

ScreenshotSharer* ScreenshotSharer::Instance() { return SharedInstance<ScreenshotSharer>::Get(); }

void ScreenshotSharer::OnCreate() {
  SharedInstance<ScreenshotSharer>::Register(*this, DuplicateRemoval::AtEndOfFrame);
  sharedImageFormat = SharedImageType::PNG;
}

void ScreenshotSharer::OnEnable() {
  // Both callbacks hold `this`, so OnDisable has to drop the subscriptions before the component
  // goes away.
  playerDied_ = PlayerController::PlayerDied.Subscribe([this] { PlayerController_PlayerDied(); });
  gameStateChanged_ = GameManager::GameStateChanged.Subscribe(
      [this](GameState newState, GameState oldState) { GameManager_GameStateChanged(newState, oldState); });
}

void ScreenshotSharer::OnDisable() {
  playerDied_.Reset();
  gameStateChanged_.Reset();
}

void ScreenshotSharer::GameManager_GameStateChanged(GameState, GameState) {}

void ScreenshotSharer::PlayerController_PlayerDied() {
  const PremiumFeaturesManager* premium = PremiumFeaturesManager::Instance();
  // Without a registered manager the features count as off.
  if (!premium || !premium->enablePremiumFeatures || disableSharing) return;
  if (sharedImageFormat != SharedImageType::PNG && sharedImageFormat != SharedImageType::Both) return;
  capture_ = StartTask(CRSaveScreenshot());
}

engine::Task ScreenshotSharer::CRSaveScreenshot() {
  co_await engine::EndOfFrame();
  engine::Engine& engine = GetEngine();
  // The main camera renders once into a temporary target of the screen's size, which is read back.
  std::optional<engine::Bitmap> target;
  if (const engine::Camera* camera = engine::Camera::Main(engine.GetScene())) target = engine.CaptureCamera(*camera);
  co_await engine::NextFrame();
  // The camera draws to the screen again.
  co_await engine::NextFrame();
  if (!target) {
    engine::Log::Info("ScreenshotSharer: no screenshot taken, the platform cannot capture the game view.");
    co_return;
  }
  // The object is refilled rather than replaced, so whoever already holds the pointer sees the new
  // pixels.
  if (!CapturedScreenshot) CapturedScreenshot = std::make_shared<CapturedImage>(kTextureName);
  CapturedScreenshot->CopyFrom(*target, engine.Textures());
}

}  // namespace Marrowen
