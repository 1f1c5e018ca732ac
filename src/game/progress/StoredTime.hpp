#pragma once
// The stored-time form of a date-time: the decimal text of one signed 64-bit integer whose
// bits 0-61 count 100-ns ticks since 0001-01-01 and whose bits 62-63 hold the kind
// (0 unspecified, 1 UTC, 2 local). A local value is stored as its UTC instant, so it names the
// same moment after the device's zone has changed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.hpp"
#include "engine/core/DateTime.hpp"

namespace Marrowen::StoredTime {

// The packed integer of a date-time; a local value is converted to UTC by the zone.
std::int64_t Encode(const engine::DateTime& time, const engine::TimeZone& zone);

// The date-time of a packed integer, local values converted to the zone's wall time; nothing
// when the result lies outside the valid tick range.
std::optional<engine::DateTime> Decode(std::int64_t packed, const engine::TimeZone& zone);

// Strict decimal form: an optional leading minus sign and digits, nothing else, within 64 bits.
std::optional<std::int64_t> ParseText(std::string_view text);
std::string ToText(std::int64_t packed);

}  // namespace Marrowen::StoredTime
