/*
 * Works out reward times and amounts purely from the values passed in. Both time calculations go
 * through the same interval conversion, so they share its overflow exception.
 */
#include "game/progress/DailyRewardRules.hpp"

#include <limits>
#include <stdexcept>

namespace Marrowen::DailyRewardRules {

engine::TimeSpan RewardInterval(int hours, int minutes, int seconds) {
  // In whole seconds this cannot overflow; only the conversion to ticks can.
  const std::int64_t totalSeconds =
      static_cast<std::int64_t>(hours) * 3600 + static_cast<std::int64_t>(minutes) * 60 + seconds;
  // Checked in seconds before multiplying, because the signed product itself must not overflow.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / engine::kTicksPerSecond;
  if (totalSeconds > kLimit || totalSeconds < -kLimit) {
    throw std::out_of_range("TimeSpan overflowed because the duration is too long.");
  }
  return engine::TimeSpan(totalSeconds * engine::kTicksPerSecond);
}

engine::DateTime NextRewardTime(const engine::DateTime& nowLocal, int hours, int minutes, int seconds) {
  return nowLocal + RewardInterval(hours, minutes, seconds);
}

std::optional<engine::DateTime> MendedNextRewardTime(const engine::DateTime& next, const engine::DateTime& nowLocal,
                                                     int hours, int minutes, int seconds) {
  const engine::TimeSpan interval = RewardInterval(hours, minutes, seconds);
  // A zero or negative interval sets no bound. With a 4-hour interval, a time 4 hours ahead stays,
  // while one 5 hours ahead becomes now plus 4 hours.
  if (interval.count() <= 0 || next - nowLocal <= interval) return std::nullopt;
  return nowLocal + interval;
}

bool IsClaimable(engine::TimeSpan timeUntilReward) { return timeUntilReward.count() <= 0; }

// Integer division drops the remainder: 23 gives 20, and 4 gives 0.
int ClaimAmount(int drawnReward) { return drawnReward / 5 * 5; }

}  // namespace Marrowen::DailyRewardRules
