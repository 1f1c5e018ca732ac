/*
 * Turns floating-point values into text and fills numbered placeholders in one left-to-right pass,
 * so braces inside an inserted argument are not expanded again.
 */
#include "engine/core/Format.hpp"

#include <cstdio>

namespace engine::detail {

std::string FloatingText(double value) {
  // Six significant digits keep even -1.79769e+308 to 13 characters, well within the buffer.
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%g", value);
  return std::string(text, static_cast<std::size_t>(n));
}

std::string FloatingText(long double value) {
  char text[48];
  const int n = std::snprintf(text, sizeof text, "%Lg", value);
  return std::string(text, static_cast<std::size_t>(n));
}

std::string FormatWith(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      std::size_t close = pattern.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view digits = pattern.substr(i + 1, close - i - 1);
        // Longer digit runs are refused here, so an index that wrapped around in the loop is never
        // used.
        bool numeric = digits.size() <= 3;
        std::size_t index = 0;
        for (char c : digits) {
          if (c < '0' || c > '9') {
            numeric = false;
            break;
          }
          index = index * 10 + static_cast<std::size_t>(c - '0');
        }
        if (numeric && index < args.size()) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    // An unmatched brace is copied alone and the scan resumes right after it: "{{0}}" with
    // argument 7 gives "{7}".
    out += pattern[i];
  }
  return out;
}

}  // namespace engine::detail
