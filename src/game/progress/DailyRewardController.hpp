#pragma once
// When the next timed coin reward may be claimed, kept in the preference store in the stored-time form.
// Every query reads the store afresh; the controller holds nothing beyond its settings.
#include <cstdint>

#include "engine/core/DateTime.hpp"
#include "engine/scene/Component.hpp"
#include "game/records/PreferenceKeys.hpp"
#include "game/records/ProgressSettings.hpp"

namespace Marrowen {

// Its settings (disable, the interval and the reward's range) are DailyRewardSettings; `disable` is read by the
// screens (they hide the reward button), the controller itself ignores it.
class DailyRewardController : public engine::ComponentOf<DailyRewardController>, public DailyRewardSettings {
 public:
  static constexpr const char* NextRewardTimePPK = PreferenceKeys::kNextRewardTime;

  static DailyRewardController* Instance();

  // The stored next reward time as a local date-time (now when nothing is stored).
  engine::DateTime NextRewardTime() const { return GetNextRewardTime(); }
  // NextRewardTime minus the current local time, read after the stored one.
  engine::TimeSpan TimeUntilReward() const;
  // No time left, exactly zero included.
  bool CanRewardNow() const;
  // A uniform draw from minRewardValue to maxRewardValue, both included.
  std::int32_t GetRandomReward() const;

  // Starts the next waiting interval from the current local time. Throws std::out_of_range when the
  // interval does not fit a time span or the result leaves the calendar.
  void ResetNextRewardTime();
  void StoreNextRewardTime(const engine::DateTime& time);
  // Unreadable stored text counts as absent (it is logged and removed).
  engine::DateTime GetNextRewardTime() const;

 protected:
  void OnCreate() override;
};

}  // namespace Marrowen
