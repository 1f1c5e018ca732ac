#pragma once
// Adds to a 32-bit counter without overflowing: a sum beyond the 32-bit range stays at its end.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace Marrowen {

inline std::int32_t ClampedSum(std::int32_t value, std::int64_t change) {
  const std::int64_t sum = static_cast<std::int64_t>(value) + change;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace Marrowen
