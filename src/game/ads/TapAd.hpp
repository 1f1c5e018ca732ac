#pragma once
// The banner advertisement: initialises the advertising SDK when the scene starts, loads a banner for one
// ad slot and shows it, answering every privacy question of the SDK with no. Status lines are appended to
// `text` (a small debug label), without a separator, in the game's language.
//
// LoadBannerAd returns at once and completes over later frames: when the SDK is not initialised yet it
// says so, initialises it and waits a frame at a time until the SDK reports itself initialised; then it
// releases the banner it had, if any, and creates and loads a new one. PlayBannerAd shows the banner it
// has, whether or not it has finished loading. A destroyed TapAd (the scene reloading) releases its banner,
// so a banner never stays on screen without the component that owns it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Task.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Label.hpp"
#include "game/ads/AdSdk.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen {

class TapAd : public engine::ComponentOf<TapAd> {
 public:
  static constexpr const char* kMediaName = "果果跳";
  static constexpr const char* kMediaVersion = "1";

  // The status messages, Chinese first.
  static const LocalText& kInitCalled;
  static const LocalText& kNotInitialisedOnLoad;
  static const LocalText& kInitialisedAfterWait;
  static const LocalText& kNotInitialisedOnPlay;
  static const LocalText& kNoBanner;
  static const LocalText& kBadBaseline;

  engine::Handle<engine::Label> text;
  // The SDK this component drives (kept for as long as the component lives).
  std::shared_ptr<ads::AdSdk> sdk;
  std::int32_t LANDSCAPE_BANNER_ID = 0;
  // The deployment's account at the ad network (from the game's settings, never logged).
  std::int64_t mediaId = 0;
  std::string mediaKey;
  std::string channel;
  std::string clientId;
  // The texts the banner's baseline and offset are parsed from ("1": the bottom; "": fails, so 0).
  std::string bannerBaseline = "1";
  std::string bannerOffset;

  // The current banner of the SDK, or null.
  std::shared_ptr<ads::BannerAd> _tapBannerAd;

  // Raised when the current banner has loaded (the load listener tells it), so the scene can show it.
  engine::Event<> BannerLoaded;

  void Init();
  // The same as LoadBannerAd, for the scene's controls.
  void cc() { LoadBannerAd(); }
  void LoadBannerAd();
  void PlayBannerAd();

  // The configuration Init hands the SDK.
  ads::AdConfig Configuration() const;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Task CRLoadBannerAd();
  void Append(const LocalText& message);
};

// The custom controller handed to the SDK: no to every privacy question.
class FormalCustomControllerWrapper final : public ads::CustomController {
 public:
  explicit FormalCustomControllerWrapper(engine::Handle<TapAd> tapAd) : tapAd_(std::move(tapAd)) {}
  const engine::Handle<TapAd>& Owner() const { return tapAd_; }

  bool CanUseLocation() const override { return false; }
  std::optional<ads::AdLocation> GetTapAdLocation() const override { return std::nullopt; }
  bool CanUsePhoneState() const override { return false; }
  std::string GetDevImei() const override { return ""; }
  bool CanUseWifiState() const override { return false; }
  bool CanUseWriteExternal() const override { return false; }
  std::optional<std::string> GetDevOaid() const override { return std::nullopt; }
  bool Alist() const override { return false; }
  bool CanUseAndroidId() const override { return false; }
  std::optional<ads::AdCustomUser> ProvideCustomer() const override { return std::nullopt; }

 private:
  engine::Handle<TapAd> tapAd_;
};

// Logs a failed load at error level; a completed one is passed on to the TapAd's BannerLoaded.
class BannerAdLoadListener final : public ads::BannerLoadListener {
 public:
  explicit BannerAdLoadListener(engine::Handle<TapAd> tapAd) : tapAd_(std::move(tapAd)) {}
  void OnError(int code, const std::optional<std::string>& message) override;
  void OnBannerAdLoad(ads::BannerAd& banner) override;

 private:
  engine::Handle<TapAd> tapAd_;
};

// Does nothing on any of the banner's interactions.
class BannerInteractionListener final : public ads::BannerListener {
 public:
  explicit BannerInteractionListener(engine::Handle<TapAd> tapAd) : tapAd_(std::move(tapAd)) {}
  void OnAdShow() override {}
  void OnAdClose() override {}
  void OnAdClick() override {}
  void OnDownloadClick() override {}

 private:
  engine::Handle<TapAd> tapAd_;
};

}  // namespace Marrowen
