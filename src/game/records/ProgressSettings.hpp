#pragma once
// The authored values of the coin balance and of the daily reward, each record with its one set of defaults:
// the settings reader fills them from assets/game.json and the scene hands them to CoinManager and
// DailyRewardController whole.
#include <cstdint>

namespace Marrowen {

struct CoinSettings {
  std::int32_t initialCoins = 0;  // the balance of a player with none stored
};

struct DailyRewardSettings {
  bool disable = false;  // the screens never show the daily-reward button
  std::int32_t rewardIntervalHours = 6;
  std::int32_t rewardIntervalMinutes = 0;
  std::int32_t rewardIntervalSeconds = 0;
  std::int32_t minRewardValue = 20;
  std::int32_t maxRewardValue = 50;
};

}  // namespace Marrowen
