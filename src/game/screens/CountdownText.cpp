/*
 * Splits a time span into clock numbers and writes numbers into a text pattern. ClockComponents
 * returns its values in the order in which the fields {0}, {1} and {2} look them up.
 * FillNumberFields scans the pattern once from left to right.
 */
#include "game/screens/CountdownText.hpp"

namespace Marrowen {

namespace {

std::string Padded(std::int64_t value, std::size_t digits) {
  const bool negative = value < 0;
  // The magnitude as unsigned, so the smallest value does not overflow.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string text = std::to_string(magnitude);
  // The zeros go in before the sign, so -5 with two digits becomes "-05".
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return negative ? "-" + text : text;
}

}  // namespace

std::string FillNumberFields(std::string_view pattern, const std::vector<std::int64_t>& values) {
  std::string out;
  out.reserve(pattern.size() + 8);
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    // "{" digits [ ":" zeros ] "}"
    std::size_t j = i + 1;
    std::size_t index = 0;
    bool hasIndex = false;
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
      index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
      hasIndex = true;
      ++j;
    }
    std::size_t digits = 0;
    bool wellFormed = hasIndex;
    if (wellFormed && j < pattern.size() && pattern[j] == ':') {
      ++j;
      while (j < pattern.size() && pattern[j] == '0') {
        ++digits;
        ++j;
      }
      // "{0:}" has a colon without zeros and stays plain text.
      wellFormed = digits > 0;
    }
    wellFormed = wellFormed && j < pattern.size() && pattern[j] == '}';
    if (!wellFormed || index >= values.size()) {
      // Copies just the brace and goes on behind it, so "{{0}" with the value 7 gives "{7".
      out += c;
      ++i;
      continue;
    }
    out += Padded(values[index], digits);
    i = j + 1;
  }
  return out;
}

std::vector<std::int64_t> ClockComponents(engine::TimeSpan span) {
  const std::int64_t seconds = span.count() / engine::kTicksPerSecond;
  // 90061 seconds, a day plus 1:01:01, give 1, 1, 1: the day is dropped.
  return {seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
}

}  // namespace Marrowen
