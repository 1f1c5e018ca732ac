/*
 * Builds a scene's banner advertisement and brings it on screen by itself. BuildBannerAd gives a
 * TapAd the SDK and the configured identifiers, then places a BannerAdAutoShow beside it. That
 * component waits in a task for the SDK, asks the TapAd to load, and plays the banner when
 * BannerLoaded fires, so only that event joins loading to showing. The SDK comes in as an
 * argument; MakeHouseAdSdk makes one from the settings.
 */
#include "game/scene/AdsScene.hpp"

#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ads/HouseAdSdk.hpp"
#include "game/look/ScreenShapes.hpp"

namespace Marrowen {

std::shared_ptr<ads::AdSdk> MakeHouseAdSdk(engine::Engine& engine, const GameConfig& config) {
  ads::HouseAdSettings settings;
  settings.initSeconds = config.ads.houseInitSeconds;
  settings.loadSeconds = config.ads.houseLoadSeconds;
  const GameConfig::Look& look = config.look;
  ads::HouseBannerLook& banner = settings.look;
  banner.text = look.text;
  banner.mutedText = {look.text.r, look.text.g, look.text.b, 0.68f};
  banner.cardEdge = look.boardEdge;
  banner.badge = look.boardEdge;
  banner.iconBack = look.boardEdge;
  banner.top = look.top;
  banner.right = look.right;
  banner.left = look.left;
  banner.bottom = look.bottom;
  banner.zone = ScreenShapes::Banner();
  return std::make_shared<ads::HouseAdSdk>(engine, settings);
}

TapAd& BuildBannerAd(engine::Scene& scene, const GameConfig& config, std::shared_ptr<ads::AdSdk> sdk, bool showStatus) {
  // The status line: small print just above the banner's strip, left to right.
  engine::Node& statusRoot = scene.CreateNode("AdStatus");
  auto& rect = statusRoot.AddComponent<engine::RectTransform>();
  // Anchor and pivot are both the bottom middle, so the offset of -154 puts the label's lower edge
  // 154 units above the foot and, at 44 high, its upper edge at 198.
  rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  rect.anchoredPosition = {0.0f, -154.0f};
  rect.sizeDelta = {984.0f, 44.0f};
  statusRoot.AddComponent<engine::UiZone>().fit = ScreenShapes::Banner();
  auto& status = statusRoot.AddComponent<engine::Label>();
  status.fontSize = 36.0f;
  status.color = {config.look.text.r, config.look.text.g, config.look.text.b, 0.8f};
  status.align = engine::TextAlign::Left;
  status.outlineColor = {1.0f, 1.0f, 1.0f, 0.8f};
  status.outlineWidth = 4.0f;
  statusRoot.SetActive(showStatus);

  engine::Node& node = scene.CreateNode("TapAd");
  auto& tapAd = node.AddComponent<TapAd>();
  tapAd.text = &status;
  tapAd.sdk = std::move(sdk);
  tapAd.LANDSCAPE_BANNER_ID = config.ads.bannerSlotId;
  tapAd.mediaId = config.ads.mediaId;
  tapAd.mediaKey = config.ads.mediaKey;
  tapAd.channel = config.ads.channel;
  tapAd.clientId = config.ads.clientId;
  node.AddComponent<BannerAdAutoShow>().tapAd = &tapAd;
  return tapAd;
}

void BannerAdAutoShow::OnEnable() {
  if (TapAd* ad = tapAd.Get()) {
    // The handle must be set by now: with an empty one nothing is subscribed, and a finished load
    // does not reach PlayBannerAd from here.
    loaded_ = ad->BannerLoaded.Subscribe([this] {
      if (TapAd* loadedAd = tapAd.Get()) loadedAd->PlayBannerAd();
    });
  }
}

void BannerAdAutoShow::OnStart() { StartTask(CRLoadWhenInitialised()); }

engine::Task BannerAdAutoShow::CRLoadWhenInitialised() {
  co_await engine::WaitWhile([this] {
    const TapAd* ad = tapAd.Get();
    return ad && ad->sdk && !ad->sdk->IsInited();
  });
  // The wait also ends when the TapAd or its SDK is missing, so both are looked up afresh before
  // the load.
  TapAd* ad = tapAd.Get();
  if (ad && ad->sdk) ad->LoadBannerAd();
}

}  // namespace Marrowen
