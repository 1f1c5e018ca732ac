/*
 * Turns the text of game.json into a filled GameConfig, or throws at the first value that breaks a
 * rule. Parse builds the JSON document, wraps its root in Fields and walks the sections one after
 * another, with Fields doing the type and range checks and composing the path for the error. Rules
 * that tie two values together are checked here, once both have been read. The ads, characters and
 * screens sections go to readers of their own, which work on the same document.
 */
#include "game/config/GameConfig.hpp"

#include <nlohmann/json.hpp>
#include <optional>

#include "game/config/ConfigFields.hpp"
#include "game/config/JsonSyntaxError.hpp"

namespace Marrowen {

namespace {

using Json = nlohmann::json;

// Stands in for "unbounded" where a field still needs a range: Fields::Bound prints it as
// 1000000000, so the error stays readable.
constexpr double kNoLimit = 1e9;

}  // namespace

// Nothing partial gets out: a failure throws before the return. A field read here has no fallback,
// because Fields::Member fails on a missing name, so the defaults in the records never hide a gap
// in the file.
GameConfig GameConfig::Parse(std::string_view jsonText) {
  Json document;
  try {
    // Json::exception is the base of the library's errors, so a number too large for a double
    // (1e999) lands in the catch as well as a plain syntax error.
    document = Json::parse(jsonText.begin(), jsonText.end());
  } catch (const Json::exception& e) {
    Fields::Fail("the document", "is not valid JSON " + DescribeJsonError(e, jsonText));
  }
  // Fields keeps a reference to the JSON, not a copy, so document must outlive root and the
  // sections taken from it. The empty path makes top-level names appear without a leading dot, and
  // a root that is a list or a bare value is refused here.
  Fields root(document, "");
  GameConfig config;

  const Json& levels = root.Member("levels");
  if (!levels.is_array() || levels.empty()) Fields::Fail("levels", "must be a non-empty list");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    Fields level(levels[i], "levels[" + std::to_string(i) + "]");
    // The name comes from the position and counts from 1, while the path in errors counts from 0:
    // the first entry becomes "Level1", and a bad grid size in it is reported as
    // levels[0].gridSize. Reordering the list therefore renames the levels.
    config.levels.emplace_back("Level" + std::to_string(i + 1), level.Number("totalTime", 1, 3600),
                               level.Integer("gridSize", 2, 3), level.Integer("length", 1, 100000));
  }

  Fields board = root.Object("board");
  config.board.leftBoundary = board.Number("leftBoundary", -1000, 1000);
  config.board.rightBoundary = board.Number("rightBoundary", -1000, 1000);
  // Equal boundaries are refused too: with both at 3 the board would have no width.
  if (config.board.rightBoundary <= config.board.leftBoundary) {
    Fields::Fail("board.rightBoundary", "must be greater than board.leftBoundary");
  }
  config.board.nextBoardRequestDelayTime = board.Number("nextBoardRequestDelayTime", 0, 60);
  config.board.gameOverDelayTime = board.Number("gameOverDelayTime", 0, 60);
  config.board.spawnDelayTime = board.Number("spawnDelayTime", 0, 10);
  config.board.destroyDelayTime = board.Number("destroyDelayTime", 0, 10);
  config.board.spaceBetweenTiles = board.Number("spaceBetweenTiles", 0, 100);
  // Unlike the delays around it, this duration may not be zero.
  config.board.moveTime = board.Number("moveTime", 0.001, 10);
  config.board.moveDelayTime = board.Number("moveDelayTime", 0, 10);

  Fields misc = root.Object("misc");
  config.misc.rewardAmount = misc.Integer("rewardAmount", 0, 1000000);
  config.misc.coinSpawnRate = misc.Number("coinSpawnRate", 0, 1);
  config.misc.rotateSpeed = misc.Number("rotateSpeed", -kNoLimit, kNoLimit);
  config.misc.firstTimePlayKey = misc.Text("firstTimePlayKey");

  Fields progress = root.Object("progress");
  config.progress.initialCoins = progress.Integer("initialCoins", 0, 1000000000);
  config.progress.rewardIntervalHours = progress.Integer("rewardIntervalHours", 0, 10000);
  // Minutes and seconds stop at 59, so a longer wait carries into the hours: 90 minutes is written
  // as 1 hour and 30 minutes.
  config.progress.rewardIntervalMinutes = progress.Integer("rewardIntervalMinutes", 0, 59);
  config.progress.rewardIntervalSeconds = progress.Integer("rewardIntervalSeconds", 0, 59);
  config.progress.minRewardValue = progress.Integer("minRewardValue", 0, 1000000);
  config.progress.maxRewardValue = progress.Integer("maxRewardValue", 0, 1000000);
  // Equal values pass: 50 and 50 describe a fixed reward.
  if (config.progress.maxRewardValue < config.progress.minRewardValue) {
    Fields::Fail("progress.maxRewardValue", "must not be below progress.minRewardValue");
  }

  Fields sound = root.Object("sound");
  config.sound.maxSimultaneousSounds = sound.Integer("maxSimultaneousSounds", 1, 64);
  config.sound.musicVolume = sound.Number("musicVolume", 0, 1);
  config.sound.effectsVolume = sound.Number("effectsVolume", 0, 1);

  Fields look = root.Object("look");
  // A reference, so each assignment below writes straight into config.look. A colour without alpha
  // digits comes out opaque: "#FF8000" gives 1, 128/255, 0 and alpha 1.
  GameConfig::Look& l = config.look;
  l.backgroundTop = look.Colour("backgroundTop");
  l.backgroundBottom = look.Colour("backgroundBottom");
  l.boardSlab = look.Colour("boardSlab");
  l.boardEdge = look.Colour("boardEdge");
  l.cell = look.Colour("cell");
  l.slotOutline = look.Colour("slotOutline");
  l.top = look.Colour("topTiles");
  l.bottom = look.Colour("bottomTiles");
  l.left = look.Colour("leftTiles");
  l.right = look.Colour("rightTiles");
  l.arrow = look.Colour("arrow");
  l.coinFace = look.Colour("coinFace");
  l.coinRim = look.Colour("coinRim");
  l.timeBarTrack = look.Colour("timeBarTrack");
  l.timeBarPlenty = look.Colour("timeBarPlenty");
  l.timeBarHurry = look.Colour("timeBarHurry");
  l.timeBarLate = look.Colour("timeBarLate");
  l.text = look.Colour("text");
  l.textOnColour = look.Colour("textOnColour");
  l.primaryButton = look.Colour("primaryButton");
  l.primaryButtonEdge = look.Colour("primaryButtonEdge");
  l.secondaryButton = look.Colour("secondaryButton");
  l.secondaryButtonEdge = look.Colour("secondaryButtonEdge");
  l.ambientSky = look.Colour("ambientSky");
  l.ambientGround = look.Colour("ambientGround");
  l.cameraTilt = look.Number("cameraTilt", 20, 90);
  l.cameraDistance = look.Number("cameraDistance", 2, 200);
  l.tileBevel = look.Number("tileBevel", 0, 0.5);
  l.shadowOpacity = look.Number("shadowOpacity", 0, 1);
  l.squashHeight = look.Number("squashHeight", 0.5, 1.5);
  l.squashWidth = look.Number("squashWidth", 0.5, 1.5);
  l.squashTime = look.Number("squashTime", 0, 1);

  config.ads = ReadAdsConfig(root.Object("ads"));
  // Takes the root rather than a section, since this reader looks up "characters" itself.
  config.characters = CharacterConfig::Read(root);
  config.screens = ReadScreensConfig(root.Object("screens"));

  // Read with Whole instead of Integer because the allowed values have a hole: -1 and 1 to 240
  // pass, 0 does not. 60.0 counts as 60, while 59.5 gives no value and fails.
  const std::optional<std::int64_t> frameRate = Fields::Whole(root.Member("targetFrameRate"));
  if (!frameRate || *frameRate == 0 || *frameRate < -1 || *frameRate > 240) {
    Fields::Fail("targetFrameRate", "must be -1 (the display's rate) or a whole number from 1 to 240");
  }
  config.targetFrameRate = static_cast<int>(*frameRate);
  config.patternForm = root.Text("patternForm");
  // The comparison is exact, so "JSON" in capitals is refused.
  if (config.patternForm != "json" && config.patternForm != "xml" && config.patternForm != "binary") {
    Fields::Fail("patternForm", "must be one of \"json\", \"xml\", \"binary\"");
  }
  return config;
}

}  // namespace Marrowen
