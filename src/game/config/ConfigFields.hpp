#pragma once
// Reading one object of assets/game.json: every value is checked as it is read, and every error names the
// full path of the field and what it may hold ("board.moveTime must be a number from 0.001 to 10"). Each
// section's reader uses it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/render/Color.hpp"
#include "game/config/GameConfig.hpp"

namespace Marrowen {

using Json = nlohmann::json;

// Reads one object of the document; every error names the full path of the field.
class Fields {
 public:
  Fields(const Json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) Fail(path_.empty() ? "the document" : path_, "must be an object");
  }

  const Json& Member(const std::string& name) const {
    auto it = object_.find(name);
    if (it == object_.end()) Fail(Path(name), "is missing");
    return *it;
  }
  Fields Object(const std::string& name) const { return Fields(Member(name), Path(name)); }

  // A number from min to max; any other value (text, out of range) names the range in its error.
  float Number(const std::string& name, double min, double max) const;
  // A whole number from min to max, read exactly: a number too large for 64 bits, a fraction or a value
  // out of range is refused with the range in the error, never wrapped or rounded into it.
  int Integer(const std::string& name, int min, int max) const;
  std::int64_t WholeNumber(const std::string& name, std::int64_t min, std::int64_t max) const;
  // The exact value of a whole JSON number (2 and 2.0 alike) that fits 64 bits; none for anything else.
  static std::optional<std::int64_t> Whole(const Json& value);
  // A range bound as a person writes it: 0.001, 60, 1000000000.
  static std::string Bound(double value);
  bool Has(const std::string& name) const { return object_.contains(name); }
  bool Flag(const std::string& name) const {
    const Json& value = Member(name);
    if (!value.is_boolean()) Fail(Path(name), "must be true or false");
    return value.get<bool>();
  }
  const Json& List(const std::string& name) const {
    const Json& value = Member(name);
    if (!value.is_array()) Fail(Path(name), "must be a list");
    return value;
  }
  std::string Text(const std::string& name) const {
    const Json& value = Member(name);
    if (!value.is_string() || value.get<std::string>().empty()) Fail(Path(name), "must be a non-empty text");
    return value.get<std::string>();
  }
  engine::Color Colour(const std::string& name) const {
    const Json& value = Member(name);
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    auto hex = [&](std::size_t at) -> int {
      int result = 0;
      for (std::size_t i = at; i < at + 2; ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return -1;
        result = result * 16 + digit;
      }
      return result;
    };
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') Fail(Path(name), "must be a colour \"#RRGGBB\"");
    int channels[4] = {hex(1), hex(3), hex(5), text.size() == 9 ? hex(7) : 255};
    for (int channel : channels) {
      if (channel < 0) Fail(Path(name), "must be a colour \"#RRGGBB\"");
    }
    return {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
  }
  std::string Path(const std::string& name) const { return path_.empty() ? name : path_ + "." + name; }

  [[noreturn]] static void Fail(const std::string& field, const std::string& problem) {
    throw GameConfigError("game.json: " + field + " " + problem);
  }

 private:
  const Json& object_;
  std::string path_;
};

}  // namespace Marrowen
