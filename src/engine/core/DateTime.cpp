/*
 * Turns calendar fields into one tick count and back, and does range-checked arithmetic on it.
 * FromCivil() checks the fields, gets a day number from DaysFromCivil(), shifts it from the 1970
 * epoch to year 1 and scales it to ticks; ToCivil() runs the same path backwards through
 * CivilFromDays(). Results are built through the constructor that takes ticks, which enforces the
 * valid range.
 */
#include "engine/core/DateTime.hpp"

#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace engine {

namespace {

// Days between 0001-01-01 and 1970-01-01.
constexpr std::int64_t kDaysBeforeUnixEpoch = kUnixEpochTicks / kTicksPerDay;

constexpr bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1 to 12, since it indexes the table.
constexpr int DaysInMonth(int year, int month) {
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (the era-based method: 400-year cycles
// starting on 1 March, so that the leap day comes last).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // January and February count as the end of the previous year, so 2024-02-29 is handled in year
  // 2023.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // Months are numbered from March = 0, and (153 * m + 2) / 5 gives the days before month m. For
  // 29 February, m is 11: 337 + 29 - 1 = 365, the last day of a leap year.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // Moves day 0 from 0000-03-01 to 1970-01-01. For that date era is 4 and dayOfEra 135080, and 4 *
  // 146097 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

// Inverse of DaysFromCivil(), using the same cycles and March-based months.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  // Leap days are taken out before dividing by 365. Day 1460, the 29 February that ends the first
  // four years, gives 1459 / 365 = 3; without the correction it would fall into year 4.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  // Month indexes 10 and 11 are January and February, which belong to the next calendar year.
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

const char* DateTimeKindName(DateTimeKind kind) {
  switch (kind) {
    case DateTimeKind::Unspecified:
      return "unspecified";
    case DateTimeKind::Utc:
      return "utc";
    case DateTimeKind::Local:
      return "local";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "?";
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind, bool earlierOfRepeated)
    : ticks_(ticks), kind_(kind), earlierOfRepeated_(earlierOfRepeated && kind == DateTimeKind::Local) {
  if (!IsValidTicks(ticks)) throw std::out_of_range("Ticks must be between DateTime.MinValue and DateTime.MaxValue.");
}

DateTime DateTime::FromCivil(const CivilTime& c, DateTimeKind kind) {
  // The checks run from left to right, so DaysInMonth() is called only with a valid month. A leap
  // second, 60, is refused.
  if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > DaysInMonth(c.year, c.month) ||
      c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 || c.second < 0 || c.second > 59 ||
      c.subSecondTicks < 0 || c.subSecondTicks >= kTicksPerSecond) {
    throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
  }
  const std::int64_t days = DaysFromCivil(c.year, c.month, c.day) + kDaysBeforeUnixEpoch;
  const std::int64_t seconds = c.hour * 3600 + c.minute * 60 + c.second;
  return DateTime(days * kTicksPerDay + seconds * kTicksPerSecond + c.subSecondTicks, kind);
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  return FromCivil(CivilTime{year, month, day, hour, minute, second, 0}, kind);
}

CivilTime DateTime::ToCivil() const {
  CivilTime c;
  // Ticks are never negative, so plain division and remainder split off the day correctly.
  const std::int64_t days = ticks_ / kTicksPerDay;
  std::int64_t rest = ticks_ % kTicksPerDay;
  CivilFromDays(days - kDaysBeforeUnixEpoch, c.year, c.month, c.day);
  c.hour = static_cast<int>(rest / (3600 * kTicksPerSecond));
  rest %= 3600 * kTicksPerSecond;
  c.minute = static_cast<int>(rest / (60 * kTicksPerSecond));
  rest %= 60 * kTicksPerSecond;
  c.second = static_cast<int>(rest / kTicksPerSecond);
  c.subSecondTicks = rest % kTicksPerSecond;
  return c;
}

std::string DateTime::ToText() const {
  const CivilTime c = ToCivil();
  char text[40];
  int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                        c.second);
  if (c.subSecondTicks != 0) {
    // Written over the terminator of the first part. The zero padding keeps the place value: one
    // tick reads as .0000001.
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), ".%07lld",
                  static_cast<long long>(c.subSecondTicks));
  }
  return text;
}

DateTime DateTime::operator+(TimeSpan span) const {
  const std::int64_t delta = span.count();
  // Checked before adding so that the sum itself cannot overflow.
  if (delta > MaxTicks - ticks_ || delta < MinTicks - ticks_) {
    throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
  }
  return DateTime(ticks_ + delta, kind_);
}

DateTime DateTime::operator-(TimeSpan span) const {
  // The smallest 64-bit value has no positive counterpart, so negating it below would overflow.
  if (span.count() == INT64_MIN) {
    throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
  }
  return *this + TimeSpan(-span.count());
}

std::ostream& operator<<(std::ostream& out, const DateTime& time) {
  return out << time.ToText() << " (" << DateTimeKindName(time.Kind()) << ")";
}

}  // namespace engine
