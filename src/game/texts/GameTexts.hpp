#pragma once
// Every text the game shows, in both languages, from one table: assets/texts.json, built into the game (and
// read by the font bake, so the atlas holds exactly these characters and those of the authored settings).
// Each entry is a key ("gameOver.title") with its Chinese ("zh") and English ("en") text.
//
// The table is made from the built-in entries on the first lookup. A key the table does not hold answers its own name
// in both languages (so a slip shows on screen instead of an empty label), is logged once as an error and is kept in
// Missing(), which the tests check after building every screen.
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/texts/Language.hpp"

namespace Marrowen {

class GameTexts {
 public:
  // The text of `key`; the reference stays valid for the whole run.
  static const LocalText& Get(std::string_view key);
  // True when the table holds `key`.
  static bool Has(std::string_view key);
  // The keys asked for that the table does not hold, in the order first asked.
  static const std::vector<std::string>& Missing() { return missing_; }
  // Every key of the table, sorted.
  static std::vector<std::string> Keys();

  // Reads a table: an object of keys, each an object with non-empty "zh" and "en" texts. Throws
  // std::runtime_error naming the key when an entry is not so.
  static std::map<std::string, LocalText, std::less<>> Parse(std::string_view jsonText);

  // The entries of assets/texts.json as the build read them, in the file's order.
  struct Entry {
    std::string_view key, chinese, english;
  };
  static std::span<const Entry> Built();

 private:
  static std::map<std::string, LocalText, std::less<>>& Table();
  static inline std::vector<std::string> missing_;
};

// Shorthand for GameTexts::Get.
inline const LocalText& Tr(std::string_view key) { return GameTexts::Get(key); }

}  // namespace Marrowen
