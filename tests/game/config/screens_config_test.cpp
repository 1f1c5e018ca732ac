// The screens' section of game.json: the app's pages (web links only) and the coin packs of the store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/config/GameConfig.hpp"
#include "support/AuthoredSettings.hpp"

namespace Marrowen {
namespace {

using test_support::AuthoredJson;

// Covers the links and coin packs that GameConfig::Parse puts into config.screens. The reading
// tests compare the parsed record with the JSON it came from, some after setting or emptying a
// link, and the last test walks a table of bad or removed fields and expects the exact
// GameConfigError message. A link may be an empty text, meaning not set, but its field must still
// be present; a link with content has to pass a format check. Each test builds its own document,
// so edits do not carry over.
TEST(ScreensConfig, TheAuthoredLinksAndPacksAreRead) {
  const nlohmann::json document = AuthoredJson();
  const GameConfig config = GameConfig::Parse(document.dump());
  const nlohmann::json& links = document["screens"]["links"];
  EXPECT_EQ(links["APPSTORE_LINK"], config.screens.links.appStore);
  EXPECT_EQ(links["PLAYSTORE_LINK"], config.screens.links.playStore);
  EXPECT_EQ(links["FACEBOOK_LINK"], config.screens.links.facebook);
  EXPECT_EQ(links["TWITTER_LINK"], config.screens.links.twitter);
  const nlohmann::json& packs = document["screens"]["coinPacks"];
  // The sizes must agree before the loop, which uses an index from the JSON list to read the
  // parsed one.
  ASSERT_EQ(packs.size(), config.screens.coinPacks.size());
  ASSERT_FALSE(packs.empty());
  for (std::size_t i = 0; i < packs.size(); ++i) {
    const ScreensConfig::CoinPack& pack = config.screens.coinPacks[i];
    EXPECT_EQ(packs[i]["productName"], pack.productName);
    EXPECT_EQ(packs[i]["priceString"], pack.priceString);
    EXPECT_EQ(packs[i]["coinValue"], pack.coinValue);
    EXPECT_EQ(packs[i]["title"]["zh"], pack.titleChinese);
    EXPECT_EQ(packs[i]["title"]["en"], pack.titleEnglish);
    // The first pack has none before it; from the second on coinValue must strictly rise.
    if (i > 0) {
      EXPECT_GT(pack.coinValue, config.screens.coinPacks[i - 1].coinValue) << "bigger packs further down";
    }
  }
}

// The game ships without pages of its own: every link is empty, and a set one is read as it is.
TEST(ScreensConfig, LinksAreShippedEmptyAndReadWhenSet) {
  nlohmann::json document = AuthoredJson();
  for (const char* name : {"APPSTORE_LINK", "PLAYSTORE_LINK", "FACEBOOK_LINK", "TWITTER_LINK"}) {
    EXPECT_EQ("", document["screens"]["links"][name]) << name;
  }
  // One link is set and a neighbour is checked as still empty, so a value that landed in twitter
  // instead would show.
  document["screens"]["links"]["FACEBOOK_LINK"] = "https://social.example.org/orbul";
  const GameConfig config = GameConfig::Parse(document.dump());
  EXPECT_EQ("https://social.example.org/orbul", config.screens.links.facebook);
  EXPECT_EQ("", config.screens.links.twitter);
}

TEST(ScreensConfig, AnEmptyLinkIsNotSet) {
  nlohmann::json document = AuthoredJson();
  document["screens"]["links"]["TWITTER_LINK"] = "";
  document["screens"]["links"]["APPSTORE_LINK"] = "";
  const GameConfig config = GameConfig::Parse(document.dump());
  EXPECT_EQ("", config.screens.links.twitter);
  EXPECT_EQ("", config.screens.links.appStore);
  // The link that was left alone must come through as authored, whatever that is.
  EXPECT_EQ(document["screens"]["links"]["FACEBOOK_LINK"], config.screens.links.facebook);
}

TEST(ScreensConfig, ErrorsNameTheField) {
  struct Case {
    std::string pointer;
    nlohmann::json value;  // null: the field is removed
    std::string message;
  };
  const Case cases[] = {
      {"/screens/links/PLAYSTORE_LINK", "market://details?id=orbul",
       "game.json: screens.links.PLAYSTORE_LINK must be an http:// or https:// link with a host and no spaces or "
       "control characters"},
      // The same check as at a tap: a trailing space, a host missing, a no-break space.
      {"/screens/links/FACEBOOK_LINK", "http://x ",
       "game.json: screens.links.FACEBOOK_LINK must be an http:// or https:// link with a host and no spaces or "
       "control characters"},
      {"/screens/links/FACEBOOK_LINK", "http://:80",
       "game.json: screens.links.FACEBOOK_LINK must be an http:// or https:// link with a host and no spaces or "
       "control characters"},
      {"/screens/links/TWITTER_LINK", "https://example.org/\u00a0",
       "game.json: screens.links.TWITTER_LINK must be an http:// or https:// link with a host and no spaces or control "
       "characters"},
      {"/screens/links/TWITTER_LINK", 7, "game.json: screens.links.TWITTER_LINK must be a text (empty when not set)"},
      {"/screens/links/APPSTORE_LINK", nullptr, "game.json: screens.links.APPSTORE_LINK is missing"},
      {"/screens/coinPacks", "many", "game.json: screens.coinPacks must be a list"},
      {"/screens/coinPacks/1/coinValue", 0,
       "game.json: screens.coinPacks[1].coinValue must be a whole number from 1 to 2147483647"},
      {"/screens/coinPacks/0/priceString", 0.99,
       "game.json: screens.coinPacks[0].priceString must be a non-empty text"},
      {"/screens/coinPacks/2/title/en", nullptr, "game.json: screens.coinPacks[2].title.en is missing"},
      {"/screens", nullptr, "game.json: screens is missing"},
  };
  for (const Case& c : cases) {
    nlohmann::json document = AuthoredJson();
    const nlohmann::json::json_pointer pointer(c.pointer);
    // A null here is a marker for removal and is not written to the document, so this table cannot
    // try a field that holds null.
    if (c.value.is_null()) {
      // For /screens/links/APPSTORE_LINK the parent is /screens/links and the erased key is
      // APPSTORE_LINK. For /screens the parent is the empty pointer, which stands for the document
      // itself.
      document[pointer.parent_pointer()].erase(pointer.back());
    } else {
      document[pointer] = c.value;
    }
    try {
      GameConfig::Parse(document.dump());
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const GameConfigError& e) {
      EXPECT_EQ(c.message, e.what()) << c.pointer;
    }
  }
}

}  // namespace
}  // namespace Marrowen
