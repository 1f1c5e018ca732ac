/*
 * Checks how time zones turn UTC instants into local wall times and back, and how a Clock builds
 * its local time on the zone it is given. The zone tests feed known instants through
 * UtcOffsetAtUtc, ToLocal and ToUtc; the clock tests inject a zone, fix the current instant and
 * compare UtcNow with Now. The C library keeps its zone in process-wide state driven by the TZ
 * variable, so the test that changes TZ does so through ScopedEnvTz, which restores it at the end
 * of its scope.
 */
#include "engine/core/Clock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/NamedZones.hpp"

namespace engine {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

DateTime Utc(int y, int mo, int d, int h, int mi, int s = 0) {
  return DateTime::FromCivil(y, mo, d, h, mi, s, DateTimeKind::Utc);
}
DateTime Local(int y, int mo, int d, int h, int mi, int s = 0) {
  return DateTime::FromCivil(y, mo, d, h, mi, s, DateTimeKind::Local);
}

// Sets TZ for one test and puts the previous value back.
class ScopedEnvTz {
 public:
  explicit ScopedEnvTz(const char* value) {
    // The value is copied into a string because a later setenv may invalidate the pointer getenv
    // returned. If TZ was unset, previous_ stays empty and the destructor unsets it again.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    Set(value);
  }
  ~ScopedEnvTz() { Set(previous_ ? previous_->c_str() : nullptr); }
  static void Set(const char* value) {
    if (value) {
      // The last argument lets setenv replace a value that is already there.
      setenv("TZ", value, 1);
    } else {
      unsetenv("TZ");
    }
    // Makes the C library read TZ again; without it, conversions could go on using the zone loaded
    // before.
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

TEST(TimeZone, CLibraryZonesGiveTheOffsetInForceAtEachInstant) {
  ORBUL_NEEDS_NAMED_ZONES();
  struct Case {
    const char* zone;
    DateTime utc;
    TimeSpan offset;
  };
  // The New York rows straddle the jump at 02:00 standard time, which is 07:00 UTC: 06:59:59 still
  // has -5 hours, 07:00 has -4. The last row is a POSIX TZ rule, where the sign counts westwards,
  // so -3:30 there means three and a half hours ahead of UTC.
  const Case cases[] = {
      {"Asia/Kathmandu", Utc(2024, 1, 1, 4, 0), hours(5) + minutes(45)},
      {"Pacific/Kiritimati", Utc(2024, 1, 1, 4, 0), hours(14)},
      {"Pacific/Kiritimati", Utc(1990, 6, 1, 0, 0), hours(-10)},  // before the date line moved
      {"America/New_York", Utc(2024, 1, 15, 12, 0), hours(-5)},
      {"America/New_York", Utc(2024, 7, 1, 12, 0), hours(-4)},
      {"America/New_York", Utc(2024, 3, 10, 6, 59, 59), hours(-5)},  // a second before the jump
      {"America/New_York", Utc(2024, 3, 10, 7, 0), hours(-4)},
      {"Australia/Sydney", Utc(2024, 1, 15, 0, 0), hours(11)},
      {"UTC", Utc(2024, 7, 1, 12, 0), hours(0)},
      {"<+0330>-3:30", Utc(2024, 7, 1, 12, 0), hours(3) + minutes(30)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.offset, CLibraryTimeZone(c.zone).UtcOffsetAtUtc(c.utc.Ticks())) << c.zone << " at " << c.utc;
  }
}

// 02:30 on 10 March never appears on a New York clock; read with the earlier offset of -5 it
// becomes 07:30 UTC, the same instant as 03:30 with -4. 01:30 on 3 November appears twice, at
// 05:30 and 06:30 UTC, and an unmarked local value stands for the second.
TEST(TimeZone, LocalWallTimesAroundDaylightSavingChangesMapToOneInstant) {
  ORBUL_NEEDS_NAMED_ZONES();
  const CLibraryTimeZone newYork("America/New_York");
  struct Case {
    const char* what;
    DateTime local;
    DateTime utc;
  };
  const Case cases[] = {
      {"before the spring jump", Local(2024, 3, 10, 1, 30), Utc(2024, 3, 10, 6, 30)},
      {"skipped hour, read as before the jump", Local(2024, 3, 10, 2, 30), Utc(2024, 3, 10, 7, 30)},
      {"after the spring jump", Local(2024, 3, 10, 3, 30), Utc(2024, 3, 10, 7, 30)},
      {"before the repeated hour", Local(2024, 11, 3, 0, 30), Utc(2024, 11, 3, 4, 30)},
      {"repeated hour, read as standard time", Local(2024, 11, 3, 1, 30), Utc(2024, 11, 3, 6, 30)},
      {"after the repeated hour", Local(2024, 11, 3, 2, 30), Utc(2024, 11, 3, 7, 30)},
  };
  for (const auto& c : cases) {
    const DateTime utc = newYork.ToUtc(c.local);
    EXPECT_TRUE(utc.SameValue(c.utc)) << c.what << ": " << utc;
  }
  // Both instants of the repeated hour show the same wall time; the first showing is marked, so
  // that each converts back to its own instant.
  for (const DateTime& instant : {Utc(2024, 11, 3, 5, 30), Utc(2024, 11, 3, 6, 30), Utc(2024, 3, 10, 7, 30)}) {
    const DateTime local = newYork.ToLocal(instant);
    // 05:30 UTC at -4 and 06:30 UTC at -5 both show 01:30, so the mark is all that tells them
    // apart on the way back. The March instant is no repeat and must stay unmarked.
    EXPECT_EQ(instant == Utc(2024, 11, 3, 5, 30), local.IsEarlierOfRepeated()) << instant;
    EXPECT_TRUE(newYork.ToUtc(local).SameValue(instant)) << instant;
  }
  // SameValue has to ignore the mark: one of these two conversions carries it, the other does not,
  // and both equal the same wall time.
  EXPECT_TRUE(newYork.ToLocal(Utc(2024, 11, 3, 5, 30)).SameValue(Local(2024, 11, 3, 1, 30)));
  EXPECT_TRUE(newYork.ToLocal(Utc(2024, 11, 3, 6, 30)).SameValue(Local(2024, 11, 3, 1, 30)));
  // Arithmetic leaves the repeated hour's mark behind.
  EXPECT_FALSE((newYork.ToLocal(Utc(2024, 11, 3, 5, 30)) + TimeSpan(0)).IsEarlierOfRepeated());
}

TEST(TimeZone, ConversionsTreatUnspecifiedAsTheOtherSideAndClampAtTheEnds) {
  const FixedOffsetTimeZone plus14(hours(14));
  const DateTime unspecified = DateTime::FromCivil(2024, 1, 1, 4, 0, 0, DateTimeKind::Unspecified);
  // An Unspecified 04:00 is read as UTC by ToLocal, giving 18:00 on the same day, and as local
  // time by ToUtc, giving 14:00 on the day before.
  EXPECT_TRUE(plus14.ToLocal(unspecified).SameValue(Local(2024, 1, 1, 18, 0)));
  EXPECT_TRUE(plus14.ToUtc(unspecified).SameValue(Utc(2023, 12, 31, 14, 0)));
  // A value whose kind is already the target's comes back without a shift.
  EXPECT_TRUE(plus14.ToLocal(Local(2024, 1, 1, 4, 0)).SameValue(Local(2024, 1, 1, 4, 0)));
  EXPECT_TRUE(plus14.ToUtc(Utc(2024, 1, 1, 4, 0)).SameValue(Utc(2024, 1, 1, 4, 0)));
  // Adding 14 hours to the last tick, or taking them from the first, would leave the range.
  // Conversions stop at the limit, whereas DateTime arithmetic throws.
  EXPECT_EQ(DateTime::MaxTicks, plus14.ToLocal(DateTime(DateTime::MaxTicks, DateTimeKind::Utc)).Ticks());
  EXPECT_EQ(DateTime::MinTicks, plus14.ToUtc(DateTime(DateTime::MinTicks, DateTimeKind::Local)).Ticks());
  EXPECT_THROW(FixedOffsetTimeZone(hours(24)), std::out_of_range);
  EXPECT_THROW(FixedOffsetTimeZone(hours(-24)), std::out_of_range);
}

TEST(TimeZone, DeviceZoneFollowsTzAndNamedZonesLeaveItAlone) {
  ORBUL_NEEDS_NAMED_ZONES();
  const DateTime instant = Utc(2024, 1, 1, 4, 0);
  // Built before TZ is changed below, so the answers show that the zone is looked up at each query
  // and not fixed in the constructor.
  const CLibraryTimeZone device;
  {
    ScopedEnvTz tz("Asia/Kathmandu");
    EXPECT_EQ(TimeSpan(hours(5) + minutes(45)), device.UtcOffsetAtUtc(instant.Ticks()));
    EXPECT_EQ(TimeSpan(hours(14)), CLibraryTimeZone("Pacific/Kiritimati").UtcOffsetAtUtc(instant.Ticks()));
    EXPECT_STREQ("Asia/Kathmandu", std::getenv("TZ"));
    // Asked again after the named zone was used: the C library's loaded zone must be back as well
    // as the variable's text.
    EXPECT_EQ(TimeSpan(hours(5) + minutes(45)), device.UtcOffsetAtUtc(instant.Ticks()));
    // A change of the device's zone is seen at the next query.
    ScopedEnvTz::Set("America/New_York");
    EXPECT_EQ(TimeSpan(hours(-5)), device.UtcOffsetAtUtc(instant.Ticks()));
  }
  {
    ScopedEnvTz tz(nullptr);
    (void)CLibraryTimeZone("Pacific/Kiritimati").UtcOffsetAtUtc(instant.Ticks());
    // An unset TZ must come back as unset, not as an empty string, which getenv would report as
    // non-null.
    EXPECT_EQ(nullptr, std::getenv("TZ"));
  }
}

TEST(Clock, FixedNowIsConvertedByTheInjectedZoneAndCanBeMoved) {
  ORBUL_NEEDS_NAMED_ZONES();
  Clock clock;
  clock.SetZone(std::make_shared<CLibraryTimeZone>("Asia/Kathmandu"));
  clock.SetFixedUtcNow(Utc(2024, 1, 1, 4, 0));
  EXPECT_TRUE(clock.UtcNow().SameValue(Utc(2024, 1, 1, 4, 0)));
  // 04:00 UTC plus 5:45 is 09:45; the six hours added below make it 15:45.
  EXPECT_TRUE(clock.Now().SameValue(Local(2024, 1, 1, 9, 45)));

  clock.Advance(hours(6));
  EXPECT_TRUE(clock.Now().SameValue(Local(2024, 1, 1, 15, 45)));

  // A local "now" is taken as wall time of the zone.
  clock.SetFixedUtcNow(Local(2024, 1, 1, 0, 0));
  // Midnight in Kathmandu less 5:45 is 18:15 UTC on the day before.
  EXPECT_TRUE(clock.UtcNow().SameValue(Utc(2023, 12, 31, 18, 15)));

  EXPECT_THROW(clock.SetZone(nullptr), std::invalid_argument);
  // The rejected null must leave the former zone in place, so the local time still reads midnight.
  EXPECT_TRUE(clock.Now().SameValue(Local(2024, 1, 1, 0, 0)));
}

TEST(Clock, FollowsTheSystemClockUnlessFixed) {
  Clock clock;
  clock.SetZone(std::make_shared<FixedOffsetTimeZone>(TimeSpan(0)));
  // Fixing the time first proves that UseSystemTime drops the fixed value; otherwise the clock
  // would still stand in the year 2000.
  clock.SetFixedUtcNow(Utc(2000, 1, 1, 0, 0));
  clock.UseSystemTime();
  const std::int64_t systemSeconds = static_cast<std::int64_t>(std::time(nullptr));
  const std::int64_t clockSeconds = (clock.UtcNow().Ticks() - kUnixEpochTicks) / kTicksPerSecond;
  // The two clocks are read one after the other, so a second may turn over in between; two seconds
  // of slack absorb that.
  EXPECT_NEAR(static_cast<double>(systemSeconds), static_cast<double>(clockSeconds), 2.0);
  EXPECT_EQ(DateTimeKind::Utc, clock.UtcNow().Kind());
  EXPECT_EQ(DateTimeKind::Local, clock.Now().Kind());
}

}  // namespace
}  // namespace engine
