#include "game/data/GridListReader.hpp"

#include <rapidjson/encodings.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "game/data/GridListBuilder.hpp"

namespace Marrowen::detail {

void CheckTileCount(std::size_t count) {
  const auto n = static_cast<std::size_t>(GridSideLength(count));
  if (n * n != count) throw StoredFormError("gridTiles must hold n x n cells, not " + std::to_string(count));
}

LayoutPosition TileFromNumber(std::int64_t value) {
  if (value < static_cast<std::int64_t>(LayoutPosition::None) ||
      value > static_cast<std::int64_t>(LayoutPosition::Middle)) {
    throw StoredFormError("Unexpected layoutPosition: " + std::to_string(value));
  }
  return static_cast<LayoutPosition>(value);
}

std::int32_t StepsFromNumber(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    throw StoredFormError("solvableSteps is out of range: " + std::to_string(value));
  }
  return static_cast<std::int32_t>(value);
}

namespace {

// JSON text: the handler of RapidJSON's SAX reader.
class JsonTextEvents {
 public:
  explicit JsonTextEvents(GridListBuilder& builder) : builder_(builder) {}

  bool Null() { return builder_.Null(); }
  bool Bool(bool) { return builder_.Other(); }
  bool Int(int value) { return builder_.Integer(value); }
  bool Uint(unsigned value) { return builder_.Unsigned(value); }
  bool Int64(std::int64_t value) { return builder_.Integer(value); }
  bool Uint64(std::uint64_t value) { return builder_.Unsigned(value); }
  // Integers beyond 64 bits come as doubles too. RapidJSON refuses some numbers beyond a double's range
  // (1e400) but rounds others (2e308, 1.0e309) to infinity: neither is a number of this form.
  bool Double(double value) {
    return std::isfinite(value) ? builder_.Other() : builder_.Fail("a number is beyond a double's range");
  }
  // Only called when numbers are read as texts, which kJsonFlags does not ask for; the reader needs it declared.
  bool RawNumber(const char*, rapidjson::SizeType, bool) { return builder_.Other(); }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    const std::string_view value(text, length);
    return CheckText(value) && builder_.Text(value);
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    const std::string_view name(text, length);
    // The two names of a pattern are plain ASCII: only the others need the check.
    if (name != "gridTiles" && name != "solvableSteps" && !CheckText(name)) return false;
    return builder_.Key(name);
  }
  bool StartObject() { return builder_.StartObject(); }
  bool EndObject(rapidjson::SizeType) { return builder_.EndObject(); }
  bool StartArray() { return builder_.StartArray(GridListBuilder::kUnknownSize); }
  bool EndArray(rapidjson::SizeType) { return builder_.EndArray(); }

 private:
  // RapidJSON passes the bytes of a text on unchecked and encodes a lone low surrogate escape (\udc00) as if
  // it were a character; checking the decoded text as strict UTF-8 refuses both.
  bool CheckText(std::string_view text) {
    struct Discard {
      void Put(char) {}
    } discard;
    rapidjson::MemoryStream in(text.data(), text.size());
    while (in.Tell() < text.size()) {
      if (!rapidjson::UTF8<char>::Validate(in, discard)) return builder_.Fail("a text is not valid UTF-8");
    }
    return true;
  }

  GridListBuilder& builder_;
};

// The reader's in-place mode over an input that stays as it is, read where it lies (a 3x3 list is most of a
// megabyte, not copied): the texts it decodes (member names, the list's type) go into a buffer of the stream's
// own instead of back into the input. The buffer is reserved at the input's size, which bounds any decoded
// text, so it never moves while a text is written, and only the pages a text reaches are ever touched. (The
// reader's other mode decodes into a stack of its own, whose first use offsets a null pointer.)
class ReadOnlyInPlaceStream {
 public:
  using Ch = char;

  explicit ReadOnlyInPlaceStream(std::string_view input)
      : begin_(input.data()),
        next_(input.data()),
        end_(input.data() + input.size()),
        texts_(new char[input.size() + 1]) {}

  // A NUL at the end, as the reader expects of a text.
  Ch Peek() const { return next_ == end_ ? '\0' : *next_; }
  Ch Take() { return next_ == end_ ? '\0' : *next_++; }
  std::size_t Tell() const { return static_cast<std::size_t>(next_ - begin_); }

  Ch* PutBegin() { return put_ = texts_.get(); }
  void Put(Ch c) { *put_++ = c; }
  std::size_t PutEnd(Ch* begin) { return static_cast<std::size_t>(put_ - begin); }

 private:
  const char* begin_;
  const char* next_;
  const char* end_;
  std::unique_ptr<char[]> texts_;  // left uninitialised: untouched pages cost nothing
  char* put_ = nullptr;
};

// Numbers beyond a double's range (1e400, 2e308) are refused, even in members that are ignored.
constexpr unsigned kJsonFlags = rapidjson::kParseInsituFlag;

void ParseJsonText(std::string_view input, GridListBuilder& builder) {
  ReadOnlyInPlaceStream stream(input);
  JsonTextEvents events(builder);
  rapidjson::Reader reader;
  const rapidjson::ParseResult result = reader.Parse<kJsonFlags>(stream, events);
  if (result.IsError()) {
    if (result.Code() == rapidjson::kParseErrorTermination && !builder.Error().empty()) {
      throw StoredFormError(builder.Error());
    }
    std::string reason = rapidjson::GetParseError_En(result.Code());
    if (!reason.empty() && reason.back() == '.') reason.pop_back();
    throw StoredFormError("syntax error at byte " + std::to_string(result.Offset() + 1) + ": " + reason);
  }
  // The reader takes a NUL for the end of the text: whatever follows one is not JSON.
  if (stream.Tell() != input.size()) {
    throw StoredFormError("syntax error at byte " + std::to_string(stream.Tell() + 1) + ": text after the value");
  }
}

// CBOR: the handler of nlohmann::json's SAX interface.
class CborEvents {
 public:
  using json = nlohmann::json;

  explicit CborEvents(GridListBuilder& builder) : builder_(builder) {}

  bool null() { return builder_.Null(); }
  bool boolean(bool) { return builder_.Other(); }
  bool number_integer(json::number_integer_t value) {
    // Every negative integer comes here; nlohmann wraps those below -2^63 round to non-negative values, which
    // must not pass for the number they are not.
    if (value >= 0) return builder_.Other();
    return builder_.Integer(value);
  }
  bool number_unsigned(json::number_unsigned_t value) { return builder_.Unsigned(value); }
  bool number_float(json::number_float_t, const std::string&) { return builder_.Other(); }
  bool binary(json::binary_t&) { return builder_.Other(); }
  bool string(std::string& text) { return builder_.Text(text); }
  bool key(std::string& name) { return builder_.Key(name); }
  bool start_object(std::size_t size) { return Definite(size) && builder_.StartObject(); }
  bool end_object() { return builder_.EndObject(); }
  bool start_array(std::size_t size) { return Definite(size) && builder_.StartArray(size); }
  bool end_array() { return builder_.EndArray(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    return builder_.Fail(error.what());
  }

 private:
  // The binary form is written with definite lengths only and refuses the others.
  bool Definite(std::size_t size) {
    return size != GridListBuilder::kUnknownSize || builder_.Fail("indefinite lengths are not used by this form");
  }

  GridListBuilder& builder_;
};

void ParseCbor(std::string_view input, GridListBuilder& builder) {
  CborEvents events(builder);
  const char* const first = input.data();
  if (!nlohmann::json::sax_parse(first, first + input.size(), &events, nlohmann::json::input_format_t::cbor)) {
    throw StoredFormError(builder.Error().empty() ? "the stored list cannot be read" : builder.Error());
  }
}

}  // namespace

GridListDocument ReadGridList(std::string_view input, GridListInput kind, std::string_view listMember) {
  GridListDocument document;
  GridListBuilder builder(listMember, input.size(), document);
  if (kind == GridListInput::Cbor) {
    ParseCbor(input, builder);
  } else {
    ParseJsonText(input, builder);
  }
  if (!builder.ListSeen()) throw StoredFormError("the stored form lacks " + std::string(listMember));
  return document;
}

}  // namespace Marrowen::detail
