#pragma once
// The tuning values of MiscSetting, as one record with its one set of defaults: the settings reader fills it
// from assets/game.json and the scene hands it to the component whole.
#include <cstdint>
#include <string>

#include "game/records/PreferenceKeys.hpp"

namespace Marrowen {

struct MiscSettingValues {
  std::int32_t rewardAmount = 0;  // coins credited for a collected board coin
  float coinSpawnRate = 0;        // chance of a coin on a board
  float rotateSpeed = 0;          // spin of the coin, degrees per frame
  std::string firstTimePlayKey = PreferenceKeys::kFirstTimePlay;
};

}  // namespace Marrowen
