#pragma once
// The stored-time form of a date-time: the decimal text of one signed 64-bit integer whose
// bits 0-61 count 100-ns ticks since 0001-01-01 and whose bits 62-63 hold the kind
// (0 unspecified, 1 UTC, 2 local). A local value is stored as its UTC instant, so it names the
// same moment after the device's zone has changed. Kind 3 is never written; an integer carrying it
// (any negative one from -2^62 up, "-1" among them) is not a stored time and decodes to nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.hpp"
#include "engine/core/DateTime.hpp"

namespace Marrowen::StoredTime {

// The packed integer of a date-time; a local value is converted to UTC by the zone.
std::int64_t Encode(const engine::DateTime& time, const engine::TimeZone& zone);

// True unless the kind bits hold 3, which names no kind.
bool HasKnownKind(std::int64_t packed);

// The date-time of a packed integer, local values converted to the zone's wall time; nothing
// when the kind is unknown or the result lies outside the valid tick range.
std::optional<engine::DateTime> Decode(std::int64_t packed, const engine::TimeZone& zone);

// Strict decimal form: an optional leading minus sign and digits, nothing else, within 64 bits.
std::optional<std::int64_t> ParseText(std::string_view text);
std::string ToText(std::int64_t packed);

}  // namespace Marrowen::StoredTime
