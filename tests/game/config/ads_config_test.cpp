// The "ads" section of game.json: the deployment's account at the ad network and the house SDK's timing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/config/GameConfig.hpp"
#include "support/AuthoredSettings.hpp"

namespace Marrowen {
namespace {

using test_support::AuthoredJson;

// Checks how GameConfig::Parse reads the ads section and what it says when a field is wrong. The
// first test compares the parsed record with the JSON document it came from, so it holds for
// whatever values are authored. The second takes a fresh authored document for each case, changes
// or erases one field, dumps it to text and expects a GameConfigError with the exact message. The
// tests share no state and can run in any order.
TEST(AdsConfig, TheAuthoredSectionIsReadAsWritten) {
  const nlohmann::json document = AuthoredJson();
  const nlohmann::json& ads = document["ads"];
  const AdsConfig config = GameConfig::Parse(document.dump()).ads;
  EXPECT_EQ(ads["mediaId"].get<std::int64_t>(), config.mediaId);
  EXPECT_EQ(ads["mediaKey"].get<std::string>(), config.mediaKey);
  EXPECT_EQ(ads["clientId"].get<std::string>(), config.clientId);
  EXPECT_EQ(ads["channel"].get<std::string>(), config.channel);
  EXPECT_EQ(ads["bannerSlotId"].get<std::int32_t>(), config.bannerSlotId);
  // The record flattens the nested ads.house times; as floats they are compared within a few units
  // in the last place.
  EXPECT_FLOAT_EQ(ads["house"]["initSeconds"].get<float>(), config.houseInitSeconds);
  EXPECT_FLOAT_EQ(ads["house"]["loadSeconds"].get<float>(), config.houseLoadSeconds);
}

TEST(AdsConfig, ErrorsNameTheFieldAndNeverRepeatTheValue) {
  struct Case {
    std::string pointer;
    nlohmann::json value;
    std::string message;
  };
  const std::string shortKey = "Zr8Kt2Lp5Wq9";
  // Several values sit just past a rule: 9223372036854775808 is one above the largest signed
  // 64-bit number, shortKey has 12 of the 64 characters, the next key has the full length but ends
  // in a hyphen, and the second clientId is one letter short of 18.
  const Case cases[] = {
      {"/ads/mediaId", 0, "game.json: ads.mediaId must be a whole number from 1 to 9223372036854775807"},
      {"/ads/mediaId", "1000001", "game.json: ads.mediaId must be a whole number from 1 to 9223372036854775807"},
      {"/ads/mediaId", 9223372036854775808ULL,
       "game.json: ads.mediaId must be a whole number from 1 to 9223372036854775807"},
      {"/ads/mediaId", 1.5, "game.json: ads.mediaId must be a whole number from 1 to 9223372036854775807"},
      {"/ads/bannerSlotId", 18446744073709551615ULL,
       "game.json: ads.bannerSlotId must be a whole number from 1 to 2147483647"},
      {"/ads/mediaKey", shortKey, "game.json: ads.mediaKey must be 64 letters and digits"},
      {"/ads/mediaKey", std::string(63, 'a') + "-", "game.json: ads.mediaKey must be 64 letters and digits"},
      {"/ads/mediaKey", "", "game.json: ads.mediaKey must be a non-empty text"},
      {"/ads/clientId", "QEKROM83VZBSCTGWOI", "game.json: ads.clientId must be 18 lower-case letters and digits"},
      {"/ads/clientId", "qekrom83vzbsctgwo", "game.json: ads.clientId must be 18 lower-case letters and digits"},
      {"/ads/channel", 7, "game.json: ads.channel must be a non-empty text"},
      {"/ads/bannerSlotId", 0, "game.json: ads.bannerSlotId must be a whole number from 1 to 2147483647"},
      {"/ads/bannerSlotId", 3000000000LL, "game.json: ads.bannerSlotId must be a whole number from 1 to 2147483647"},
      {"/ads/house/initSeconds", -1, "game.json: ads.house.initSeconds must be a number from 0 to 60"},
      {"/ads/house/loadSeconds", "soon", "game.json: ads.house.loadSeconds must be a number from 0 to 60"},
      {"/ads/house", 1, "game.json: ads.house must be an object"},
  };
  for (const auto& c : cases) {
    nlohmann::json document = AuthoredJson();
    document[nlohmann::json::json_pointer(c.pointer)] = c.value;
    try {
      GameConfig::Parse(document.dump());
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const GameConfigError& e) {
      // Comparing the whole message is what proves the value is left out: a text with the refused
      // key added to it would not match.
      EXPECT_EQ(c.message, e.what()) << c.pointer;
    }
  }
  // An absent field gets another message than a bad value. Erasing house removes both times, and
  // the error names ads.house, not a time inside it.
  for (const char* field : {"mediaId", "mediaKey", "clientId", "channel", "bannerSlotId", "house"}) {
    nlohmann::json document = AuthoredJson();
    document["ads"].erase(field);
    try {
      GameConfig::Parse(document.dump());
      ADD_FAILURE() << field << " was not required";
    } catch (const GameConfigError& e) {
      EXPECT_EQ("game.json: ads." + std::string(field) + " is missing", e.what());
    }
  }
}

}  // namespace
}  // namespace Marrowen
