#pragma once
// The banner advertisement's deployment settings, the "ads" section of assets/game.json: the publisher's
// account at the ad network (media id, media key, client id, channel) and the banner's ad slot, plus the
// timing of the offline house SDK the build ships. Account values identify the publisher: they are read
// from the settings, never built into the code, and never logged.
#include <cstdint>
#include <string>

namespace Marrowen {

class Fields;

struct AdsConfig {
  std::int64_t mediaId = 0;
  std::string mediaKey;  // 64 letters and digits
  std::string clientId;  // 18 lower-case letters and digits
  std::string channel;
  std::int32_t bannerSlotId = 0;
  float houseInitSeconds = 1.0f;  // the house SDK reports itself initialised this long after Init
  float houseLoadSeconds = 0.5f;  // and loads a banner in this long
};

// Reads the "ads" section; every error names the field.
AdsConfig ReadAdsConfig(const Fields& section);

}  // namespace Marrowen
