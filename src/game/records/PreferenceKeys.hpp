#pragma once
// Every key the game keeps in the preference store, in one place at the foot of the module graph: the
// components that own a value name its key from here, and the settings reader checks authored names (a
// character's name is its own key) against the whole list.
#include <array>
#include <string>
#include <string_view>

namespace Marrowen::PreferenceKeys {

inline constexpr const char* kCoins = "ORBUL_COINS";                            // CoinManager
inline constexpr const char* kHighScore = "HIGHSCORE";                          // ScoreManager
inline constexpr const char* kNextRewardTime = "ORBUL_NEXT_DAILY_REWARD_TIME";  // DailyRewardController
inline constexpr const char* kCurrentCharacter = "ORBUL_CURRENT_CHARACTER";     // CharacterManager
inline constexpr const char* kLanguage = "ORBUL_LANGUAGE";                      // the game's language
inline constexpr const char* kFirstTimePlay = "FIRST_TIME_PLAY_KEY";            // MiscSetting's default
inline constexpr const char* kFirstBoardHint = "ORBUL_FIRST_BOARD_HINT";        // FirstBoardHint's default
inline constexpr const char* kMusic = "MusicPreference";                        // SoundManager
inline constexpr const char* kSound = "SoundPreference";                        // SoundManager
inline constexpr const char* kReducedMotion = "ReducedMotion";                  // the screens' setting

inline constexpr std::array<const char*, 10> kAll{kCoins,    kHighScore,     kNextRewardTime, kCurrentCharacter,
                                                  kLanguage, kFirstTimePlay, kFirstBoardHint, kMusic,
                                                  kSound,    kReducedMotion};

// A character's key: its name in upper case (ASCII letters only; other bytes stay as they are).
inline std::string CharacterKey(std::string name) {
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

// Whether `key` is one of the game's own keys above, in any case (a character's key is upper case).
inline bool IsGameKey(std::string_view key) {
  const std::string upper = CharacterKey(std::string(key));
  for (const char* own : kAll) {
    if (CharacterKey(own) == upper) return true;
  }
  return false;
}

}  // namespace Marrowen::PreferenceKeys
