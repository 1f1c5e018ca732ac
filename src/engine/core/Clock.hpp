#pragma once
// The local clock and time zone. The game reads "now" and converts between UTC and the device's
// local time only through a Clock, so that tests can fix the time and choose the zone.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/DateTime.hpp"

namespace engine {

// Maps instants to the offset of local wall time from UTC.
class TimeZone {
 public:
  virtual ~TimeZone() = default;

  // Local time minus UTC at the given UTC instant (ticks since 0001-01-01).
  virtual TimeSpan UtcOffsetAtUtc(std::int64_t utcTicks) const = 0;

  enum class Showing { Later, Earlier };
  // The offset that applies to a local wall time. A wall time that the clock showed twice (it was
  // set back) is read as the later showing, i.e. standard time, unless `showing` asks for the
  // earlier; a wall time that never occurred (the clock jumped forward) is read with the offset in
  // force before the jump.
  TimeSpan UtcOffsetAtLocal(std::int64_t localTicks, Showing showing = Showing::Later) const;

  // The local value of wall time `localTicks`, reached from an instant with offset `offset`: marked
  // as the earlier showing when that wall time was shown twice and this is the first time.
  DateTime LocalValue(std::int64_t localTicks, TimeSpan offset) const;

  // UTC and unspecified values are taken as UTC; a local value is returned unchanged. The result
  // is local and is clamped to the valid range at its ends.
  DateTime ToLocal(const DateTime& time) const;
  // Local and unspecified values are taken as local (a local value marked as the earlier showing of
  // a repeated wall time gives that instant); a UTC value is returned unchanged. The result is UTC
  // and is clamped to the valid range at its ends.
  DateTime ToUtc(const DateTime& time) const;

 private:
  struct Fits {
    std::optional<TimeSpan> smallest, largest;
    TimeSpan before{0};
  };
  // The offsets that give an instant showing this wall time.
  Fits FittingOffsets(std::int64_t localTicks) const;
};

// A zone with one offset for all time, e.g. +05:45.
class FixedOffsetTimeZone final : public TimeZone {
 public:
  // Throws std::out_of_range for an offset of a day or more either way.
  explicit FixedOffsetTimeZone(TimeSpan offset);
  TimeSpan UtcOffsetAtUtc(std::int64_t) const override { return offset_; }

 private:
  TimeSpan offset_;
};

// A zone of the C library's zone database. Without a name it is the device's zone (the TZ
// variable, else the system default), read afresh on each query so that a change of the device's
// zone is seen at once. With a name (as TZ would be set: "Asia/Kathmandu", "EST5EDT,M3.2.0,M11.1.0")
// each query switches TZ to that name and back, so the process's own zone is left as it was.
// The C library takes an unknown name as UTC.
class CLibraryTimeZone final : public TimeZone {
 public:
  CLibraryTimeZone() = default;
  explicit CLibraryTimeZone(std::string name) : name_(std::move(name)) {}

  TimeSpan UtcOffsetAtUtc(std::int64_t utcTicks) const override;
  // Empty for the device's zone.
  const std::optional<std::string>& Name() const { return name_; }

 private:
  std::optional<std::string> name_;
};

// The engine's clock service: the current UTC time and the zone that makes it local.
// By default it follows the system clock and the device's zone; tests inject both.
class Clock {
 public:
  Clock();

  DateTime UtcNow() const;
  // The current local time (kind local).
  DateTime Now() const { return zone_->ToLocal(UtcNow()); }
  const TimeZone& Zone() const { return *zone_; }

  // Test hooks: choose the zone (not null); stop the clock at an instant (a local value is
  // converted by the zone, any other is taken as UTC); move the clock on (a running clock stops at
  // now + span); follow the system clock again.
  void SetZone(std::shared_ptr<const TimeZone> zone);
  void SetFixedUtcNow(const DateTime& utc);
  void Advance(TimeSpan span);
  void UseSystemTime() { fixedUtcNow_.reset(); }

  // The system clock's current UTC time.
  static DateTime SystemUtcNow();

 private:
  std::shared_ptr<const TimeZone> zone_;
  std::optional<DateTime> fixedUtcNow_;
};

}  // namespace engine
