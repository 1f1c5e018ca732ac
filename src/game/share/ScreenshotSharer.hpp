#pragma once
// Captures the game view when the player loses, for the share panel, and composes the share card from it.
// One shared instance, kept across scene loads; a copy arriving with a reloaded scene is disabled at once
// and removes its node at the end of the frame. Every creation, the copy's included, ends with
// sharedImageFormat = PNG.
//
// On PlayerController::PlayerDied, while PremiumFeaturesManager.enablePremiumFeatures is on, disableSharing
// is off and the format is PNG or Both, the capture task runs: it waits to the end of the frame, renders
// the main camera alone into a temporary target of the screen's size and reads it back (the engine's
// camera capture), waits one frame, lets the camera draw to the screen again, waits one more frame and then
// copies the read pixels into CapturedScreenshot. The first capture makes that image; every later one
// refills the same object, at the new size when the screen has changed. On a platform that cannot capture
// (the headless one) nothing is captured and the image stays as it was.
//
// After a capture the share card (ShareCard) is drawn from it with the game's score and best score (taken
// when the player died) into ShareCardImage, and encoded as PNG into ShareCardPng; on a platform that cannot
// draw offscreen there is no card and the panel shows the captured picture itself.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Task.hpp"
#include "engine/scene/Component.hpp"
#include "game/flow/GameState.hpp"
#include "game/share/CapturedImage.hpp"

namespace Marrowen {

enum class SharedImageType { PNG = 0, GIF = 1, Both = 2 };

class ShareCard;

// The score of the game that just ended, as the card shows it.
struct ScoreOfGame {
  std::int32_t score = 0;
  std::int32_t best = 0;
  bool newBest = false;
};

class ScreenshotSharer : public engine::ComponentOf<ScreenshotSharer> {
 public:
  // The names the captured image and the card are registered under in the engine's textures.
  static constexpr const char* kTextureName = "share.screenshot";
  static constexpr const char* kCardTextureName = "share.card";

  // The registered instance, or null.
  static ScreenshotSharer* Instance();

  bool disableSharing = false;
  SharedImageType sharedImageFormat = SharedImageType::Both;
  std::string shareMessage = "Awesome! I've just scored [score] in [AppName]! [#AppName]";
  std::string pngFilename = "screenshot";

  // The last captured image, or null before the first capture.
  std::shared_ptr<CapturedImage> CapturedScreenshot;
  // The share card of the last capture, and its PNG; null / empty without one.
  std::shared_ptr<CapturedImage> ShareCardImage;
  std::vector<std::uint8_t> ShareCardPng;

  // What the panel shows: the card, else the captured picture.
  std::shared_ptr<const CapturedImage> PictureToShare() const {
    return ShareCardImage ? ShareCardImage : CapturedScreenshot;
  }
  const ScoreOfGame& LastGame() const { return lastGame_; }

  void PlayerController_PlayerDied();
  void GameManager_GameStateChanged(GameState newState, GameState oldState);
  // Whether a capture task is under way.
  bool Capturing() const { return capture_.Running(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task CRSaveScreenshot();
  void ComposeCard();

  engine::Subscription playerDied_;
  engine::Subscription gameStateChanged_;
  engine::TaskHandle capture_;
  ScoreOfGame lastGame_;
  ShareCard* card_ = nullptr;  // a child of this node, so it lives as long as this component
};

}  // namespace Marrowen
