#pragma once
// The banner advertisement of the authored scene: TapAd with the game's deployment settings, its status
// line (a small debug label, shown only when asked for), and the wiring that loads the banner once the SDK
// reports itself initialised and shows it when it has loaded.
#include <memory>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Task.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Scene.hpp"
#include "game/ads/AdSdk.hpp"
#include "game/ads/TapAd.hpp"
#include "game/config/GameConfig.hpp"

namespace Marrowen {

// The offline house SDK of the build, timed and coloured from the game's settings.
std::shared_ptr<ads::AdSdk> MakeHouseAdSdk(engine::Engine& engine, const GameConfig& config);

// TapAd on a node of its own, driving `sdk`, with its status label under a UI root of its own (inactive
// unless `showStatus`), and the BannerAdAutoShow beside it. Answers the TapAd.
TapAd& BuildBannerAd(engine::Scene& scene, const GameConfig& config, std::shared_ptr<ads::AdSdk> sdk, bool showStatus);

// Loads the banner once the TapAd's SDK is initialised (so no status line is written for a wait) and shows
// it when the load completes.
class BannerAdAutoShow : public engine::ComponentOf<BannerAdAutoShow> {
 public:
  engine::Handle<TapAd> tapAd;

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override { loaded_.Reset(); }

 private:
  engine::Task CRLoadWhenInitialised();

  engine::Subscription loaded_;
};

}  // namespace Marrowen
