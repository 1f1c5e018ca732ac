#pragma once
// Every tunable value of the game scene, read from the authored assets/game.json. Reading validates each
// value and names the offending field in its error, so a designer's typo never reaches the running game.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.hpp"
#include "game/data/BoardLevel.hpp"
#include "game/scene/AdsConfig.hpp"
#include "game/scene/CharacterConfig.hpp"
#include "game/scene/ScreensConfig.hpp"

namespace Marrowen {

class GameConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GameConfig {
  struct Board {
    float leftBoundary = -3;
    float rightBoundary = 3;
    float nextBoardRequestDelayTime = 0.5f;
    float gameOverDelayTime = 1;
    float spawnDelayTime = 0.05f;
    float destroyDelayTime = 0.03f;
    float spaceBetweenTiles = 0.1f;
    float moveTime = 0.2f;
    float moveDelayTime = 0.05f;
  };
  struct Misc {
    int rewardAmount = 5;
    float coinSpawnRate = 0.3f;
    float rotateSpeed = 180;
    std::string firstTimePlayKey = "FIRST_TIME_PLAY_KEY";
  };
  struct Progress {
    int initialCoins = 0;
    int rewardIntervalHours = 6;
    int rewardIntervalMinutes = 0;
    int rewardIntervalSeconds = 0;
    int minRewardValue = 20;
    int maxRewardValue = 50;
  };
  struct Sound {
    int maxSimultaneousSounds = 7;
    float musicVolume = 0.5f;
    float effectsVolume = 1.0f;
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
  int targetFrameRate = 30;
  std::string patternForm = "json";

  // Throws GameConfigError naming the field when a value is missing, of the wrong type or out of range.
  static GameConfig Parse(std::string_view jsonText);
};

}  // namespace Marrowen
