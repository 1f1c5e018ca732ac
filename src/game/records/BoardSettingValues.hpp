#pragma once
// The tuning values of BoardSetting, as one record: the settings reader fills it from assets/game.json and the
// scene hands it to the component whole. BoardSetting sets no defaults of its own: every value comes from the
// authored settings.
namespace Marrowen {

struct BoardSettingValues {
  float leftBoundary = 0;               // world x of the board's left edge
  float rightBoundary = 0;              // world x of the board's right edge
  float nextBoardRequestDelayTime = 0;  // pause between a cleared board and the next request
  float gameOverDelayTime = 0;          // fixed part of the pause between a failed push and its report
  float spawnDelayTime = 0;             // one tile after another while dealing
  float destroyDelayTime = 0;           // one tile after another while clearing
  float spaceBetweenTiles = 0;          // gap between neighbouring tiles, world units
  float moveTime = 0;                   // duration of one tile's slide
  float moveDelayTime = 0;              // stagger between the tiles of one push
};

}  // namespace Marrowen
