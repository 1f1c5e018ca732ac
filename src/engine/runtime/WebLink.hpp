#pragma once
// Which values a platform may hand to a browser as a link: http and https addresses with a host and no
// spaces or control characters. Every platform's link opener checks with this first.
#include <string_view>

namespace engine {

bool IsOpenableLink(std::string_view url);

}  // namespace engine
