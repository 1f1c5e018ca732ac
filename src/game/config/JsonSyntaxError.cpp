/*
 * Rewrites the JSON library's error into a short reason with its place. Syntax errors already
 * carry a line and column; for an overflowing number the place is worked out from the text by
 * PlaceOf.
 */
#include "game/config/JsonSyntaxError.hpp"

namespace Marrowen {

namespace {

std::string PlaceOf(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "at line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::string DescribeJsonError(const nlohmann::json::exception& error, std::string_view text) {
  std::string message = error.what();
  // "[json.exception.parse_error.101] parse error at line 3, column 7: <why>; last read: '<text>'[; expected …]"
  if (const std::size_t at = message.find("at line "); at != std::string::npos) {
    message = message.substr(at);
    if (const std::size_t read = message.find("; last read: '"); read != std::string::npos) {
      // Searches from the end, so a quote inside the echoed text can't end the cut early. The
      // erase stops after the closing quote, which keeps "; expected ...".
      const std::size_t expected = message.rfind("'; expected ");
      message.erase(read, expected == std::string::npos || expected < read ? std::string::npos : expected + 1 - read);
    }
    return message;
  }
  // "[json.exception.out_of_range.406] number overflow parsing '1e999'": the parser names no place, the number
  // is found in the text.
  const std::size_t quote = message.find(" parsing '");
  if (quote != std::string::npos && message.back() == '\'') {
    // 10 is the length of " parsing '"; 11 also drops the closing quote.
    const std::string number = message.substr(quote + 10, message.size() - quote - 11);
    const std::size_t found = text.find(number);
    if (found != std::string_view::npos) return PlaceOf(text, found) + ": the number " + number + " is too large";
  }
  const std::size_t close = message.find("] ");
  return close == std::string::npos ? message : message.substr(close + 2);
}

}  // namespace Marrowen
