#pragma once
// A small CBOR (RFC 8949) reader for the binary form, reporting to a handler with the event methods of
// nlohmann::json's SAX interface plus byte_string(bytes). It reads definite lengths only (the form is written
// that way) and refuses indefinite lengths, reserved values and map keys that are not text. It exists for
// speed, like JsonTextReader.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace Marrowen::detail {

template <typename Handler>
class CborReader {
 public:
  CborReader(std::string_view bytes, Handler& handler) : bytes_(bytes), handler_(handler) {}

  // Reads one item that takes up all the bytes. False when the bytes are not such an item (Error() tells
  // why) or when the handler stopped the reading.
  bool Parse() {
    if (!Item(0)) return false;
    if (pos_ != bytes_.size()) return Fail("bytes after the graph");
    return true;
  }

  const std::string& Error() const { return error_; }

 private:
  static constexpr int kMaxDepth = 256;

  std::size_t Remaining() const { return bytes_.size() - pos_; }

  bool Fail(const char* what) {
    error_ = "CBOR error in the item at byte " + std::to_string(itemStart_ + 1) + ": " + what;
    return false;
  }

  // The big-endian number of the given width that follows.
  bool Fixed(std::size_t width, std::uint64_t& value) {
    if (Remaining() < width) return Fail("unexpected end");
    value = 0;
    for (std::size_t i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes_[pos_++]);
    return true;
  }

  // The argument of an item head: a count, a length or an integer.
  bool Argument(unsigned info, std::uint64_t& value) {
    if (info < 24) {
      value = info;
      return true;
    }
    switch (info) {
      case 24:
        return Fixed(1, value);
      case 25:
        return Fixed(2, value);
      case 26:
        return Fixed(4, value);
      case 27:
        return Fixed(8, value);
      case 31:
        return Fail("indefinite lengths are not used by this form");
      default:
        return Fail("reserved additional information");
    }
  }

  bool Text(std::uint64_t length) {
    if (length > Remaining()) return Fail("unexpected end");
    buffer_.assign(bytes_.substr(pos_, static_cast<std::size_t>(length)));
    pos_ += static_cast<std::size_t>(length);
    return true;
  }

  bool Item(int depth) {
    if (depth >= kMaxDepth) return Fail("nested too deeply");
    itemStart_ = pos_;
    if (Remaining() == 0) return Fail("unexpected end");
    const auto head = static_cast<unsigned char>(bytes_[pos_++]);
    const unsigned major = head >> 5;
    const unsigned info = head & 0x1f;
    if (major == 7) return Simple(info);
    std::uint64_t value = 0;
    if (!Argument(info, value)) return false;
    switch (major) {
      case 0:
        return handler_.number_unsigned(value);
      case 1:
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
          return handler_.number_float(-1.0 - static_cast<double>(value), std::string());
        }
        return handler_.number_integer(-1 - static_cast<std::int64_t>(value));
      case 2: {
        if (value > Remaining()) return Fail("unexpected end");
        const std::string_view bytes = bytes_.substr(pos_, static_cast<std::size_t>(value));
        pos_ += static_cast<std::size_t>(value);
        return handler_.byte_string(bytes);
      }
      case 3:
        return Text(value) && handler_.string(buffer_);
      case 4:
        // Every item takes at least one byte: a longer count cannot be true.
        if (value > Remaining()) return Fail("unexpected end");
        if (!handler_.start_array(static_cast<std::size_t>(value))) return false;
        for (std::uint64_t i = 0; i < value; ++i) {
          if (!Item(depth + 1)) return false;
        }
        return handler_.end_array();
      case 5:
        if (value > Remaining() / 2) return Fail("unexpected end");
        if (!handler_.start_object(static_cast<std::size_t>(value))) return false;
        for (std::uint64_t i = 0; i < value; ++i) {
          if (!Key() || !Item(depth + 1)) return false;
        }
        return handler_.end_object();
      default:  // 6: a tag, which this form does not give a meaning: the tagged item is read as it is
        return Item(depth + 1);
    }
  }

  bool Key() {
    itemStart_ = pos_;
    if (Remaining() == 0) return Fail("unexpected end");
    const auto head = static_cast<unsigned char>(bytes_[pos_++]);
    if ((head >> 5) != 3) return Fail("a map key must be text");
    std::uint64_t length = 0;
    return Argument(head & 0x1f, length) && Text(length) && handler_.key(buffer_);
  }

  bool Simple(unsigned info) {
    std::uint64_t raw = 0;
    switch (info) {
      case 20:
        return handler_.boolean(false);
      case 21:
        return handler_.boolean(true);
      case 22:
        return handler_.null();
      case 25:
        return Fixed(2, raw) && handler_.number_float(HalfToDouble(static_cast<std::uint16_t>(raw)), std::string());
      case 26: {
        if (!Fixed(4, raw)) return false;
        const auto bits = static_cast<std::uint32_t>(raw);
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return handler_.number_float(value, std::string());
      }
      case 27: {
        if (!Fixed(8, raw)) return false;
        double value = 0;
        std::memcpy(&value, &raw, sizeof value);
        return handler_.number_float(value, std::string());
      }
      default:
        return Fail("unsupported simple value");
    }
  }

  static double HalfToDouble(std::uint16_t half) {
    const int exponent = (half >> 10) & 0x1f;
    const double mantissa = half & 0x3ff;
    double value = 0;
    if (exponent == 0) {
      value = std::ldexp(mantissa, -24);
    } else if (exponent == 31) {
      value = mantissa == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    } else {
      value = std::ldexp(mantissa + 1024, exponent - 25);
    }
    return (half & 0x8000) ? -value : value;
  }

  std::string_view bytes_;
  Handler& handler_;
  std::size_t pos_ = 0;
  std::size_t itemStart_ = 0;
  std::string buffer_;
  std::string error_;
};

}  // namespace Marrowen::detail
