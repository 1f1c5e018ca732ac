#pragma once
// What the game needs of an advertising SDK, as a small interface: an SDK of a network, or the house SDK
// the build ships (HouseAdSdk), sits behind it. Five operations:
//  1. Init: a configuration and the custom controller that answers the SDK's privacy questions;
//  2. IsInited: the SDK's own flag, which turns true some time after Init;
//  3. CreateBannerAd for a request of an ad slot, then SetLoadListener and Load on the banner;
//  4. Release of a banner;
//  5. SetBaseline, SetOffset, SetInteractionListener and Show on a banner.
// Listener calls arrive on the frame loop's thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Marrowen::ads {

struct AdConfig {
  std::int64_t mediaId = 0;
  std::string mediaName;
  std::string mediaKey;
  bool enableDebugLog = false;
  std::string mediaVersion;
  std::string channel;
  std::string clientId;
};

struct AdLocation {
  double latitude = 0;
  double longitude = 0;
  double accuracy = 0;
};

struct AdCustomUser {
  std::string userId;
};

// The SDK's privacy questions, answered by the game.
class CustomController {
 public:
  virtual ~CustomController() = default;
  virtual bool CanUseLocation() const = 0;
  virtual std::optional<AdLocation> GetTapAdLocation() const = 0;
  virtual bool CanUsePhoneState() const = 0;
  virtual std::string GetDevImei() const = 0;
  virtual bool CanUseWifiState() const = 0;
  virtual bool CanUseWriteExternal() const = 0;
  virtual std::optional<std::string> GetDevOaid() const = 0;
  virtual bool Alist() const = 0;
  virtual bool CanUseAndroidId() const = 0;
  virtual std::optional<AdCustomUser> ProvideCustomer() const = 0;
};

struct AdRequest {
  std::int32_t spaceId = 0;
};

class BannerAd;

class BannerLoadListener {
 public:
  virtual ~BannerLoadListener() = default;
  // `message` is absent when the SDK gives none.
  virtual void OnError(int code, const std::optional<std::string>& message) = 0;
  virtual void OnBannerAdLoad(BannerAd& banner) = 0;
};

class BannerListener {
 public:
  virtual ~BannerListener() = default;
  virtual void OnAdShow() = 0;
  virtual void OnAdClose() = 0;
  virtual void OnAdClick() = 0;
  virtual void OnDownloadClick() = 0;
};

class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void SetLoadListener(std::unique_ptr<BannerLoadListener> listener) = 0;
  virtual void Load() = 0;
  virtual void SetBaseline(int baseline) = 0;
  virtual void SetOffset(int offset) = 0;
  virtual void SetInteractionListener(std::unique_ptr<BannerListener> listener) = 0;
  virtual void Show() = 0;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  // Initialises with `config`; the SDK keeps `controller` and asks it its privacy questions.
  virtual void Init(const AdConfig& config, std::unique_ptr<CustomController> controller) = 0;
  virtual bool IsInited() const = 0;
  virtual std::shared_ptr<BannerAd> CreateBannerAd(const AdRequest& request) = 0;
  // The banner is hidden and gone for good; its listeners are not called any more.
  virtual void Release(BannerAd& banner) = 0;
};

}  // namespace Marrowen::ads
