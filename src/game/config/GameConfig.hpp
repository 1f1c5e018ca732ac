#pragma once
// Every tunable value of the game scene, read from the authored assets/game.json. Reading validates each
// value and names the offending field in its error, so a designer's typo never reaches the running game.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.hpp"
#include "game/config/AdsConfig.hpp"
#include "game/config/CharacterConfig.hpp"
#include "game/config/ScreensConfig.hpp"
#include "game/data/BoardLevel.hpp"
#include "game/records/BoardSettingValues.hpp"
#include "game/records/FrameRate.hpp"
#include "game/records/MiscSettingValues.hpp"
#include "game/records/ProgressSettings.hpp"
#include "game/records/SoundSettings.hpp"

namespace Marrowen {

class GameConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GameConfig {
  // Each section is the settings record of the component it tunes, with that component's one set of
  // defaults (assets/game.json holds the authored values); the scene hands each to its component whole.
  using Board = BoardSettingValues;
  using Misc = MiscSettingValues;
  struct Progress : CoinSettings, DailyRewardSettings {};
  struct Sound : SoundSettings {
    float musicVolume = 1;    // the music player's volume
    float effectsVolume = 1;  // the effect players' volume
  };

  // How the game looks: colours as "#RRGGBB" or "#RRGGBBAA", the camera's framing, the feel of motion.
  struct Look {
    engine::Color backgroundTop, backgroundBottom;
    engine::Color boardSlab, boardEdge, cell, slotOutline;
    engine::Color top, bottom, left, right;  // the four sides' tiles
    engine::Color arrow;
    engine::Color coinFace, coinRim;
    engine::Color timeBarTrack, timeBarPlenty, timeBarHurry, timeBarLate;
    engine::Color text, textOnColour, primaryButton, primaryButtonEdge, secondaryButton, secondaryButtonEdge;
    engine::Color ambientSky, ambientGround;
    float cameraTilt = 57;
    float cameraDistance = 18;
    float tileBevel = 0.1f;
    float shadowOpacity = 0.35f;
    float squashHeight = 0.92f;
    float squashWidth = 1.06f;
    float squashTime = 0.08f;
  };

  std::vector<BoardLevel> levels;
  Look look;
  Board board;
  Misc misc;
  Progress progress;
  Sound sound;
  AdsConfig ads;               // the banner advertisement's deployment settings
  CharacterConfig characters;  // the carousel and the skins of the movable tiles
  ScreensConfig screens;       // the app's pages and the store's coin packs
  int targetFrameRate = kDefaultTargetFrameRate;
  std::string patternForm = "json";

  // Throws GameConfigError naming the field when a value is missing, of the wrong type or out of range.
  static GameConfig Parse(std::string_view jsonText);
};

}  // namespace Marrowen
