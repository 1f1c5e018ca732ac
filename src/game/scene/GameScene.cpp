#include "game/scene/GameScene.hpp"

#include "engine/audio/AudioPlayer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/board/Board.hpp"
#include "game/board/BoardLevelHandler.hpp"
#include "game/board/BoardMovement.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/board/BoardSizeUpdater.hpp"
#include "game/board/BoardSoundEffectPlayer.hpp"
#include "game/board/BoardSpawner.hpp"
#include "game/board/CameraController.hpp"
#include "game/board/CoinSpawner.hpp"
#include "game/board/CountDownSoundPlayer.hpp"
#include "game/board/CountDownTimeDisplayer.hpp"
#include "game/board/CountDownTimer.hpp"
#include "game/board/MiscSetting.hpp"
#include "game/board/PlayerController.hpp"
#include "game/board/TutorialDisplayer.hpp"
#include "game/flow/GameManager.hpp"
#include "game/levels/BoardDataProvider.hpp"
#include "game/progress/CoinManager.hpp"
#include "game/progress/DailyRewardController.hpp"
#include "game/progress/ScoreManager.hpp"
#include "game/scene/SceneTemplates.hpp"
#include "game/scene/TutorialCloseButton.hpp"
#include "game/sound/SoundManager.hpp"

namespace Marrowen {

namespace {

SoundSlot Slot(const engine::AudioClipPtr& clip) { return std::make_shared<Sound>(Sound{clip}); }

engine::AudioPlayer& AddAudioPlayer(engine::Node& parent, const char* name, float volume) {
  auto& player = parent.AddChild(name).AddComponent<engine::AudioPlayer>();
  player.volume = volume;
  return player;
}

// The long-lived services, each on a node of its own: a reloaded scene's copies remove themselves.
void BuildServices(engine::Scene& scene, const GameSceneSources& sources) {
  const GameConfig& config = sources.config;
  scene.CreateNode("ScoreManager").AddComponent<ScoreManager>();
  scene.CreateNode("CoinManager").AddComponent<CoinManager>().initialCoins = config.progress.initialCoins;

  auto& reward = scene.CreateNode("DailyRewardController").AddComponent<DailyRewardController>();
  reward.rewardIntervalHours = config.progress.rewardIntervalHours;
  reward.rewardIntervalMinutes = config.progress.rewardIntervalMinutes;
  reward.rewardIntervalSeconds = config.progress.rewardIntervalSeconds;
  reward.minRewardValue = config.progress.minRewardValue;
  reward.maxRewardValue = config.progress.maxRewardValue;

  engine::Node& soundNode = scene.CreateNode("SoundManager");
  auto& sound = soundNode.AddComponent<SoundManager>();
  sound.maxSimultaneousSounds = config.sound.maxSimultaneousSounds;
  sound.bgmSource = &AddAudioPlayer(soundNode, "Music", config.sound.musicVolume);
  sound.sfxSource = &AddAudioPlayer(soundNode, "Effects", config.sound.effectsVolume);
  sound.specialSfxSource = &AddAudioPlayer(soundNode, "SpecialEffects", config.sound.effectsVolume);
  const SynthClips& clips = sources.clips;
  sound.background = Slot(clips.music);
  sound.clickSound = Slot(clips.click);
  sound.gameOver = Slot(clips.gameOverFall);
  sound.tick = Slot(clips.tick);
  sound.rewarded = Slot(clips.rewardSparkle);
  sound.unlock = Slot(clips.unlockFanfare);
  sound.oneMoveSuccess = Slot(clips.pushThock);
  sound.oneBoardClear = Slot(clips.boardClear);
  sound.earnedCoin = Slot(clips.coinChime);

  auto& provider = scene.CreateNode("Marrowen.BoardDataProvider").AddComponent<BoardDataProvider>();
  if (config.patternForm == "xml") {
    provider.serializerType = BoardDataProvider::SerializerType::xml;
  } else if (config.patternForm == "binary") {
    provider.serializerType = BoardDataProvider::SerializerType::binary;
  }
}

// A camera above the Bottom side looking down on the board, and a light from above.
void BuildCameraAndLight(engine::Scene& scene) {
  engine::Node& cameraNode = scene.CreateNode("Main Camera");
  cameraNode.SetPosition({0.0f, 15.0f, -4.0f});
  cameraNode.SetRotation(engine::Quat::Euler(75.0f, 0.0f, 0.0f));
  auto& camera = cameraNode.AddComponent<engine::Camera>();
  camera.isMain = true;
  camera.fieldOfView = 50.0f;
  cameraNode.AddComponent<CameraController>();

  engine::Node& lightNode = scene.CreateNode("Directional Light");
  lightNode.SetRotation(engine::Quat::Euler(50.0f, -30.0f, 0.0f));
  lightNode.AddComponent<engine::Light>().intensity = 1.1f;
}

struct Canvas {
  engine::Image* timeBar;
  engine::Node* tutorialPanel;
  TutorialCloseButton* tutorialClose;
};

Canvas BuildCanvas(engine::Scene& scene) {
  engine::Node& canvas = scene.CreateNode("Canvas");
  canvas.AddComponent<engine::RectTransform>().Stretch();

  engine::Node& bar = canvas.AddChild("TimeBar");
  auto& barRect = bar.AddComponent<engine::RectTransform>();
  barRect.anchorMin = {0.1f, 0.0f};
  barRect.anchorMax = {0.9f, 0.0f};
  barRect.sizeDelta = {0.0f, 24.0f};
  barRect.anchoredPosition = {0.0f, 160.0f};
  auto& timeBar = bar.AddComponent<engine::Image>();
  timeBar.type = engine::ImageType::Filled;
  timeBar.fillMethod = engine::FillMethod::Horizontal;
  timeBar.color = {0.35f, 0.85f, 0.55f, 1.0f};
  timeBar.raycastTarget = false;

  engine::Node& tutorial = canvas.AddChild("TutorialPanel");
  tutorial.AddComponent<engine::RectTransform>().Stretch();
  tutorial.AddComponent<engine::Panel>();
  engine::Node& close = tutorial.AddChild("CloseButton");
  auto& closeRect = close.AddComponent<engine::RectTransform>();
  closeRect.anchorMin = closeRect.anchorMax = {0.5f, 1.0f};
  closeRect.anchoredPosition = {0.0f, -240.0f};
  closeRect.sizeDelta = {420.0f, 140.0f};
  close.AddComponent<engine::Image>().color = {0.98f, 0.55f, 0.32f, 1.0f};
  close.AddComponent<engine::Button>();
  auto& closeControl = close.AddComponent<TutorialCloseButton>();
  tutorial.SetActive(false);
  return {&timeBar, &tutorial, &closeControl};
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const GameSceneSources& sources) {
  const GameConfig& config = sources.config;
  BuildServices(scene, sources);
  BuildCameraAndLight(scene);
  Canvas canvas = BuildCanvas(scene);
  SceneTemplates templates = MakeSceneTemplates();

  scene.CreateNode("GameManager").AddComponent<GameManager>().targetFrameRate = config.targetFrameRate;

  engine::Node& boardNode = scene.CreateNode("Board");
  engine::Node& inputHolder = boardNode.AddChild("InputTiles");
  engine::Node& movableHolder = boardNode.AddChild("MovableTiles");
  auto& settings = boardNode.AddComponent<BoardSetting>();
  auto& board = boardNode.AddComponent<Board>();
  auto& sizeUpdater = boardNode.AddComponent<BoardSizeUpdater>();
  auto& spawner = boardNode.AddComponent<BoardSpawner>();
  auto& movement = boardNode.AddComponent<BoardMovement>();
  auto& levelHandler = boardNode.AddComponent<BoardLevelHandler>();
  settings.board = &board;
  settings.boardLevelHandler = &levelHandler;
  settings.boardMovement = &movement;
  settings.boardSizeUpdater = &sizeUpdater;
  settings.boardSpawner = &spawner;
  settings.leftBoundary = config.board.leftBoundary;
  settings.rightBoundary = config.board.rightBoundary;
  settings.boardLevels = config.levels;
  settings.nextBoardRequestDelayTime = config.board.nextBoardRequestDelayTime;
  settings.gameOverDelayTime = config.board.gameOverDelayTime;
  settings.inputTilesHolder = &inputHolder;
  settings.movableTilesHolder = &movableHolder;
  settings.inputTileTemplate = templates.inputTile;
  settings.movableTileTemplate = templates.movableTile;
  settings.spawnDelayTime = config.board.spawnDelayTime;
  settings.destroyDelayTime = config.board.destroyDelayTime;
  settings.spaceBetweenTiles = config.board.spaceBetweenTiles;
  settings.moveTime = config.board.moveTime;
  settings.moveDelayTime = config.board.moveDelayTime;
  sizeUpdater.boardSetting = &settings;
  spawner.boardSetting = &settings;
  movement.boardSetting = &settings;
  levelHandler.boardSetting = &settings;

  engine::Node& miscNode = scene.CreateNode("Misc");
  auto& misc = miscNode.AddComponent<MiscSetting>();
  // The bar resets before the first tick of a board, so the displayer comes before the timer.
  auto& displayer = miscNode.AddComponent<CountDownTimeDisplayer>();
  auto& countDown = miscNode.AddComponent<CountDownTimer>();
  auto& tickPlayer = miscNode.AddComponent<CountDownSoundPlayer>();
  auto& tutorial = miscNode.AddComponent<TutorialDisplayer>();
  misc.countDownTimer = &countDown;
  misc.timeSlider = canvas.timeBar;
  misc.coinTemplate = templates.coin;
  misc.rewardAmount = config.misc.rewardAmount;
  misc.coinSpawnRate = config.misc.coinSpawnRate;
  misc.rotateSpeed = config.misc.rotateSpeed;
  misc.firstTimePlayKey = config.misc.firstTimePlayKey;
  misc.tutorialPanel = canvas.tutorialPanel;
  countDown.boardSetting = &settings;
  displayer.boardSetting = &settings;
  displayer.miscSetting = &misc;
  tickPlayer.miscSetting = &misc;
  tutorial.miscSetting = &misc;
  canvas.tutorialClose->tutorialDisplayer = &tutorial;

  auto& coins = boardNode.AddComponent<CoinSpawner>();
  coins.boardSetting = &settings;
  coins.miscSetting = &misc;
  boardNode.AddComponent<BoardSoundEffectPlayer>().boardSetting = &settings;

  scene.CreateNode("Player").AddComponent<PlayerController>().boardSetting = &settings;
}

void RegisterGameScene(engine::Engine& engine, const GameSceneSources& sources) {
  // The sources are referenced, not copied: they must outlive the engine's scenes.
  const GameConfig* config = &sources.config;
  const SynthClips* clips = &sources.clips;
  engine.Scenes().Register(kGameSceneName, [config, clips](engine::Scene& scene) {
    BuildGameScene(scene, GameSceneSources{*config, *clips});
  });
}

}  // namespace Marrowen
