/*
 * Looks up the game's texts by key in one table and reads a table of the same shape from JSON.
 * Get, Has and Keys share a static map that is filled from Built() the first time it is needed.
 * Get adds an entry of its own for an unknown key and notes the key in missing_, which Has and
 * Keys consult so that such additions do not pass for authored texts.
 */
#include "game/texts/GameTexts.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.hpp"

namespace Marrowen {

std::map<std::string, LocalText, std::less<>> GameTexts::Parse(std::string_view jsonText) {
  using Json = nlohmann::json;
  Json document;
  try {
    document = Json::parse(jsonText.begin(), jsonText.end());
  } catch (const Json::exception& e) {
    throw std::runtime_error(std::string("texts.json is not valid JSON: ") + e.what());
  }
  if (!document.is_object()) throw std::runtime_error("texts.json must be an object of keys");
  std::map<std::string, LocalText, std::less<>> table;
  for (const auto& item : document.items()) {
    // Not a structured binding: clang 14 (the web build) cannot capture one in a lambda.
    const std::string& key = item.key();
    const Json& entry = item.value();
    // One check covers an entry that is no object, an absent language, a value that is no string
    // and an empty string: {"zh": "x", "en": ""} throws for "en".
    const auto text = [&](const char* language) {
      const auto it = entry.is_object() ? entry.find(language) : entry.end();
      if (!entry.is_object() || it == entry.end() || !it->is_string() || it->get<std::string>().empty()) {
        throw std::runtime_error("texts.json: " + key + " must have a non-empty \"" + language + "\" text");
      }
      return it->get<std::string>();
    };
    table.emplace(key, LocalText{text("zh"), text("en")});
  }
  return table;
}

std::map<std::string, LocalText, std::less<>>& GameTexts::Table() {
  static std::map<std::string, LocalText, std::less<>> table = [] {
    std::map<std::string, LocalText, std::less<>> built;
    for (const Entry& entry : Built()) {
      // emplace keeps the first of two entries with the same key.
      built.emplace(std::string(entry.key), LocalText{std::string(entry.chinese), std::string(entry.english)});
    }
    return built;
  }();
  return table;
}

// Adding to a std::map moves no existing node, so references handed out earlier stay valid. The
// added entry turns the next lookup of the same unknown key into a plain hit, so it is logged and
// listed once.
const LocalText& GameTexts::Get(std::string_view key) {
  auto& table = Table();
  if (auto it = table.find(key); it != table.end()) return it->second;
  const std::string name(key);
  missing_.push_back(name);
  engine::Log::Error("No text \"{0}\" in texts.json", name);
  return table.emplace(name, LocalText{name, name}).first->second;
}

bool GameTexts::Has(std::string_view key) {
  const auto& table = Table();
  auto it = table.find(key);
  if (it == table.end()) return false;
  // A key answered for a missing entry is not in the authored table.
  for (const std::string& missing : missing_) {
    if (missing == key) return false;
  }
  return true;
}

std::vector<std::string> GameTexts::Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, text] : Table()) {
    if (Has(key)) keys.push_back(key);
  }
  return keys;
}

}  // namespace Marrowen
