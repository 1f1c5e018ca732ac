/*
 * Checks the mapping between calendar fields and a 64-bit tick count that starts at 0001-01-01, in
 * both directions. Known values and the C library's calendar confirm the conversion, then invalid
 * fields and arithmetic beyond either end must throw std::out_of_range. A tick is 100 nanoseconds,
 * so a second holds ten million of them.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>

#include "engine/core/DateTime.hpp"
#include "support/NamedZones.hpp"

namespace engine {
namespace {

TEST(DateTime, CalendarFieldsMapToTicksSince0001) {
  struct Case {
    CivilTime civil;
    std::int64_t ticks;
  };
  // The last row crosses February of year 1, which is no leap year: 31 + 28 whole days, one second
  // and five ticks.
  const Case cases[] = {
      {{1, 1, 1, 0, 0, 0, 0}, 0},
      {{1970, 1, 1, 0, 0, 0, 0}, kUnixEpochTicks},
      {{2024, 1, 1, 4, 0, 0, 0}, 638'396'784'000'000'000},
      {{9999, 12, 31, 23, 59, 59, 9'999'999}, DateTime::MaxTicks},
      {{1, 3, 1, 0, 0, 1, 5}, (31 + 28) * kTicksPerDay + kTicksPerSecond + 5},
  };
  for (const auto& c : cases) {
    const DateTime time = DateTime::FromCivil(c.civil, DateTimeKind::Utc);
    EXPECT_EQ(c.ticks, time.Ticks()) << time;
    EXPECT_EQ(c.civil, time.ToCivil()) << time;
  }
}

// The C library's timegm is an independent calendar: both must agree on every day of 1890..2110.
TEST(DateTime, AgreesWithTheCLibraryCalendarDayByDay) {
  ORBUL_NEEDS_NAMED_ZONES();
  const DateTime start = DateTime::FromCivil(1890, 1, 1, 13, 7, 9, DateTimeKind::Utc);
  // 366 days for each of 220 years overshoots the real 80,353 days a little, so the loop ends in
  // June 2110 and skips nothing.
  for (int day = 0; day < 220 * 366; ++day) {
    const DateTime time = start + TimeSpan(day * kTicksPerDay);
    const CivilTime c = time.ToCivil();
    std::tm tm{};
    // std::tm counts years from 1900 and months from zero.
    tm.tm_year = c.year - 1900;
    tm.tm_mon = c.month - 1;
    tm.tm_mday = c.day;
    tm.tm_hour = c.hour;
    tm.tm_min = c.minute;
    tm.tm_sec = c.second;
    // The start has whole seconds and each step is a whole day, so the division leaves no
    // remainder, even for the negative values before 1970.
    ASSERT_EQ(static_cast<std::int64_t>(timegm(&tm)), (time.Ticks() - kUnixEpochTicks) / kTicksPerSecond) << time;
    ASSERT_EQ(time.Ticks(), DateTime::FromCivil(c, DateTimeKind::Utc).Ticks());
  }
}

TEST(DateTime, RejectsValuesOutsideTheCalendarAndTheRange) {
  // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 below has one.
  // The last entry holds a full second of ticks, one more than the fraction may reach.
  const CivilTime invalid[] = {
      {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {0, 12, 31, 0, 0, 0, 0},
      {10000, 1, 1, 0, 0, 0, 0}, {2024, 13, 1, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0},
      {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, kTicksPerSecond},
  };
  for (const auto& c : invalid) {
    EXPECT_THROW(DateTime::FromCivil(c, DateTimeKind::Local), std::out_of_range) << c.year << "-" << c.month;
  }
  EXPECT_NO_THROW(DateTime::FromCivil(2000, 2, 29, 0, 0, 0, DateTimeKind::Local));
  EXPECT_NO_THROW(DateTime::FromCivil(2024, 2, 29, 0, 0, 0, DateTimeKind::Local));
  EXPECT_THROW(DateTime(-1, DateTimeKind::Utc), std::out_of_range);
  EXPECT_THROW(DateTime(DateTime::MaxTicks + 1, DateTimeKind::Utc), std::out_of_range);
}

TEST(DateTime, ArithmeticKeepsTheKindAndRefusesToLeaveTheRange) {
  const DateTime last(DateTime::MaxTicks, DateTimeKind::Local);
  const DateTime first(DateTime::MinTicks, DateTimeKind::Local);
  EXPECT_THROW(last + TimeSpan(1), std::out_of_range);
  EXPECT_THROW(first - TimeSpan(1), std::out_of_range);
  EXPECT_THROW(first + TimeSpan(INT64_MIN), std::out_of_range);
  // INT64_MIN has no positive counterpart in 64 bits, so subtracting by negating and adding would
  // overflow before a range check could see it.
  EXPECT_THROW(first - TimeSpan(INT64_MIN), std::out_of_range);
  EXPECT_THROW(last + TimeSpan(INT64_MAX), std::out_of_range);

  const DateTime ten = DateTime::FromCivil(2024, 6, 1, 10, 0, 0, DateTimeKind::Local);
  const DateTime later = ten + std::chrono::hours(6);
  EXPECT_EQ(DateTimeKind::Local, later.Kind());
  EXPECT_EQ((CivilTime{2024, 6, 1, 16, 0, 0, 0}), later.ToCivil());
  EXPECT_EQ(TimeSpan(std::chrono::hours(-6)), ten - later);
  EXPECT_EQ("2024-06-01 16:00:00", later.ToText());
  // A single tick shows as the seventh decimal; a time on a whole second prints no fraction at
  // all.
  EXPECT_EQ("2024-06-01 16:00:00.0000001", (later + TimeSpan(1)).ToText());
}

}  // namespace
}  // namespace engine
