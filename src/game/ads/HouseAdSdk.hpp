#pragma once
// The advertising SDK this build ships: entirely offline, it serves one house banner, a quiet strip that
// promotes the game itself, drawn by the game's own renderer as UI in the strip at the bottom of the canvas
// that the layout keeps free (so it never covers the board or a button, and takes no taps). No network
// traffic, no threads: it reports itself initialised `initSeconds` of game time after Init, and a banner
// "loads" in `loadSeconds`, driven by the frame loop. Tests can make the next load fail.
//
// A banner's nodes are a root "HouseBannerAd" (which drives its load) holding the "Strip" (hidden until the
// banner is shown). At rest (offset 0) the strip lies in the middle of the free area; the offset, in
// reference pixels, moves it up from the bottom edge (baseline 1) or down from the top edge (baseline 0),
// never out of the free area.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.hpp"
#include "engine/core/Task.hpp"
#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/ScreenZones.hpp"
#include "game/ads/AdSdk.hpp"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace Marrowen::ads {

struct HouseBannerLook {
  engine::Color card{1.0f, 1.0f, 1.0f, 0.97f};
  engine::Color cardEdge{0.890f, 0.914f, 0.945f, 1.0f};
  engine::Color text{0.122f, 0.165f, 0.216f, 1.0f};
  engine::Color mutedText{0.357f, 0.420f, 0.490f, 1.0f};
  engine::Color iconBack{0.890f, 0.914f, 0.945f, 1.0f};
  engine::Color badge{0.890f, 0.914f, 0.945f, 1.0f};
  // The four sides' tile colours, shown as the game's icon: top, right, left, bottom.
  engine::Color top{0.902f, 0.624f, 0.0f, 1.0f};
  engine::Color right{0.800f, 0.475f, 0.655f, 1.0f};
  engine::Color left{0.0f, 0.620f, 0.451f, 1.0f};
  engine::Color bottom{0.0f, 0.447f, 0.698f, 1.0f};
  // Where the strip goes on tall and landscape screens (the game's layout says; by default the canvas's foot).
  engine::ZoneFit zone{};
};

struct HouseAdSettings {
  double initSeconds = 1.0;  // game time from the first Init until IsInited
  double loadSeconds = 0.5;  // game time from Load until the banner has loaded (or failed)
  HouseBannerLook look;
};

class HouseBannerAd;

class HouseAdSdk final : public AdSdk {
 public:
  // The free area at the bottom of the canvas, and the banner in it (reference pixels).
  static constexpr float kStripHeight = 150;
  static constexpr float kBannerWidth = 984;  // the canvas less its 48 px margins
  static constexpr float kBannerHeight = 128;

  explicit HouseAdSdk(engine::Engine& engine, HouseAdSettings settings = {});

  // A later Init keeps the first one's schedule; it takes the new configuration and controller.
  void Init(const AdConfig& config, std::unique_ptr<CustomController> controller) override;
  bool IsInited() const override;
  std::shared_ptr<BannerAd> CreateBannerAd(const AdRequest& request) override;
  void Release(BannerAd& banner) override;

  // The next banner's load fails with this code and message (none: the SDK gives no message).
  void FailNextLoad(int code, std::optional<std::string> message);

  const AdConfig& Config() const { return config_; }
  const CustomController* Controller() const { return controller_.get(); }
  int InitCalls() const { return initCalls_; }
  int BannersCreated() const { return bannersCreated_; }
  int BannersReleased() const { return bannersReleased_; }

 private:
  struct Failure {
    int code;
    std::optional<std::string> message;
  };

  engine::Engine& engine_;
  HouseAdSettings settings_;
  AdConfig config_;
  std::unique_ptr<CustomController> controller_;
  std::optional<double> initAt_;
  std::optional<Failure> nextFailure_;
  int initCalls_ = 0;
  int bannersCreated_ = 0;
  int bannersReleased_ = 0;
};

// One house banner.
class HouseBannerAd final : public BannerAd, public std::enable_shared_from_this<HouseBannerAd> {
 public:
  HouseBannerAd(engine::Engine& engine, const HouseAdSettings& settings, AdRequest request,
                std::optional<int> failureCode, std::optional<std::string> failureMessage);

  void SetLoadListener(std::unique_ptr<BannerLoadListener> listener) override;
  void Load() override;
  void SetBaseline(int baseline) override { baseline_ = baseline; }
  void SetOffset(int offset) override { offset_ = offset; }
  void SetInteractionListener(std::unique_ptr<BannerListener> listener) override;
  void Show() override;

  // Called by the SDK: hides and removes the banner for good.
  void Release();
  // Called by its node when the load time is over.
  void FinishLoad();

  const AdRequest& Request() const { return request_; }
  bool Loading() const { return loading_; }
  bool Loaded() const { return loaded_; }
  bool Shown() const { return shown_; }
  bool Released() const { return released_; }
  // The banner's root node (null before Load and after Release).
  engine::Node* Root() const { return root_.Get(); }
  engine::Node* Strip() const { return strip_.Get(); }

 private:
  void BuildNodes();
  void Reveal();

  engine::Engine& engine_;
  HouseAdSettings settings_;
  AdRequest request_;
  std::optional<int> failureCode_;
  std::optional<std::string> failureMessage_;
  std::unique_ptr<BannerLoadListener> loadListener_;
  std::unique_ptr<BannerListener> interactionListener_;
  engine::Handle<engine::Node> root_;
  engine::Handle<engine::Node> strip_;
  int baseline_ = 1;
  int offset_ = 0;
  bool loading_ = false;
  bool loaded_ = false;
  bool showRequested_ = false;
  bool shown_ = false;
  bool released_ = false;
};

// On a house banner's root node: waits out the load time, then tells the banner.
class HouseBannerLoader : public engine::ComponentOf<HouseBannerLoader> {
 public:
  std::weak_ptr<HouseBannerAd> banner;
  void StartLoad(double seconds);

 private:
  engine::Task CRLoad(double seconds);
};

}  // namespace Marrowen::ads
