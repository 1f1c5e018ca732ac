/*
 * Walks the text once by recursive descent and turns it into handler calls on the way. Parse
 * starts Value, which picks a reader by the first byte, and Object and Array call Value again for
 * what they hold. The readers share the position pos_ and the scratch text buffer_. A false from a
 * reader or the handler is passed straight up and ends the walk, but events already sent are not
 * taken back.
 */
#pragma once
// A small, strict JSON (RFC 8259) reader that reports what it reads to a handler with the event methods of
// nlohmann::json's SAX interface (null, boolean, number_integer, number_unsigned, number_float, string, key,
// start_object, end_object, start_array, end_array). It exists for speed: the pattern lists are large and
// made of small numbers, which the general parser reads several times slower.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace Marrowen::detail {

template <typename Handler>
class JsonTextReader {
 public:
  // Text and handler are borrowed, not copied, so both must outlive the reader.
  JsonTextReader(std::string_view text, Handler& handler) : text_(text), handler_(handler) {}

  // Reads one value followed by nothing but white space. False when the text is not JSON (Error() tells why)
  // or when the handler stopped the reading.
  bool Parse() {
    SkipBlanks();
    if (!Value(0)) return false;
    SkipBlanks();
    // By now the handler has received the complete value, so a caller must check the result of
    // Parse before using what was collected.
    if (pos_ != text_.size()) return Fail("text after the value");
    return true;
  }

  // Stays empty when the handler stopped the reading, because only Fail writes it.
  const std::string& Error() const { return error_; }

 private:
  // The outermost container has depth 0, so 256 nested containers are read and the 257th is
  // refused. This bounds the recursion and so the stack. kMaxStoredDepth in StoredForm.hpp has the
  // same number but is a separate constant.
  static constexpr int kMaxDepth = 256;
  // The SAX interface's mark for a container whose length is not known when it opens.
  static constexpr std::size_t kUnknownSize = static_cast<std::size_t>(-1);

  bool AtEnd() const { return pos_ >= text_.size(); }
  // The '\0' at the end matches no token, so callers can compare without testing for the end
  // first.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  void SkipBlanks() {
    while (!AtEnd()) {
      const char c = text_[pos_];
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
      ++pos_;
    }
  }

  // Reports the current position counted from 1, so pos_ must stand on the offending byte when
  // this is called.
  bool Fail(const char* what) {
    error_ = "syntax error at byte " + std::to_string(pos_ + 1) + ": " + what;
    return false;
  }

  // depth is the number of containers around the value. Bytes that open nothing else, and the end
  // of the text, fall through to Number, which reports "expected a value".
  bool Value(int depth) {
    switch (Peek()) {
      case '{':
        return Object(depth);
      case '[':
        return Array(depth);
      case '"':
        if (!String()) return false;
        return handler_.string(buffer_);
      case 't':
        return Literal("true") && handler_.boolean(true);
      case 'f':
        return Literal("false") && handler_.boolean(false);
      case 'n':
        return Literal("null") && handler_.null();
      default:
        return Number();
    }
  }

  bool Object(int depth) {
    if (depth >= kMaxDepth) return Fail("nested too deeply");
    ++pos_;
    if (!handler_.start_object(kUnknownSize)) return false;
    SkipBlanks();
    if (Peek() == '}') {
      ++pos_;
      return handler_.end_object();
    }
    for (;;) {
      if (Peek() != '"') return Fail("expected a member name");
      // The value that follows may overwrite buffer_, so the handler has to take the name during
      // this call.
      if (!String() || !handler_.key(buffer_)) return false;
      SkipBlanks();
      if (Peek() != ':') return Fail("expected ':'");
      ++pos_;
      SkipBlanks();
      if (!Value(depth + 1)) return false;
      SkipBlanks();
      const char next = Peek();
      ++pos_;
      if (next == '}') return handler_.end_object();
      // Steps back over the advance above, so that the error names the unexpected byte and not the
      // one after it.
      if (next != ',') return --pos_, Fail("expected ',' or '}'");
      // After a comma the loop demands another member name, so {"a":1,} is refused.
      SkipBlanks();
    }
  }

  bool Array(int depth) {
    if (depth >= kMaxDepth) return Fail("nested too deeply");
    ++pos_;
    if (!handler_.start_array(kUnknownSize)) return false;
    SkipBlanks();
    if (Peek() == ']') {
      ++pos_;
      return handler_.end_array();
    }
    for (;;) {
      // After a comma a value must follow: in [1,] the closing bracket reaches Number and fails.
      if (!Value(depth + 1)) return false;
      SkipBlanks();
      const char next = Peek();
      ++pos_;
      if (next == ']') return handler_.end_array();
      if (next != ',') return --pos_, Fail("expected ',' or ']'");
      SkipBlanks();
    }
  }

  bool Literal(std::string_view word) {
    // Compares only the length of the word; in "truex" the x is left over and fails in the caller.
    if (text_.substr(pos_, word.size()) != word) return Fail("invalid literal");
    pos_ += word.size();
    return true;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // Checks the JSON number grammar while adding up the integer digits. Integers that fit go out
  // exactly as 64-bit values; fractions, exponents and larger integers go out as a double together
  // with their source text.
  bool Number() {
    const std::size_t start = pos_;
    const bool negative = Peek() == '-';
    if (negative) ++pos_;
    if (!IsDigit(Peek())) return Fail("expected a value");
    std::uint64_t magnitude = 0;
    bool overflow = false;
    // A leading zero stands alone: 012 reads as 0, and the 1 then fails as unexpected text.
    if (Peek() == '0') {
      ++pos_;
    } else {
      while (IsDigit(Peek())) {
        const auto digit = static_cast<std::uint64_t>(text_[pos_] - '0');
        // Tested before multiplying, because unsigned arithmetic wraps silently. After
        // 1844674407370955161 a digit 5 still gives the largest 64-bit value, while 6 sets the
        // flag. The scan goes on regardless, since the double needs the whole number.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) overflow = true;
        magnitude = magnitude * 10 + digit;
        ++pos_;
      }
    }
    bool integral = true;
    if (Peek() == '.') {
      integral = false;
      ++pos_;
      if (!IsDigit(Peek())) return Fail("expected a digit after '.'");
      while (IsDigit(Peek())) ++pos_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      integral = false;
      ++pos_;
      if (Peek() == '+' || Peek() == '-') ++pos_;
      if (!IsDigit(Peek())) return Fail("expected a digit in the exponent");
      while (IsDigit(Peek())) ++pos_;
    }
    // This is 2^63, the magnitude of the smallest int64. It does not fit in a positive int64, so
    // it cannot be negated like the others and is mapped to min() directly.
    constexpr auto kMaxNegative = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
    if (integral && !overflow && !negative) return handler_.number_unsigned(magnitude);
    if (integral && !overflow && magnitude <= kMaxNegative) {
      return handler_.number_integer(magnitude == kMaxNegative ? std::numeric_limits<std::int64_t>::min()
                                                               : -static_cast<std::int64_t>(magnitude));
    }
    // strtod needs a terminated string, which a string_view does not promise, hence the copy.
    buffer_.assign(text_.substr(start, pos_ - start));
    return handler_.number_float(std::strtod(buffer_.c_str(), nullptr), buffer_);
  }

  // Reads a string into buffer_, escapes decoded; the text must be valid UTF-8.
  bool String() {
    ++pos_;
    buffer_.clear();
    for (;;) {
      // Plain ASCII is appended in whole runs; only a quote, a backslash, a control character or a
      // non-ASCII byte ends a run.
      const std::size_t runStart = pos_;
      while (!AtEnd()) {
        const auto c = static_cast<unsigned char>(text_[pos_]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++pos_;
      }
      buffer_.append(text_.substr(runStart, pos_ - runStart));
      if (AtEnd()) return Fail("unterminated string");
      const auto c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c < 0x20) return Fail("control character in a string");
      if (c >= 0x80) {
        if (!Utf8Sequence()) return false;
        continue;
      }
      if (!Escape()) return false;
    }
  }

  // Checks one multi-byte character and copies it unchanged. The second byte has a narrower range
  // after some lead bytes: E0 and F0 raise the lower bound to refuse overlong forms, ED lowers the
  // upper one to refuse surrogates, and F4 lowers it to stay within U+10FFFF. Leads C0 and C1
  // could only start overlong forms.
  bool Utf8Sequence() {
    const auto lead = static_cast<unsigned char>(text_[pos_]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return Fail("invalid UTF-8");
    }
    // The whole sequence must fit before its later bytes are read.
    if (pos_ + length > text_.size()) return Fail("invalid UTF-8");
    for (std::size_t i = 1; i < length; ++i) {
      const auto c = static_cast<unsigned char>(text_[pos_ + i]);
      if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return Fail("invalid UTF-8");
    }
    buffer_.append(text_.substr(pos_, length));
    pos_ += length;
    return true;
  }

  bool Escape() {
    ++pos_;
    if (AtEnd()) return Fail("unterminated string");
    const char c = text_[pos_++];
    switch (c) {
      case '"':
      case '\\':
      case '/':
        buffer_ += c;
        return true;
      case 'b':
        buffer_ += '\b';
        return true;
      case 'f':
        buffer_ += '\f';
        return true;
      case 'n':
        buffer_ += '\n';
        return true;
      case 'r':
        buffer_ += '\r';
        return true;
      case 't':
        buffer_ += '\t';
        return true;
      case 'u':
        return UnicodeEscape();
      default:
        // Moves back so the error points at the character after the backslash.
        return --pos_, Fail("invalid escape");
    }
  }

  // Reads exactly four hex digits, most significant first, and leaves pos_ after them.
  bool Hex4(std::uint32_t& value) {
    if (pos_ + 4 > text_.size()) return Fail("invalid \\u escape");
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[pos_++];
      value <<= 4;
      if (c >= '0' && c <= '9') {
        value |= static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        return Fail("invalid \\u escape");
      }
    }
    return true;
  }

  bool UnicodeEscape() {
    std::uint32_t code = 0;
    if (!Hex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return Fail("lone low surrogate");
    if (code >= 0xD800 && code <= 0xDBFF) {
      std::uint32_t low = 0;
      if (text_.substr(pos_, 2) != "\\u") return Fail("lone high surrogate");
      pos_ += 2;
      if (!Hex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return Fail("invalid surrogate pair");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(code);
    return true;
  }

  // UnicodeEscape has already refused or joined surrogates, so code is a valid character here.
  // U+20AC takes the three-byte branch and becomes E2 82 AC.
  void AppendUtf8(std::uint32_t code) {
    if (code < 0x80) {
      buffer_ += static_cast<char>(code);
    } else if (code < 0x800) {
      buffer_ += static_cast<char>(0xC0 | (code >> 6));
      buffer_ += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      buffer_ += static_cast<char>(0xE0 | (code >> 12));
      buffer_ += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      buffer_ += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      buffer_ += static_cast<char>(0xF0 | (code >> 18));
      buffer_ += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      buffer_ += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      buffer_ += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::string_view text_;
  Handler& handler_;
  // Parse does not reset this, so one reader serves one text once.
  std::size_t pos_ = 0;
  // Holds the last string or member name, or the source text of the last float; the handler gets
  // it by reference.
  std::string buffer_;
  std::string error_;
};

}  // namespace Marrowen::detail
