/*
 * Reads the "screens" section into a ScreensConfig: first the four page links, each checked by
 * WebLink, then the coin packs in the order of the file. Any bad value throws through Fields, so a
 * returned config is complete.
 */
#include "game/config/ScreensConfig.hpp"

#include <limits>

#include "engine/runtime/WebLink.hpp"
#include "game/config/ConfigFields.hpp"

namespace Marrowen {

namespace {

// The same check as at a tap: an empty text is a link that is not set (its button is hidden).
std::string WebLink(const Fields& links, const std::string& name) {
  // Uses Member and its own type check because Fields::Text would refuse the empty text that is
  // allowed here.
  const Json& value = links.Member(name);
  if (!value.is_string()) Fields::Fail(links.Path(name), "must be a text (empty when not set)");
  std::string link = value.get<std::string>();
  if (!link.empty() && !engine::IsOpenableLink(link)) {
    Fields::Fail(links.Path(name),
                 "must be an http:// or https:// link with a host and no spaces or control characters");
  }
  return link;
}

}  // namespace

ScreensConfig ReadScreensConfig(const Fields& section) {
  ScreensConfig screens;
  const Fields links = section.Object("links");
  screens.links.appStore = WebLink(links, "APPSTORE_LINK");
  screens.links.playStore = WebLink(links, "PLAYSTORE_LINK");
  screens.links.facebook = WebLink(links, "FACEBOOK_LINK");
  screens.links.twitter = WebLink(links, "TWITTER_LINK");

  const Json& packs = section.List("coinPacks");
  // An empty list passes and leaves no packs. The index goes into the path, so an error reads like
  // screens.coinPacks[0].coinValue.
  for (std::size_t i = 0; i < packs.size(); ++i) {
    const Fields pack(packs[i], section.Path("coinPacks[" + std::to_string(i) + "]"));
    // The reference stays valid because nothing else is appended until the next turn of the loop.
    ScreensConfig::CoinPack& entry = screens.coinPacks.emplace_back();
    entry.productName = pack.Text("productName");
    entry.priceString = pack.Text("priceString");
    // A pack must give at least one coin, and the upper bound is what the 32-bit field can hold.
    entry.coinValue = pack.Integer("coinValue", 1, std::numeric_limits<std::int32_t>::max());
    const Fields title = pack.Object("title");
    entry.titleChinese = title.Text("zh");
    entry.titleEnglish = title.Text("en");
  }
  return screens;
}

}  // namespace Marrowen
