// The deployment's account at the ad network (media id and key, client id, banner slot) reaches the SDK and
// nothing else: no log line of a whole run carries any of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/ads/TapAd.hpp"
#include "game/autoplay/Autoplay.hpp"
#include "support/GameSession.hpp"

namespace Marrowen::e2e {
namespace {

TEST(AdAccount, NoLogLineOfAWholeRunCarriesAnyOfItsValues) {
  engine::LogCapture log;
  GameSession game;
  game.config.levels = {BoardLevel("A", 3, 2, 2), BoardLevel("B", 3, 3, 100)};
  game.Load();
  game.AddAutoplay().mode = AutoplayMode::Random;  // games lost, restarted and continued
  ASSERT_TRUE(game.RunUntil([&] { return GameManager::GameCount() >= 4; }, 600));

  const TapAd& ad = *game.engine.GetScene().FindComponent<TapAd>();
  ASSERT_EQ(game.config.ads.mediaKey, ad.mediaKey) << "the account reached the ad component";
  ASSERT_TRUE(ad._tapBannerAd) << "a banner was requested";
  const std::vector<std::string> account = {game.config.ads.mediaKey, game.config.ads.clientId,
                                            std::to_string(game.config.ads.mediaId),
                                            std::to_string(game.config.ads.bannerSlotId)};
  for (const engine::LogLine& line : log.Lines()) {
    for (const std::string& value : account) {
      EXPECT_EQ(std::string::npos, line.text.find(value)) << "a log line carries an account value: " << line.text;
    }
  }
}

}  // namespace
}  // namespace Marrowen::e2e
