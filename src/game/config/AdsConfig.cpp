/*
 * Reads the "ads" section into an AdsConfig, checking each account value's length, characters or
 * range as it goes. A bad mediaKey or clientId is reported by its path and the rule it breaks,
 * without the value.
 */
#include "game/config/AdsConfig.hpp"

#include <cctype>
#include <limits>

#include "game/config/ConfigFields.hpp"

namespace Marrowen {

namespace {

bool AllOf(const std::string& text, bool (*allowed)(unsigned char)) {
  for (const char c : text) {
    // The cast comes first because std::isalnum and std::isdigit are undefined for negative
    // values, which a plain char may hold.
    if (!allowed(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool LetterOrDigit(unsigned char c) { return std::isalnum(c) != 0; }
bool LowerLetterOrDigit(unsigned char c) { return std::isdigit(c) != 0 || (c >= 'a' && c <= 'z'); }

}  // namespace

AdsConfig ReadAdsConfig(const Fields& section) {
  AdsConfig ads;
  ads.mediaId = section.WholeNumber("mediaId", 1, std::numeric_limits<std::int64_t>::max());
  ads.mediaKey = section.Text("mediaKey");
  // The length test is needed as well: AllOf returns true for empty text.
  if (ads.mediaKey.size() != 64 || !AllOf(ads.mediaKey, LetterOrDigit)) {
    Fields::Fail(section.Path("mediaKey"), "must be 64 letters and digits");
  }
  ads.clientId = section.Text("clientId");
  if (ads.clientId.size() != 18 || !AllOf(ads.clientId, LowerLetterOrDigit)) {
    Fields::Fail(section.Path("clientId"), "must be 18 lower-case letters and digits");
  }
  ads.channel = section.Text("channel");
  // Starting at 1 keeps 0, the struct's default, from being accepted as a slot.
  ads.bannerSlotId = section.Integer("bannerSlotId", 1, std::numeric_limits<std::int32_t>::max());
  Fields house = section.Object("house");
  ads.houseInitSeconds = house.Number("initSeconds", 0, 60);
  ads.houseLoadSeconds = house.Number("loadSeconds", 0, 60);
  return ads;
}

}  // namespace Marrowen
