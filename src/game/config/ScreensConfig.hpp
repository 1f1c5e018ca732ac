#pragma once
// The screens' authored holders, the "screens" section of assets/game.json: the app's pages (store pages and
// social pages, web links only) and the coin packs the store lists, each with its name in both languages.
#include <cstdint>
#include <string>
#include <vector>

namespace Marrowen {

class Fields;

struct ScreensConfig {
  struct Links {
    std::string appStore;   // APPSTORE_LINK
    std::string playStore;  // PLAYSTORE_LINK
    std::string facebook;   // FACEBOOK_LINK
    std::string twitter;    // TWITTER_LINK
  };
  struct CoinPack {
    std::string productName;
    std::string priceString;
    std::int32_t coinValue = 0;
    std::string titleChinese;
    std::string titleEnglish;
  };
  Links links;
  std::vector<CoinPack> coinPacks;
};

// Reads the "screens" section; every error names the field.
ScreensConfig ReadScreensConfig(const Fields& section);

}  // namespace Marrowen
