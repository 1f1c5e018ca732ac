#pragma once
// UTF-8 decoding that never fails: a malformed sequence (a stray continuation byte, a truncated or overlong
// sequence, a surrogate, a value past U+10FFFF) yields kInvalidCodepoint and moves on by one byte, so the
// next well-formed character is read as usual.
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr std::uint32_t kInvalidCodepoint = 0xFFFFFFFFu;

// Reads the code point starting at `pos` and moves `pos` past it (or past one byte when malformed).
// `pos` must be below text.size().
inline std::uint32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
  const std::uint8_t lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  std::uint32_t value = 0;
  std::uint32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1Fu, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0Fu, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07u, minimum = 0x10000;
  } else {
    ++pos;
    return kInvalidCodepoint;
  }
  if (text.size() - pos < static_cast<std::size_t>(length)) {
    ++pos;
    return kInvalidCodepoint;
  }
  for (int i = 1; i < length; ++i) {
    const std::uint8_t next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kInvalidCodepoint;
    }
    value = (value << 6) | (next & 0x3Fu);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++pos;
    return kInvalidCodepoint;
  }
  pos += length;
  return value;
}

}  // namespace engine
