#pragma once
// An integer cell coordinate: x is the row, y the column.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Marrowen {

struct IntVector2 {
  int32_t x = 0;
  int32_t y = 0;

  constexpr IntVector2() = default;
  constexpr IntVector2(int32_t xCoordinate, int32_t yCoordinate) : x(xCoordinate), y(yCoordinate) {}

  constexpr bool operator==(const IntVector2& other) const { return x == other.x && y == other.y; }

  // False when the other value is absent.
  bool Equals(const std::optional<IntVector2>& other) const { return other.has_value() && *this == *other; }

  // (x + y) * 26 with 32-bit wrapping, so (1, 2) and (2, 1) collide.
  constexpr int32_t GetHashCode() const {
    const uint32_t sum = static_cast<uint32_t>(x) + static_cast<uint32_t>(y);
    return static_cast<int32_t>(sum * 26u);
  }

  // "[x : y]", e.g. "[1 : 2]".
  std::string ToString() const { return "[" + std::to_string(x) + " : " + std::to_string(y) + "]"; }

  static bool IsNull(const std::optional<IntVector2>& value) { return !value.has_value(); }
  static bool IsNull(const void* object) { return object == nullptr; }
};

}  // namespace Marrowen

template <>
struct std::hash<Marrowen::IntVector2> {
  std::size_t operator()(const Marrowen::IntVector2& value) const noexcept {
    return static_cast<std::size_t>(static_cast<uint32_t>(value.GetHashCode()));
  }
};
