/*
 * Turns the text of game.json into a GameConfig, checking each value before it is handed on.
 * Fields wraps one JSON object together with its path; its readers look up a member, test its type
 * and range, and throw GameConfigError through Fail when something is wrong. Parse walks the
 * document section by section with nested Fields and adds the checks that a single reader cannot
 * make. The first problem ends the reading, so a caller gets either a configuration that passed
 * the checks or one error.
 */
#include "game/scene/GameConfig.hpp"

#include <nlohmann/json.hpp>

namespace Marrowen {

namespace {

using Json = nlohmann::json;

// Reads one object of the document; every error names the full path of the field.
class Fields {
 public:
  // The object is held by reference, so the parsed document must outlive the Fields made from it.
  // An empty path marks the root, which errors call "the document".
  Fields(const Json& object, std::string path) : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) Fail(path_.empty() ? "the document" : path_, "must be an object");
  }

  // Only the names asked for are looked up, so an unknown key passes unnoticed, while a missing
  // one is an error even where GameConfig has a default.
  const Json& Member(const std::string& name) const {
    auto it = object_.find(name);
    if (it == object_.end()) Fail(Path(name), "is missing");
    return *it;
  }
  Fields Object(const std::string& name) const { return Fields(Member(name), Path(name)); }

  // Both limits are allowed values, and they are tested on the double before it is narrowed to
  // float.
  float Number(const std::string& name, double min, double max) const {
    const Json& value = Member(name);
    if (!value.is_number()) Fail(Path(name), "must be a number");
    double number = value.get<double>();
    if (number < min || number > max) OutOfRange(name, min, max);
    return static_cast<float>(number);
  }
  // A value written as 2.0 is refused, because the JSON library stores it as a floating-point
  // number.
  int Integer(const std::string& name, long min, long max) const {
    const Json& value = Member(name);
    if (!value.is_number_integer()) Fail(Path(name), "must be a whole number");
    long number = value.get<long>();
    if (number < min || number > max) OutOfRange(name, static_cast<double>(min), static_cast<double>(max));
    return static_cast<int>(number);
  }
  std::string Text(const std::string& name) const {
    const Json& value = Member(name);
    if (!value.is_string() || value.get<std::string>().empty()) Fail(Path(name), "must be a non-empty text");
    return value.get<std::string>();
  }
  // Two hex digits make one channel, divided by 255: "#FF8000" gives 255, 128 and 0, so 1.0, about
  // 0.502 and 0.0, with alpha 1.0 because there is no fourth pair.
  engine::Color Colour(const std::string& name) const {
    const Json& value = Member(name);
    // A value that is not a string becomes an empty text, which the length test below refuses with
    // the same message as a malformed colour.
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
    // Must run before hex is called: the accepted lengths of 7 and 9 keep its index inside the
    // text.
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
  [[noreturn]] void OutOfRange(const std::string& name, double min, double max) const {
    // The range is printed as a JSON array, so a first level with gridSize 5 gives "game.json:
    // levels[0].gridSize must lie in [2.0,3.0]".
    Json range = Json::array({min, max});
    Fail(Path(name), "must lie in " + range.dump());
  }

  const Json& object_;
  std::string path_;
};

// Stands in for "no limit" where either sign is fine but the range check still wants two bounds.
constexpr double kNoLimit = 1e9;

}  // namespace

GameConfig GameConfig::Parse(std::string_view jsonText) {
  // The last argument turns the parser's exceptions off. Bad syntax comes back as a discarded
  // value instead, so this failure also leaves as a GameConfigError.
  Json document = Json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
  if (document.is_discarded()) Fields::Fail("the document", "is not valid JSON");
  Fields root(document, "");
  GameConfig config;

  const Json& levels = root.Member("levels");
  if (!levels.is_array() || levels.empty()) Fields::Fail("levels", "must be a non-empty list");
  for (std::size_t i = 0; i < levels.size(); ++i) {
    Fields level(levels[i], "levels[" + std::to_string(i) + "]");
    // The name comes from the position, counted from 1, so reordering the list in the file renames
    // the levels.
    config.levels.emplace_back("Level" + std::to_string(i + 1), level.Number("totalTime", 1, 3600),
                               level.Integer("gridSize", 2, 3), level.Integer("length", 1, 100000));
  }

  Fields board = root.Object("board");
  config.board.leftBoundary = board.Number("leftBoundary", -1000, 1000);
  config.board.rightBoundary = board.Number("rightBoundary", -1000, 1000);
  // Equal boundaries are refused too, as they would leave the board no width.
  if (config.board.rightBoundary <= config.board.leftBoundary) {
    Fields::Fail("board.rightBoundary", "must be greater than board.leftBoundary");
  }
  config.board.nextBoardRequestDelayTime = board.Number("nextBoardRequestDelayTime", 0, 60);
  config.board.gameOverDelayTime = board.Number("gameOverDelayTime", 0, 60);
  config.board.spawnDelayTime = board.Number("spawnDelayTime", 0, 10);
  config.board.destroyDelayTime = board.Number("destroyDelayTime", 0, 10);
  config.board.spaceBetweenTiles = board.Number("spaceBetweenTiles", 0, 100);
  // The lower limit is above zero, unlike the delays around it, so a move cannot have a zero
  // duration.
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
  config.progress.rewardIntervalMinutes = progress.Integer("rewardIntervalMinutes", 0, 59);
  config.progress.rewardIntervalSeconds = progress.Integer("rewardIntervalSeconds", 0, 59);
  config.progress.minRewardValue = progress.Integer("minRewardValue", 0, 1000000);
  config.progress.maxRewardValue = progress.Integer("maxRewardValue", 0, 1000000);
  // Equal values pass; they leave a single possible reward amount.
  if (config.progress.maxRewardValue < config.progress.minRewardValue) {
    Fields::Fail("progress.maxRewardValue", "must not be below progress.minRewardValue");
  }

  Fields sound = root.Object("sound");
  config.sound.maxSimultaneousSounds = sound.Integer("maxSimultaneousSounds", 1, 64);
  config.sound.musicVolume = sound.Number("musicVolume", 0, 1);
  config.sound.effectsVolume = sound.Number("effectsVolume", 0, 1);

  Fields look = root.Object("look");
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

  config.targetFrameRate = root.Integer("targetFrameRate", -1, 240);
  // Zero lies inside the range from -1 to 240, so it needs a check of its own.
  if (config.targetFrameRate == 0) Fields::Fail("targetFrameRate", "must be -1 (platform default) or positive");
  config.patternForm = root.Text("patternForm");
  // BuildServices chooses the board data's serializer by comparing this same text, so a new form
  // has to be added in both places.
  if (config.patternForm != "json" && config.patternForm != "xml" && config.patternForm != "binary") {
    Fields::Fail("patternForm", "must be one of \"json\", \"xml\", \"binary\"");
  }
  return config;
}

}  // namespace Marrowen
