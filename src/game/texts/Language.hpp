#pragma once
// The language the game speaks: Chinese or English. It follows the device (a locale starting with "zh" is
// Chinese, anything else English) until the player picks one in the settings; the pick is kept in the
// preference store under kLanguageKey. Labels with a LocalizedText follow every change at once.
#include <string>
#include <string_view>

#include "engine/core/Event.hpp"
#include "game/records/PreferenceKeys.hpp"

namespace engine {
class PreferenceStore;
}

namespace Marrowen {

enum class Language { Chinese, English };

inline constexpr const char* kLanguageKey = PreferenceKeys::kLanguage;

class GameLanguage {
 public:
  // Raised with the new language when it changes.
  static inline engine::Event<Language> Changed;

  static Language Current() { return current_; }
  // The player's pick: applied, stored and flushed.
  static void Choose(Language language, engine::PreferenceStore& prefs);
  // At start-up: the stored pick, else the device's locale (e.g. the LANG value, or a browser's language).
  static void Load(const engine::PreferenceStore& prefs, std::string_view deviceLocale);
  // The device's locale on desktop: LC_ALL, LC_MESSAGES, then LANG.
  static std::string DesktopLocale();
  static Language FromLocale(std::string_view locale);
  static const char* Code(Language language) { return language == Language::Chinese ? "zh" : "en"; }

 private:
  static void Apply(Language language);
  static inline Language current_ = Language::English;
};

// A text in both languages.
struct LocalText {
  std::string chinese;
  std::string english;
  const std::string& In(Language language) const { return language == Language::Chinese ? chinese : english; }
  const std::string& Now() const { return In(GameLanguage::Current()); }
};

}  // namespace Marrowen
