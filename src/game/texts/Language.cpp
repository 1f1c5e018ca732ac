/*
 * Settles the game's language from a stored choice or else the device locale, with Load and Choose
 * both ending in Apply, which raises Changed only when the language differs.
 */
#include "game/texts/Language.hpp"

#include <cstdlib>

#include "engine/storage/PreferenceStore.hpp"

namespace Marrowen {

Language GameLanguage::FromLocale(std::string_view locale) {
  // Only the first two letters count, so "zh_CN" and "ZH-Hant" both match; an empty locale gives
  // English.
  const bool chinese =
      locale.size() >= 2 && (locale[0] == 'z' || locale[0] == 'Z') && (locale[1] == 'h' || locale[1] == 'H');
  return chinese ? Language::Chinese : Language::English;
}

std::string GameLanguage::DesktopLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // A variable that is set but empty is passed over like a missing one.
    if (const char* value = std::getenv(name); value && *value) return value;
  }
  return "";
}

void GameLanguage::Apply(Language language) {
  if (language == current_) return;
  // Set before the event, so listeners that read the current language see the new one.
  current_ = language;
  Changed.Raise(language);
}

void GameLanguage::Choose(Language language, engine::PreferenceStore& prefs) {
  prefs.SetString(kLanguageKey, Code(language));
  prefs.Flush();
  Apply(language);
}

void GameLanguage::Load(const engine::PreferenceStore& prefs, std::string_view deviceLocale) {
  if (prefs.HasKey(kLanguageKey)) {
    const std::string stored = prefs.GetString(kLanguageKey, "");
    if (stored == "zh" || stored == "en") {
      Apply(stored == "zh" ? Language::Chinese : Language::English);
      return;
    }
  }
  Apply(FromLocale(deviceLocale));
}

}  // namespace Marrowen
