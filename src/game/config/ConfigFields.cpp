#include "game/config/ConfigFields.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Marrowen {

namespace {

// 2^63 as a double: every double below it (and at least -2^63) converts to a 64-bit integer exactly.
constexpr double kTwoToThe63 = 9223372036854775808.0;

}  // namespace

std::optional<std::int64_t> Fields::Whole(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::trunc(number) != number) return std::nullopt;
    if (number < -kTwoToThe63 || number >= kTwoToThe63) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  return std::nullopt;
}

std::string Fields::Bound(double value) {
  char text[32];
  if (std::trunc(value) == value && std::fabs(value) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
  }
  // The shortest form that reads back as the same double.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

float Fields::Number(const std::string& name, double min, double max) const {
  const Json& value = Member(name);
  // Written so that a value that is not a number, or not finite, fails too.
  if (!value.is_number() || !(value.get<double>() >= min && value.get<double>() <= max)) {
    Fail(Path(name), "must be a number from " + Bound(min) + " to " + Bound(max));
  }
  return static_cast<float>(value.get<double>());
}

std::int64_t Fields::WholeNumber(const std::string& name, std::int64_t min, std::int64_t max) const {
  const std::optional<std::int64_t> number = Whole(Member(name));
  if (!number || *number < min || *number > max) {
    Fail(Path(name), "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  }
  return *number;
}

int Fields::Integer(const std::string& name, int min, int max) const {
  return static_cast<int>(WholeNumber(name, min, max));
}

}  // namespace Marrowen
