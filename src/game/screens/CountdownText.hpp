#pragma once
// Fills a text pattern with numbered fields: "{0}" is the plain number, "{0:00}" at least two digits with
// leading zeros (as many digits as the zeros after the colon). A field without a value is kept as written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.hpp"

namespace Marrowen {

std::string FillNumberFields(std::string_view pattern, const std::vector<std::int64_t>& values);

// The hours (the part below one day, 0..23), minutes and seconds components of a span, in that order, each
// truncated towards zero as a clock shows them.
std::vector<std::int64_t> ClockComponents(engine::TimeSpan span);

}  // namespace Marrowen
