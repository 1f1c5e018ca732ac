/*
 * Decides whether a string may be opened as a web link. IsOpenableLink first matches the scheme,
 * then decodes the whole string one character at a time, and last hands the part between scheme
 * and path to IsAuthority. The decoding comes before the host check, which lets non-ASCII bytes
 * through and relies on them being valid UTF-8 by then.
 */
#include "engine/runtime/WebLink.hpp"

#include <cctype>
#include <cstdint>
#include <optional>

namespace engine {

namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// The next character of strict UTF-8 (no overlong forms, no surrogates), or nothing.
std::optional<char32_t> NextCharacter(std::string_view text, std::size_t& at) {
  // Needs `at` to be inside `text`. It moves past the character on success and stays put on
  // failure.
  const auto lead = static_cast<unsigned char>(text[at]);
  int length = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (at + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
  for (int i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Catches what the byte patterns let through: E0 80 80 decodes to 0, below the 0x800 that three
  // bytes must reach, and ED A0 80 decodes to the surrogate 0xD800.
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  at += static_cast<std::size_t>(length);
  return c;
}

// Spaces, line and paragraph separators, controls and the invisible format characters of every kind.
bool IsSpaceOrControl(char32_t c) {
  return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || c == 0x1680 || c == 0x180E ||
         (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 ||
         c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

// The host of an authority ("host", "host:port", "[v6]:port"): non-empty, of the characters a host name
// or address may hold, no user part ("user@host" hides the real host), the port in digits.
bool IsAuthority(std::string_view authority) {
  if (authority.find('@') != std::string_view::npos) return false;
  std::string_view host = authority;
  std::string_view port;
  if (!host.empty() && host.front() == '[') {
    const std::size_t close = host.find(']');
    // A missing bracket or an empty "[]" is refused.
    if (close == std::string_view::npos || close == 1) return false;
    port = host.substr(close + 1);
    if (!port.empty() && port.front() != ':') return false;
    if (!port.empty()) port.remove_prefix(1);
    for (char c : host.substr(1, close - 1)) {
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    }
  } else {
    // Splits at the first colon, so "a:1:2" leaves "1:2" as the port and fails the digit test
    // below.
    const std::size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
      port = host.substr(colon + 1);
      host = host.substr(0, colon);
    }
    if (host.empty()) return false;
    for (char c : host) {
      const auto byte = static_cast<unsigned char>(c);
      if (!std::isalnum(byte) && c != '-' && c != '.' && c != '_' && c != '~' && c != '%' && byte < 0x80) return false;
    }
  }
  // An empty port passes, so "host" and "host:" are both accepted.
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool IsOpenableLink(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  for (std::size_t at = 0; at < url.size();) {
    const std::optional<char32_t> c = NextCharacter(url, at);
    if (!c || IsSpaceOrControl(*c)) return false;
  }
  return IsAuthority(rest.substr(0, rest.find_first_of("/?#\\")));
}

}  // namespace engine
