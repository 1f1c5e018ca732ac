#pragma once
// The screenshot sharer, the premium switch and the share panel in a scene of their own, on the headless
// platform with a 1080 x 1920 screen (one screen pixel per reference pixel), the authored look, and the
// player's data folder in a fresh temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/runtime/Engine.hpp"
#include "engine/storage/Files.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/config/GameConfig.hpp"
#include "game/scene/SharePanelScene.hpp"
#include "game/share/CapturedImage.hpp"
#include "game/share/ScreenshotSharer.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "support/AuthoredSettings.hpp"
#include "support/TempFolder.hpp"

namespace Marrowen::testing {

inline GameConfig::Look AuthoredLook() { return GameConfig::Parse(test_support::AuthoredText()).look; }

// A fresh temporary folder that is the player's data folder while it lives.
class DataFolder : public test_support::TempFolder {
 public:
  DataFolder() { engine::files::SetPersistentDataPath(Path().string()); }
  ~DataFolder() { engine::files::SetPersistentDataPath(""); }
};

class ShareSceneTest : public ::testing::Test {
 public:
  ShareSceneTest() {
    engine.Scenes().Register("Share", [this](engine::Scene& scene) {
      BuildScreenshotSharing(scene);
      engine::Node& canvas = scene.CreateNode("Canvas");
      canvas.AddComponent<engine::RectTransform>().Stretch();
      panel = BuildSharePanel(canvas, look);
      if (frameSize) panel.controller->container->GetComponent<engine::RectTransform>()->sizeDelta = *frameSize;
      panel.controller->scaleMode = scaleMode;
    });
  }

  // Loads the scene and runs the frame of its starts.
  void Load() {
    engine.Scenes().LoadScene("Share");
    platform.RunFrame();
  }

  // A picture of one colour, registered as the sharer's would be.
  std::shared_ptr<CapturedImage> Picture(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                         const std::string& name = ScreenshotSharer::kTextureName) {
    engine::Bitmap pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.pixels.size(); i += 4) {
      pixels.pixels[i] = r;
      pixels.pixels[i + 1] = g;
      pixels.pixels[i + 2] = b;
      pixels.pixels[i + 3] = 128;  // the picture is made opaque
    }
    auto picture = std::make_shared<CapturedImage>(name);
    EXPECT_TRUE(picture->CopyFrom(pixels, engine.Textures()));
    return picture;
  }

  // Opens the panel on `picture` as the screens do (outside a frame), without running a frame.
  void Open(std::shared_ptr<const CapturedImage> picture) {
    panel.controller->ImgTex = std::move(picture);
    panel.shareUI->SetActive(true);
  }
  void Close() { panel.shareUI->SetActive(false); }

  engine::Node& Part(const std::string& path) {
    engine::Node* node = panel.shareUI->Find(path);
    if (!node) throw std::logic_error("the panel has no " + path);
    return *node;
  }
  bool Showing(const engine::Handle<engine::Node>& node) { return node && node->ActiveInHierarchy(); }
  // Taps the centre of a part of the panel, as a finger would, and runs the frame that handles it.
  void Tap(const std::string& path) {
    platform.Tap(Part(path).GetComponent<engine::RectTransform>()->ScreenRect().Center());
    platform.RunFrame();
  }

  static constexpr const char* kPngButton = "Card/Toolbar/FormatSwitch/PngButton";
  static constexpr const char* kGifButton = "Card/Toolbar/FormatSwitch/GifButton";
  static constexpr const char* kShareButton = "Card/Toolbar/ShareButton";

  GameConfig::Look look = AuthoredLook();
  std::optional<engine::Vec2> frameSize;
  ScaleMode scaleMode = ScaleMode::AutoHeight;
  DataFolder folder;
  engine::Engine engine;
  platform::headless::HeadlessPlatform platform{engine, 1.0 / 30.0};
  SharePanel panel;
};

}  // namespace Marrowen::testing
