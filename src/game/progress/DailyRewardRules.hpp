#pragma once
// The arithmetic of the timed daily reward, kept apart from the component that reads the store.
#include <optional>

#include "engine/core/DateTime.hpp"

namespace Marrowen::DailyRewardRules {

// The waiting interval between two rewards. Throws std::out_of_range when the interval does not
// fit a time span.
engine::TimeSpan RewardInterval(int hours, int minutes, int seconds);

// When the next reward may be claimed, counted from a reward granted at `nowLocal`.
engine::DateTime NextRewardTime(const engine::DateTime& nowLocal, int hours, int minutes, int seconds);

// `next` when it lies at most one interval after `nowLocal`, else nothing: the mended time is then
// `nowLocal` plus one interval. Throws std::out_of_range as NextRewardTime does.
std::optional<engine::DateTime> MendedNextRewardTime(const engine::DateTime& next, const engine::DateTime& nowLocal,
                                                     int hours, int minutes, int seconds);

// A reward is claimable once no time is left; exactly zero counts as claimable.
bool IsClaimable(engine::TimeSpan timeUntilReward);

// The amount shown and credited for a drawn reward: rounded down to a multiple of 5.
int ClaimAmount(int drawnReward);

}  // namespace Marrowen::DailyRewardRules
