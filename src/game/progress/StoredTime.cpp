#include "game/progress/StoredTime.hpp"

#include <algorithm>
#include <charconv>

namespace Marrowen::StoredTime {

namespace {

constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62;
constexpr std::uint64_t kTicksMask = kUtcBit - 1;
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;

// Real zones stay well within a day of UTC; a zone answering more is held to it so that the
// arithmetic below cannot leave the 62-bit tick field.
std::int64_t BoundedOffset(engine::TimeSpan offset) {
  return std::clamp<std::int64_t>(offset.count(), -engine::kTicksPerDay + 1, engine::kTicksPerDay - 1);
}

}  // namespace

std::int64_t Encode(const engine::DateTime& time, const engine::TimeZone& zone) {
  switch (time.Kind()) {
    case engine::DateTimeKind::Local: {
      const auto showing =
          time.IsEarlierOfRepeated() ? engine::TimeZone::Showing::Earlier : engine::TimeZone::Showing::Later;
      std::int64_t ticks = time.Ticks() - BoundedOffset(zone.UtcOffsetAtLocal(time.Ticks(), showing));
      if (ticks < 0) ticks += kTicksCeiling;
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kLocalBit);
    }
    case engine::DateTimeKind::Utc:
      return static_cast<std::int64_t>(static_cast<std::uint64_t>(time.Ticks()) | kUtcBit);
    case engine::DateTimeKind::Unspecified:
      break;
  }
  return time.Ticks();
}

bool HasKnownKind(std::int64_t packed) {
  const std::uint64_t bits = static_cast<std::uint64_t>(packed);
  return (bits & (kLocalBit | kUtcBit)) != (kLocalBit | kUtcBit);
}

std::optional<engine::DateTime> Decode(std::int64_t packed, const engine::TimeZone& zone) {
  if (!HasKnownKind(packed)) return std::nullopt;
  const std::uint64_t bits = static_cast<std::uint64_t>(packed);
  std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
  if ((bits & kLocalBit) == 0) {
    if (!engine::DateTime::IsValidTicks(ticks)) return std::nullopt;
    return engine::DateTime(ticks,
                            (bits & kUtcBit) != 0 ? engine::DateTimeKind::Utc : engine::DateTimeKind::Unspecified);
  }
  // A UTC instant just before 0001-01-01 was stored with 2^62 added.
  if (ticks > kTicksCeiling - engine::kTicksPerDay) ticks -= kTicksCeiling;
  // Beyond either end of the range the zone is asked about the end itself.
  const std::int64_t instant = std::clamp(ticks, engine::DateTime::MinTicks, engine::DateTime::MaxTicks);
  const std::int64_t offset = BoundedOffset(zone.UtcOffsetAtUtc(instant));
  ticks += offset;
  if (ticks < 0) ticks += engine::kTicksPerDay;
  if (!engine::DateTime::IsValidTicks(ticks)) return std::nullopt;
  // Marks the first showing of a repeated wall time, so that storing the value again keeps the instant.
  return zone.LocalValue(ticks, engine::TimeSpan(offset));
}

std::optional<std::int64_t> ParseText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // from_chars takes a leading minus but no plus sign or blanks, which is the form wanted here.
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::string ToText(std::int64_t packed) { return std::to_string(packed); }

}  // namespace Marrowen::StoredTime
