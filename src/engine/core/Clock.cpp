/*
 * Converts between UTC and wall time, building on one question a zone answers: its offset at a UTC
 * instant. The reverse, the offset for a wall time, is found by trial in FittingOffsets(), which
 * UtcOffsetAtLocal() and LocalValue() share. ToLocal() marks the first showing of a repeated wall
 * time and ToUtc() reads that mark, so a round trip finds the same instant. The zone code
 * saturates and clamps its sums, because the DateTime constructor throws outside its range. Clock
 * supplies the current time, either fixed or from the system.
 */
#include "engine/core/Clock.hpp"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

std::int64_t ClampTicks(std::int64_t ticks) { return std::clamp(ticks, DateTime::MinTicks, DateTime::MaxTicks); }

// Adds without overflow; the callers clamp the result to the valid range anyway.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) return std::numeric_limits<std::int64_t>::max();
  if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b) return std::numeric_limits<std::int64_t>::min();
  return a + b;
}

// Rounds down where plain division rounds toward zero: one tick before 1970 belongs to second -1,
// not to second 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Sets TZ for the lifetime of the object and restores the previous value (or its absence).
class ScopedTz {
 public:
  explicit ScopedTz(const std::string& name) {
    // The old value is copied into a string before setenv, which may invalidate the pointer from
    // getenv.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", name.c_str(), 1);
    tzset();
  }
  ~ScopedTz() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTz(const ScopedTz&) = delete;
  ScopedTz& operator=(const ScopedTz&) = delete;

 private:
  std::optional<std::string> previous_;
};

TimeSpan OffsetOfCurrentTz(std::int64_t utcTicks) {
  std::int64_t seconds = FloorDiv(ClampTicks(utcTicks) - kUnixEpochTicks, kTicksPerSecond);
  // Keeps the cast below from changing the value where time_t is narrower than 64 bits.
  seconds = std::clamp<std::int64_t>(seconds, std::numeric_limits<std::time_t>::min(),
                                     std::numeric_limits<std::time_t>::max());
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return TimeSpan(0);
  return TimeSpan(static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond);
}

}  // namespace

TimeZone::Fits TimeZone::FittingOffsets(std::int64_t localTicks) const {
  // The offsets around the wall time, taken as if it were UTC, are the candidates; an offset fits
  // when the instant it gives has that very offset.
  Fits fits;
  fits.before = UtcOffsetAtUtc(ClampTicks(SaturatingAdd(localTicks, -kTicksPerDay)));
  const TimeSpan after = UtcOffsetAtUtc(ClampTicks(SaturatingAdd(localTicks, kTicksPerDay)));
  // The last two probe the instants that the first two lead to, which can find an offset in force
  // only between the day before and the day after.
  const TimeSpan candidates[] = {
      fits.before,
      after,
      UtcOffsetAtUtc(ClampTicks(SaturatingAdd(localTicks, -fits.before.count()))),
      UtcOffsetAtUtc(ClampTicks(SaturatingAdd(localTicks, -after.count()))),
  };
  // Say the clock goes back from +2 to +1 at 01:00 UTC. Wall time 02:30 fits both: 00:30 UTC has
  // +2 and 01:30 UTC has +1. If it instead jumps from +1 to +2 at 01:00 UTC, 02:30 fits neither,
  // and smallest and largest stay empty.
  for (const TimeSpan& offset : candidates) {
    if (UtcOffsetAtUtc(ClampTicks(SaturatingAdd(localTicks, -offset.count()))) != offset) continue;
    if (!fits.smallest || offset < *fits.smallest) fits.smallest = offset;
    if (!fits.largest || offset > *fits.largest) fits.largest = offset;
  }
  return fits;
}

TimeSpan TimeZone::UtcOffsetAtLocal(std::int64_t localTicks, Showing showing) const {
  const Fits fits = FittingOffsets(localTicks);
  // For the skipped 02:30 of a jump from +1 to +2, this gives +1, hence 01:30 UTC, which the clock
  // shows as 03:30.
  if (!fits.smallest) return fits.before;
  // The larger offset gives the earlier instant.
  return showing == Showing::Earlier ? *fits.largest : *fits.smallest;
}

DateTime TimeZone::LocalValue(std::int64_t localTicks, TimeSpan offset) const {
  const Fits fits = FittingOffsets(localTicks);
  // Two different fits mean the wall time was shown twice, and the larger offset belongs to the
  // first showing.
  const bool earlier = fits.smallest && *fits.smallest != *fits.largest && offset == *fits.largest;
  return DateTime(localTicks, DateTimeKind::Local, earlier);
}

DateTime TimeZone::ToLocal(const DateTime& time) const {
  if (time.Kind() == DateTimeKind::Local) return time;
  const TimeSpan offset = UtcOffsetAtUtc(time.Ticks());
  const std::int64_t local = SaturatingAdd(time.Ticks(), offset.count());
  // A value past either end is clamped without looking for a repeated showing, as LocalValue()
  // would throw on it.
  if (!DateTime::IsValidTicks(local)) return DateTime(ClampTicks(local), DateTimeKind::Local);
  return LocalValue(local, offset);
}

DateTime TimeZone::ToUtc(const DateTime& time) const {
  if (time.Kind() == DateTimeKind::Utc) return time;
  const TimeSpan offset =
      UtcOffsetAtLocal(time.Ticks(), time.IsEarlierOfRepeated() ? Showing::Earlier : Showing::Later);
  return DateTime(ClampTicks(SaturatingAdd(time.Ticks(), -offset.count())), DateTimeKind::Utc);
}

FixedOffsetTimeZone::FixedOffsetTimeZone(TimeSpan offset) : offset_(offset) {
  if (offset.count() <= -kTicksPerDay || offset.count() >= kTicksPerDay) {
    throw std::out_of_range("The UTC offset must be less than a day.");
  }
}

TimeSpan CLibraryTimeZone::UtcOffsetAtUtc(std::int64_t utcTicks) const {
  if (!name_) {
    // Needed because localtime_r is not required to look at TZ itself.
    tzset();  // cheap when TZ is unchanged; picks up a new device zone otherwise
    return OffsetOfCurrentTz(utcTicks);
  }
  ScopedTz scoped(*name_);
  return OffsetOfCurrentTz(utcTicks);
}

Clock::Clock() : zone_(std::make_shared<CLibraryTimeZone>()) {}

DateTime Clock::SystemUtcNow() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // Rounds down to whole ticks, also for times before 1970, when the system clock is finer than
  // 100 ns.
  const auto ticks = std::chrono::floor<TimeSpan>(sinceEpoch).count();
  return DateTime(ClampTicks(SaturatingAdd(kUnixEpochTicks, ticks)), DateTimeKind::Utc);
}

DateTime Clock::UtcNow() const { return fixedUtcNow_ ? *fixedUtcNow_ : SystemUtcNow(); }

void Clock::SetZone(std::shared_ptr<const TimeZone> zone) {
  if (!zone) throw std::invalid_argument("Value cannot be null. (Parameter 'zone')");
  zone_ = std::move(zone);
}

void Clock::SetFixedUtcNow(const DateTime& utc) {
  // A local value is converted with the zone set at this moment; a later SetZone() does not move
  // the fixed instant.
  fixedUtcNow_ = utc.Kind() == DateTimeKind::Local ? zone_->ToUtc(utc) : DateTime(utc.Ticks(), DateTimeKind::Utc);
}

// If the sum leaves the valid range, the addition throws and the clock keeps its previous state.
void Clock::Advance(TimeSpan span) { fixedUtcNow_ = UtcNow() + span; }

}  // namespace engine
