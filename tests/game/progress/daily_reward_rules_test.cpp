/*
 * Checks the daily reward rules as plain calculations. An hour, minute and second interval becomes
 * a time span, the span is added to the claim time, and the time left decides whether the reward
 * can be claimed. A separate test covers rounding of the drawn amount. The times are passed in, so
 * the cases depend on no running clock.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "game/progress/DailyRewardRules.hpp"

namespace Marrowen {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using namespace std::chrono_literals;

TEST(DailyRewardRules, IntervalAddsHoursMinutesAndSeconds) {
  struct Case {
    int hours, minutes, seconds;
    TimeSpan expected;
  };
  const Case cases[] = {
      {6, 0, 0, 6h},     {0, 90, 0, 90min},  {1, 2, 3, 1h + 2min + 3s},
      {0, 0, -30, -30s}, {2, -30, 0, 90min}, {0, 0, INT_MAX, std::chrono::seconds(INT_MAX)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, DailyRewardRules::RewardInterval(c.hours, c.minutes, c.seconds))
        << c.hours << ":" << c.minutes;
  }
  // Too long for a span of 100-ns ticks.
  EXPECT_THROW(DailyRewardRules::RewardInterval(INT_MAX, 0, 0), std::out_of_range);
  // The hours alone come to about -7.7e19 ticks, while a signed 64-bit count ends near -9.2e18.
  EXPECT_THROW(DailyRewardRules::RewardInterval(INT_MIN, INT_MIN, 0), std::out_of_range);
}

TEST(DailyRewardRules, ARewardClaimedAtTenIsClaimableAgainAtSixteen) {
  const DateTime claimed = DateTime::FromCivil(2024, 6, 1, 10, 0, 0, DateTimeKind::Local);
  const DateTime next = DailyRewardRules::NextRewardTime(claimed, 6, 0, 0);
  EXPECT_TRUE(next.SameValue(DateTime::FromCivil(2024, 6, 1, 16, 0, 0, DateTimeKind::Local)));
  struct Case {
    DateTime now;
    bool claimable;
  };
  const Case cases[] = {
      {claimed, false},
      {next - TimeSpan(1), false},
      {next, true},
      {next + 1s, true},
  };
  // IsClaimable gets the time left, not two dates: one tick left is still too early, zero or less
  // is claimable.
  for (const auto& c : cases) EXPECT_EQ(c.claimable, DailyRewardRules::IsClaimable(next - c.now)) << c.now;
  EXPECT_THROW(DailyRewardRules::NextRewardTime(DateTime(DateTime::MaxTicks, DateTimeKind::Local), 0, 0, 1),
               std::out_of_range);
}

TEST(DailyRewardRules, ClaimedAmountIsRoundedDownToAMultipleOfFive) {
  struct Case {
    int drawn, credited;
  };
  // 49 drops to 45 and 4 drops to 0, so a small draw credits nothing.
  const Case cases[] = {{20, 20}, {21, 20}, {24, 20}, {25, 25}, {49, 45}, {50, 50}, {4, 0}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(c.credited, DailyRewardRules::ClaimAmount(c.drawn)) << c.drawn;
}

}  // namespace
}  // namespace Marrowen
