#pragma once
// Which values may be handed to a browser as a link: http and https addresses with a non-empty host (no user
// part, a port in digits), valid UTF-8 without whitespace or control characters of any kind (U+00A0 and
// U+2028 included). The one check of a link: the settings check at build time and every platform's link
// opener use it. An empty link is "not set", which callers tell apart before asking.
#include <string_view>

namespace engine {

bool IsOpenableLink(std::string_view url);

}  // namespace engine
