#pragma once
// A calendar date-time as a count of 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic
// Gregorian), with a kind telling whether the wall time is UTC, local, or unspecified.
// Every DateTime holds a tick count in [MinTicks, MaxTicks]; construction outside it throws.
#include <chrono>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <ratio>
#include <string>

namespace engine {

// A signed time span counted in 100-nanosecond ticks.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// Ticks of 1970-01-01 00:00:00, the C library's epoch.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

const char* DateTimeKindName(DateTimeKind kind);

// The calendar fields of a DateTime.
struct CivilTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::int64_t subSecondTicks = 0;  // 0 .. kTicksPerSecond - 1
  bool operator==(const CivilTime&) const = default;
};

class DateTime {
 public:
  static constexpr std::int64_t MinTicks = 0;                          // 0001-01-01 00:00:00
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  static constexpr bool IsValidTicks(std::int64_t ticks) { return ticks >= MinTicks && ticks <= MaxTicks; }

  // 0001-01-01 00:00:00, unspecified.
  DateTime() = default;
  // Throws std::out_of_range when ticks lie outside [MinTicks, MaxTicks]. `earlierOfRepeated` marks a
  // local wall time that the clock showed twice (it was set back) as its first showing; the time zone
  // sets it when it converts an instant, so that converting back finds the same instant.
  DateTime(std::int64_t ticks, DateTimeKind kind, bool earlierOfRepeated = false);
  // Throws std::out_of_range for a field outside its calendar range (e.g. 2023-02-29).
  static DateTime FromCivil(const CivilTime& civil, DateTimeKind kind);
  static DateTime FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);

  std::int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  bool IsEarlierOfRepeated() const { return earlierOfRepeated_; }
  CivilTime ToCivil() const;
  // "2024-01-01 04:00:00" followed by ".fffffff" when there are sub-second ticks.
  std::string ToText() const;

  // Arithmetic keeps the kind (not the repeated-wall-time mark); a result outside the valid range
  // throws std::out_of_range.
  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const;
  // Difference of the tick counts; the kinds are not looked at, as for wall times of one clock.
  TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }

  // Ordering and equality compare tick counts only, so a local and a UTC value of equal wall
  // time are equal; use SameValue to compare the kind too.
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }
  bool SameValue(const DateTime& other) const { return ticks_ == other.ticks_ && kind_ == other.kind_; }

 private:
  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
  bool earlierOfRepeated_ = false;
};

// Prints "2024-01-01 04:00:00 (local)"; lets test failures show readable values.
std::ostream& operator<<(std::ostream& out, const DateTime& time);

}  // namespace engine
