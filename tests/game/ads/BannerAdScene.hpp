#pragma once
// TapAd on the headless platform with the house SDK (initialised half a second after Init, banners loaded
// in a fifth of a second) and a status label, in a scene of its own. The fixture starts in the game's
// English and puts it back afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/runtime/Engine.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ads/HouseAdSdk.hpp"
#include "game/ads/TapAd.hpp"
#include "game/texts/Language.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace Marrowen::testing {

inline constexpr double kAdStep = 1.0 / 30.0;

inline ads::HouseAdSettings TestSdkSettings() {
  ads::HouseAdSettings settings;
  settings.initSeconds = 0.5;
  settings.loadSeconds = 0.2;
  return settings;
}

class BannerAdTest : public ::testing::Test {
 public:
  BannerAdTest() {
    GameLanguage::Choose(Language::English, engine.Prefs());
    engine.Scenes().Register("Ads", [this](engine::Scene& scene) {
      engine::Node& status = scene.CreateNode("Status");
      status.AddComponent<engine::RectTransform>();
      auto& label = status.AddComponent<engine::Label>();
      auto& tapAd = scene.CreateNode("TapAd").AddComponent<TapAd>();
      tapAd.text = &label;
      tapAd.sdk = sdk;
      tapAd.LANDSCAPE_BANNER_ID = 4242;
      tapAd.mediaId = 777;
      tapAd.mediaKey = std::string(64, 'K');
      tapAd.channel = "test-channel";
      tapAd.clientId = "clientidclientid18";
      tapAd.bannerBaseline = baseline;
      tapAd.bannerOffset = offset;
    });
  }
  ~BannerAdTest() override { GameLanguage::Choose(Language::English, engine.Prefs()); }

  // Loads the scene and runs the frame of its starts (TapAd initialises the SDK there).
  void Load() {
    engine.Scenes().LoadScene("Ads");
    platform.RunFrame();
  }
  // A new SDK, not initialised, for a new load of the scene.
  void LoadWithFreshSdk() {
    sdk = std::make_shared<ads::HouseAdSdk>(engine, TestSdkSettings());
    Load();
  }
  TapAd& Ad() { return *engine.GetScene().FindComponent<TapAd>(); }
  std::string Status() { return Ad().text->text; }
  ads::HouseBannerAd* Banner() { return dynamic_cast<ads::HouseBannerAd*>(Ad()._tapBannerAd.get()); }
  void RunUntilInitialised() {
    ASSERT_TRUE(platform.RunUntil([this] { return sdk->IsInited(); }, 100));
  }
  // The banners' root nodes in the scene.
  int BannerRoots() {
    int count = 0;
    for (const auto& root : engine.GetScene().Roots()) count += !root->IsDestroyed() && root->Name() == "HouseBannerAd";
    return count;
  }

  std::string baseline = "1";
  std::string offset;
  engine::Engine engine;
  platform::headless::HeadlessPlatform platform{engine, kAdStep};
  std::shared_ptr<ads::HouseAdSdk> sdk = std::make_shared<ads::HouseAdSdk>(engine, TestSdkSettings());
};

}  // namespace Marrowen::testing
