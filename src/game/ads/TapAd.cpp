/*
 * Drives one banner through whatever implementation `sdk` points to. Init hands over the
 * configuration, CRLoadBannerAd creates a banner and keeps it in _tapBannerAd, and the load
 * listener raises BannerLoaded, after which PlayBannerAd can place and show it. The controller and
 * listeners given to the SDK hold a Handle to the component, not a raw pointer, so a late callback
 * can find it gone.
 */
#include "game/ads/TapAd.hpp"

#include <charconv>

#include "engine/core/Log.hpp"
#include "game/texts/GameTexts.hpp"

namespace Marrowen {

namespace {

// The integer a text reads as, or 0 when it is not one (empty text included).
int ParsedOrZero(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text has to be a number: "12" gives 12, while "12px" stops at the p and gives 0. A
  // value too large for int also gives 0.
  return error == std::errc() && stop == end ? value : 0;
}

}  // namespace

const LocalText& TapAd::kInitCalled = Tr("ad.initCalled");
const LocalText& TapAd::kNotInitialisedOnLoad = Tr("ad.notInitialisedOnLoad");
const LocalText& TapAd::kInitialisedAfterWait = Tr("ad.initialisedAfterWait");
const LocalText& TapAd::kNotInitialisedOnPlay = Tr("ad.notInitialisedOnPlay");
const LocalText& TapAd::kNoBanner = Tr("ad.noBanner");
const LocalText& TapAd::kBadBaseline = Tr("ad.badBaseline");

void TapAd::OnStart() { Init(); }

void TapAd::OnDestroy() {
  if (_tapBannerAd && sdk) sdk->Release(*_tapBannerAd);
  _tapBannerAd.reset();
}

void TapAd::Append(const LocalText& message) {
  if (engine::Label* label = text.Get()) label->text += message.Now();
}

ads::AdConfig TapAd::Configuration() const {
  ads::AdConfig config;
  config.mediaId = mediaId;
  config.mediaName = kMediaName;
  config.mediaKey = mediaKey;
  config.enableDebugLog = true;
  config.mediaVersion = kMediaVersion;
  config.channel = channel;
  config.clientId = clientId;
  return config;
}

void TapAd::Init() {
  if (!sdk) {
    engine::Log::Error("TapAd has no advertising SDK");
    return;
  }
  sdk->Init(Configuration(), std::make_unique<FormalCustomControllerWrapper>(engine::Handle<TapAd>(this)));
  Append(kInitCalled);
}

void TapAd::LoadBannerAd() { StartTask(CRLoadBannerAd()); }

engine::Task TapAd::CRLoadBannerAd() {
  if (!sdk) {
    engine::Log::Error("TapAd has no advertising SDK");
    co_return;
  }
  if (!sdk->IsInited()) {
    Append(kNotInitialisedOnLoad);
    // OnStart has normally called Init already. With HouseAdSdk a repeat does not restart the
    // wait: first Init at 0 s and this one at 0.4 s still means ready at 1 s.
    Init();
    while (!sdk->IsInited()) co_await engine::NextFrame();
    Append(kInitialisedAfterWait);
  }
  // Nothing suspends from here on, so of two overlapping loads the later one releases the earlier
  // one's banner and one remains.
  if (_tapBannerAd) {
    sdk->Release(*_tapBannerAd);
    _tapBannerAd.reset();
  }
  std::shared_ptr<ads::BannerAd> banner = sdk->CreateBannerAd(ads::AdRequest{LANDSCAPE_BANNER_ID});
  _tapBannerAd = banner;
  if (!banner) co_return;
  // Set before Load so that no result can arrive without a listener.
  banner->SetLoadListener(std::make_unique<BannerAdLoadListener>(engine::Handle<TapAd>(this)));
  banner->Load();
}

void TapAd::PlayBannerAd() {
  if (!sdk || !sdk->IsInited()) {
    Append(kNotInitialisedOnPlay);
    return;
  }
  if (!_tapBannerAd) {
    Append(kNoBanner);
    return;
  }
  const int baseline = ParsedOrZero(bannerBaseline);
  // Only reported; the value is still passed on. Text that does not parse has become 0 and draws
  // no message.
  if (baseline != 0 && baseline != 1) Append(kBadBaseline);
  const int offset = ParsedOrZero(bannerOffset);
  std::shared_ptr<ads::BannerAd> banner = _tapBannerAd;
  banner->SetBaseline(baseline);
  banner->SetOffset(offset);
  banner->SetInteractionListener(std::make_unique<BannerInteractionListener>(engine::Handle<TapAd>(this)));
  banner->Show();
}

void BannerAdLoadListener::OnError(int code, const std::optional<std::string>& message) {
  engine::Log::Error("加载Banner错误! 错误 code: {0} message: {1}", code, message ? *message : std::string("NULL"));
}

void BannerAdLoadListener::OnBannerAdLoad(ads::BannerAd&) {
  if (TapAd* tapAd = tapAd_.Get()) tapAd->BannerLoaded.Raise();
}

}  // namespace Marrowen
