#pragma once
// The outcome of one push of a side.
#include <cstdint>
#include <string>

namespace Marrowen {

enum class MoveType : int32_t {
  None = 0,
  Success = 1,
  Fail = 2,
};

// "None", "Success", "Fail"; a value outside the enumeration gives its decimal number.
std::string ToString(MoveType value);

}  // namespace Marrowen
