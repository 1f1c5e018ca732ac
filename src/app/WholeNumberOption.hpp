#pragma once
// A check for whole-number options of the command-line tools, with messages a person reads at once
// ("--quit-after-boards: must be at least 1") instead of the parser's own range with a 309-digit bound.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace Marrowen {

namespace detail {

// Accepts the decimal text of a whole number from min to max (max at least 0). Unbounded: max is only the
// largest value of the option's type, and the message says "at least min".
template <typename T>
CLI::Validator WholeNumberCheck(T min, T max, bool unbounded) {
  const std::string range =
      unbounded ? "at least " + std::to_string(min) : "from " + std::to_string(min) + " to " + std::to_string(max);
  return CLI::Validator(
      [min, max, unbounded, range](std::string& text) -> std::string {
        const std::string wanted =
            unbounded ? "must be a whole number, at least " + std::to_string(min) : "must be a whole number " + range;
        const char* digits = text.c_str() + (!text.empty() && text[0] == '-' ? 1 : 0);
        if (*digits == '\0') return wanted;
        for (const char* c = digits; *c != '\0'; ++c) {
          if (*c < '0' || *c > '9') return wanted;
        }
        const bool negative = text[0] == '-';
        bool tooSmall = false, tooLarge = false;
        errno = 0;
        if (negative) {
          const long long value = std::strtoll(text.c_str(), nullptr, 10);
          tooSmall = errno == ERANGE || value < static_cast<long long>(min);
        } else {
          const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
          tooLarge = errno == ERANGE || value > static_cast<unsigned long long>(max);
          tooSmall = min > 0 && value < static_cast<unsigned long long>(min);
        }
        if (!unbounded && (tooSmall || tooLarge)) return wanted;
        if (tooSmall) return "must be at least " + std::to_string(min);
        if (tooLarge) return "must be at most " + std::to_string(max);
        return "";
      },
      range);
}

}  // namespace detail

// "--after-frames: must be a whole number from 1 to 1000000"
template <typename T>
CLI::Validator WholeNumberFrom(T min, T max) {
  return detail::WholeNumberCheck(min, max, false);
}

// "--quit-after-boards: must be at least 1"
template <typename T>
CLI::Validator WholeNumberAtLeast(T min) {
  return detail::WholeNumberCheck(min, std::numeric_limits<T>::max(), true);
}

}  // namespace Marrowen
