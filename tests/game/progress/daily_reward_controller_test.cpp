/*
 * Checks when the daily reward can be claimed, how the next reward time is stored and mended, and
 * which amounts are drawn. The clock stands still at 10:00 local time and moves only when a test
 * advances it, so times can be compared to the tick. ResetNextRewardTime acts as the claim: it
 * starts the interval from now, and CanRewardNow and TimeUntilReward are then read against the
 * stored time.
 */
#include <gmock/gmock.h>

#include <limits>
#include <set>

#include "ProgressScene.hpp"
#include "engine/core/Log.hpp"
#include "game/progress/DailyRewardRules.hpp"
#include "support/NamedZones.hpp"

namespace Marrowen {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

class DailyRewardControllerTest : public testing::ProgressSceneTest {
 protected:
  void SetUp() override { LoadGame(); }
  // A local time on the day the fixture's clock is stopped at.
  DateTime Local(int hour, int minute, int second) {
    return DateTime::FromCivil(2024, 3, 10, hour, minute, second, DateTimeKind::Local);
  }
};

TEST_F(DailyRewardControllerTest, SettingsDefaultToASixHourIntervalAndTwentyToFiftyCoins) {
  const DailyRewardController& r = reward();
  EXPECT_FALSE(r.disable);
  EXPECT_EQ(6, r.rewardIntervalHours);
  EXPECT_EQ(0, r.rewardIntervalMinutes);
  EXPECT_EQ(0, r.rewardIntervalSeconds);
  EXPECT_EQ(20, r.minRewardValue);
  EXPECT_EQ(50, r.maxRewardValue);
}

TEST_F(DailyRewardControllerTest, AFirstTimePlayerCanClaimAtOnce) {
  engine::LogCapture log;
  EXPECT_TRUE(reward().CanRewardNow());
  // With nothing stored, the next reward time is the present moment, hence a wait of zero.
  EXPECT_EQ(TimeSpan(0), reward().TimeUntilReward());
  EXPECT_TRUE(reward().NextRewardTime().SameValue(Local(10, 0, 0))) << reward().NextRewardTime();
  EXPECT_FALSE(prefs->HasKey(DailyRewardController::NextRewardTimePPK));  // reading writes nothing
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DailyRewardControllerTest, ARewardTimeOfExactlyNowIsClaimable) {
  struct Case {
    TimeSpan fromNow;
    bool claimable;
  };
  // The bare numbers are ticks, the smallest step there is, so the cases sit directly on both
  // sides of the limit. A time in the past gives a negative wait, which is not cut to zero.
  const Case cases[] = {{TimeSpan(-1), true}, {TimeSpan(0), true}, {TimeSpan(1), false}, {seconds(1), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromNow.count());
    reward().StoreNextRewardTime(LocalNow() + c.fromNow);
    EXPECT_EQ(c.fromNow, reward().TimeUntilReward());
    EXPECT_EQ(c.claimable, reward().CanRewardNow());
  }
}

TEST_F(DailyRewardControllerTest, ClaimingStartsTheIntervalAndStoresItFlushed) {
  struct Case {
    int hours, minutes, seconds;
    DateTime next;
  };
  // The three settings are added up and none is limited to its usual range: 1 h + 90 min + 3600 s
  // is 3 h 30 min, so a claim at 10:00 leads to 13:30.
  const Case cases[] = {{6, 0, 0, Local(16, 0, 0)}, {0, 30, 15, Local(10, 30, 15)}, {1, 90, 3600, Local(13, 30, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next.ToText());
    DailyRewardController& r = reward();
    r.rewardIntervalHours = c.hours;
    r.rewardIntervalMinutes = c.minutes;
    r.rewardIntervalSeconds = c.seconds;
    // Taken anew for each case, as the store is shared by all of them and each claim must add
    // exactly one flush.
    const int flushes = prefs->FlushCount();
    r.ResetNextRewardTime();
    EXPECT_EQ(flushes + 1, prefs->FlushCount());
    EXPECT_TRUE(r.NextRewardTime().SameValue(c.next)) << r.NextRewardTime();
    EXPECT_EQ(c.next - Local(10, 0, 0), r.TimeUntilReward());
    EXPECT_FALSE(r.CanRewardNow());
  }
}

TEST_F(DailyRewardControllerTest, ASixHourRewardClaimedAtTenIsClaimableAgainAtSixteen) {
  reward().ResetNextRewardTime();
  EXPECT_EQ(TimeSpan(hours(6)), reward().TimeUntilReward());
  // Stored as the UTC instant 14:00 held as local time.
  const std::int64_t utcTicks = DateTime::FromCivil(2024, 3, 10, 14, 0, 0, DateTimeKind::Utc).Ticks();
  // The top bit marks the ticks as local time. It is set on the unsigned value, and the cast back
  // to signed makes the number negative, so the stored text starts with a minus sign.
  EXPECT_EQ(std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | (std::uint64_t{1} << 63))),
            prefs->GetString("ORBUL_NEXT_DAILY_REWARD_TIME"));

  // One second short of the interval is still too early; the next second reaches it exactly.
  engine.GetClock().Advance(hours(6) - seconds(1));
  EXPECT_FALSE(reward().CanRewardNow());
  EXPECT_EQ(TimeSpan(seconds(1)), reward().TimeUntilReward());
  engine.GetClock().Advance(seconds(1));
  EXPECT_TRUE(reward().CanRewardNow());
  // A reward that is long overdue does not lapse.
  engine.GetClock().Advance(hours(30));
  EXPECT_TRUE(reward().CanRewardNow());
}

TEST_F(DailyRewardControllerTest, ARewardTimeStoredInOneZoneNamesTheSameInstantInAnother) {
  ORBUL_NEEDS_NAMED_ZONES();
  reward().ResetNextRewardTime();  // 16:00 at +02:00, i.e. 14:00 UTC
  struct Case {
    std::shared_ptr<const engine::TimeZone> zone;
    DateTime shown;
  };
  // The stored instant is 14:00 UTC. At -5 h that is 09:00, at +5:45 it is 19:45, and Kiritimati,
  // 14 hours ahead of UTC, is already at 04:00 on the next day.
  const Case cases[] = {
      {std::make_shared<engine::FixedOffsetTimeZone>(hours(-5)), Local(9, 0, 0)},
      {std::make_shared<engine::FixedOffsetTimeZone>(hours(5) + minutes(45)), Local(19, 45, 0)},
      {std::make_shared<engine::CLibraryTimeZone>("Pacific/Kiritimati"),
       DateTime::FromCivil(2024, 3, 11, 4, 0, 0, DateTimeKind::Local)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.ToText());
    engine.GetClock().SetZone(c.zone);
    EXPECT_TRUE(reward().NextRewardTime().SameValue(c.shown)) << reward().NextRewardTime();
    EXPECT_EQ(TimeSpan(hours(6)), reward().TimeUntilReward());  // "now" moved to the new zone as well
  }
}

TEST_F(DailyRewardControllerTest, AnUnreadableStoredTimeCountsAsAbsent) {
  prefs->SetString("ORBUL_NEXT_DAILY_REWARD_TIME", "soon");
  engine::LogCapture log;
  EXPECT_TRUE(reward().CanRewardNow());
  // Asked twice on purpose: the first call removes the bad text, so the second finds nothing
  // stored and the warning is logged once.
  EXPECT_TRUE(reward().CanRewardNow());
  EXPECT_THAT(log.Lines(), ::testing::ElementsAre(engine::LogLine{
                               engine::LogLevel::Warning,
                               "Removed the unreadable stored time under ORBUL_NEXT_DAILY_REWARD_TIME: \"soon\" is not "
                               "a decimal 64-bit integer"}));
  reward().ResetNextRewardTime();  // a claim stores a readable time again
  EXPECT_FALSE(reward().CanRewardNow());
}

// A claim made with the clock set far ahead must not keep the gift locked once the clock is back.
TEST_F(DailyRewardControllerTest, ANextTimeMoreThanOneIntervalAheadRestartsTheWaitFromNowAndIsStored) {
  struct Case {
    TimeSpan ahead;
    TimeSpan left;
  };
  // Measured against the default interval of six hours: a longer wait is cut to six hours from
  // now, a shorter or equal one is left alone.
  const Case cases[] = {
      {hours(6), hours(6)},                // exactly one interval: kept
      {hours(6) + TimeSpan(1), hours(6)},  // one tick beyond: mended
      {hours(24 * 365 * 100), hours(6)},   // a claim with the clock a century ahead
      {hours(2), hours(2)},                // within the interval: kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ahead.count());
    reward().StoreNextRewardTime(LocalNow() + c.ahead);
    // Counted after the time is stored, so only a flush made by the reading below is seen.
    const int flushes = prefs->FlushCount();
    engine::LogCapture log;
    EXPECT_EQ(c.left, reward().TimeUntilReward());
    // A case is mended exactly when the wait that comes back differs from the one stored.
    const bool mended = c.ahead != c.left;
    EXPECT_EQ(mended ? flushes + 1 : flushes, prefs->FlushCount());
    EXPECT_EQ(mended ? 1u : 0u, log.Lines().size());
    // What is stored now reads back the same with no further mending.
    log.Clear();
    EXPECT_EQ(c.left, reward().TimeUntilReward());
    EXPECT_TRUE(log.Lines().empty());
    engine.GetClock().Advance(c.left);
    EXPECT_TRUE(reward().CanRewardNow());
    // Turns the clock back to 10:00, so that the next case starts from the same moment.
    engine.GetClock().Advance(-c.left);
  }
}

TEST_F(DailyRewardControllerTest, TheDrawIncludesBothEndsAndTheClaimIsRoundedDownToFives) {
  // A fixed seed makes the draws the same on every run.
  engine.GetRandom().Seed(7);
  std::set<std::int32_t> drawn, claimed;
  for (int i = 0; i < 2000; ++i) {
    const std::int32_t value = reward().GetRandomReward();
    drawn.insert(value);
    claimed.insert(DailyRewardRules::ClaimAmount(value));
  }
  // Both ends count: 20 to 50 is 50 - 20 + 1 = 31 values. With 2000 draws each value is expected
  // about 65 times, so a missing one points to the range and not to chance.
  EXPECT_EQ(31u, drawn.size());
  EXPECT_EQ(20, *drawn.begin());
  EXPECT_EQ(50, *drawn.rbegin());
  // Rounding down to a multiple of five turns 24 into 20 and 49 into 45, so 50 is claimed only
  // when 50 itself is drawn.
  EXPECT_EQ((std::set<std::int32_t>{20, 25, 30, 35, 40, 45, 50}), claimed);
}

TEST_F(DailyRewardControllerTest, EqualEndsAlwaysDrawThatValue) {
  struct Case {
    std::int32_t value;
    std::int32_t claim;
  };
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // The integer division drops the remainder: 23 / 5 * 5 = 20. For the largest value it gives
  // 2147483645, and multiplying back cannot overflow.
  const Case cases[] = {{20, 20}, {23, 20}, {24, 20}, {25, 25}, {49, 45}, {0, 0}, {kMax, kMax / 5 * 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    reward().minRewardValue = c.value;
    reward().maxRewardValue = c.value;
    for (int i = 0; i < 20; ++i) {
      const std::int32_t value = reward().GetRandomReward();
      ASSERT_EQ(c.value, value);
      ASSERT_EQ(c.claim, DailyRewardRules::ClaimAmount(value));
    }
  }
}

TEST_F(DailyRewardControllerTest, TheLargestMaximumCanBeDrawn) {
  // With the maximum included in the draw, computing maximum + 1 in 32 bits would overflow, and so
  // would a count of values taken that way.
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  reward().minRewardValue = kMax - 1;
  reward().maxRewardValue = kMax;
  std::set<std::int32_t> drawn;
  // Two values are possible, so 200 draws leave practically no chance of missing either.
  for (int i = 0; i < 200; ++i) drawn.insert(reward().GetRandomReward());
  EXPECT_EQ((std::set<std::int32_t>{kMax - 1, kMax}), drawn);
}

}  // namespace
}  // namespace Marrowen
