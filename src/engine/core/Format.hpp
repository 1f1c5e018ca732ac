#pragma once
// Text formatting with numbered placeholders: Format("[{0} : {1}]", 3, 4) == "[3 : 4]".
// A placeholder without a matching argument is kept as written.
// Arguments print as a standard stream prints them by default (a floating-point number as "%g" does, six
// significant digits; a char as the character), without pulling the streams into the program.
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
// "%g" of value: what a default std::ostream writes for a float or a double.
std::string FloatingText(double value);
std::string FloatingText(long double value);

template <typename T>
std::string ToText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>) {
    return std::string(1, static_cast<char>(value));
  } else if constexpr (std::is_integral_v<T>) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
  } else if constexpr (std::is_same_v<T, long double>) {
    return FloatingText(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return FloatingText(static_cast<double>(value));
  } else if constexpr (std::is_enum_v<T> && std::is_convertible_v<T, int>) {
    return ToText(+value);  // an unscoped enumeration prints as its promoted number
  } else {
    static_assert(sizeof(T) == 0, "Format takes text, numbers and booleans");
  }
}
std::string FormatWith(std::string_view pattern, const std::vector<std::string>& args);
}  // namespace detail

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return detail::FormatWith(pattern, {detail::ToText(args)...});
}

}  // namespace engine
