/*
 * Parses JSON text or CBOR into a tree by sending each parser event through a depth counter and
 * then on to nlohmann's tree builder. An opening container is counted before the builder sees it,
 * and its end event gives the level back. A handler that returns false ends the parse, so a
 * refusal for depth reaches the caller as a failed read plus a flag that tells the cause.
 */
#include "game/data/BoundedDocument.hpp"

#include <cstddef>
#include <string>

#include "game/data/StoredForm.hpp"

namespace Marrowen::detail {

namespace {

using json = nlohmann::json;

// nlohmann's own tree builder, with a count of the open containers in front of it.
class BoundedTreeEvents {
 public:
  explicit BoundedTreeEvents(json& document) : tree_(document, /*allow_exceptions=*/true) {}

  bool null() { return tree_.null(); }
  bool boolean(bool value) { return tree_.boolean(value); }
  bool number_integer(json::number_integer_t value) { return tree_.number_integer(value); }
  bool number_unsigned(json::number_unsigned_t value) { return tree_.number_unsigned(value); }
  bool number_float(json::number_float_t value, const std::string& text) { return tree_.number_float(value, text); }
  bool string(std::string& text) { return tree_.string(text); }
  bool binary(json::binary_t& bytes) { return tree_.binary(bytes); }
  bool key(std::string& name) { return tree_.key(name); }
  // Enter() must stay first: when it refuses, the builder never gets the event and the false
  // result stops the parser.
  bool start_object(std::size_t size) { return Enter() && tree_.start_object(size); }
  bool end_object() {
    --depth_;
    return tree_.end_object();
  }
  bool start_array(std::size_t size) { return Enter() && tree_.start_array(size); }
  bool end_array() {
    --depth_;
    return tree_.end_array();
  }
  // Throws nlohmann's error, as its own reader does.
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
    return tree_.parse_error(position, token, error);
  }

  bool TooDeep() const { return tooDeep_; }

 private:
  // Tests before counting, so exactly kMaxStoredDepth containers may be open at once. Siblings do
  // not add up: [[],[]] reaches depth 2, not 3.
  bool Enter() {
    if (depth_ >= kMaxStoredDepth) {
      tooDeep_ = true;
      return false;
    }
    ++depth_;
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<json> tree_;
  int depth_ = 0;
  bool tooDeep_ = false;
};

}  // namespace

json ReadBoundedDocument(std::string_view input, json::input_format_t format) {
  json document;
  BoundedTreeEvents events(document);
  const char* const first = input.data();
  const bool read = json::sax_parse(first, first + input.size(), &events, format);
  // Tested before read, because a stop for depth makes read false too and would otherwise get the
  // general message.
  if (events.TooDeep()) throw StoredFormError("nested too deeply");
  if (!read) throw StoredFormError("the stored value cannot be read");
  return document;
}

}  // namespace Marrowen::detail
