#include "game/progress/DailyRewardController.hpp"

#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/instances/SharedInstance.hpp"
#include "game/progress/DailyRewardRules.hpp"
#include "game/progress/Utilities.hpp"

namespace Marrowen {

DailyRewardController* DailyRewardController::Instance() { return SharedInstance<DailyRewardController>::Get(); }

void DailyRewardController::OnCreate() {
  SharedInstance<DailyRewardController>::Register(*this, DuplicateRemoval::AtEndOfFrame);
}

engine::DateTime DailyRewardController::GetNextRewardTime() const {
  engine::Engine& engine = GetEngine();
  const engine::DateTime now = engine.GetClock().Now();
  const engine::DateTime next = Utilities::GetTime(engine.Prefs(), engine.GetClock(), NextRewardTimePPK, now);
  // A time more than one interval ahead was claimed with the clock set forward: it would stay locked long
  // after the clock came back. The wait restarts from now and is stored, so the countdown runs from there.
  std::optional<engine::DateTime> mended;
  try {
    mended = DailyRewardRules::MendedNextRewardTime(next, now, rewardIntervalHours, rewardIntervalMinutes,
                                                    rewardIntervalSeconds);
  } catch (const std::out_of_range&) {
    return next;  // an interval beyond the calendar bounds nothing
  }
  if (!mended) return next;
  engine::Log::Warning("The next reward time {0} was more than one interval ahead of now; it is now {1}", next.ToText(),
                       mended->ToText());
  Utilities::StoreTime(engine.Prefs(), engine.GetClock(), NextRewardTimePPK, *mended);
  return *mended;
}

engine::TimeSpan DailyRewardController::TimeUntilReward() const {
  // Read before the clock is asked again: with nothing stored this is the slightly earlier current
  // time, so the difference is not positive and the reward is due at once, unless the clock steps
  // back in between.
  const engine::DateTime next = GetNextRewardTime();
  return next - GetEngine().GetClock().Now();
}

bool DailyRewardController::CanRewardNow() const { return DailyRewardRules::IsClaimable(TimeUntilReward()); }

std::int32_t DailyRewardController::GetRandomReward() const {
  engine::Random& random = GetEngine().GetRandom();
  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
  // The upper end is exclusive, so 20 to 50 is drawn as Range(20, 51).
  if (maxRewardValue < kLargest) return random.Range(minRewardValue, maxRewardValue + 1);
  // max + 1 does not fit: draw the same range shifted down by one (the full 32-bit range cannot be drawn).
  if (minRewardValue > std::numeric_limits<std::int32_t>::min()) return random.Range(minRewardValue - 1, kLargest) + 1;
  return random.Range(minRewardValue, kLargest);
}

void DailyRewardController::ResetNextRewardTime() {
  const engine::DateTime now = GetEngine().GetClock().Now();
  // The new time is worked out first, so when that throws the stored one stays as it was.
  StoreNextRewardTime(
      DailyRewardRules::NextRewardTime(now, rewardIntervalHours, rewardIntervalMinutes, rewardIntervalSeconds));
}

void DailyRewardController::StoreNextRewardTime(const engine::DateTime& time) {
  engine::Engine& engine = GetEngine();
  Utilities::StoreTime(engine.Prefs(), engine.GetClock(), NextRewardTimePPK, time);
}

}  // namespace Marrowen
