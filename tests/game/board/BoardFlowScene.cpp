/*
 * Prepares the shared game state, builds the scene on each load and drives the board through its
 * events. SetUp only registers Build under "Game"; nodes and components first exist after Load,
 * which leaves a test room to change the authored values in between. From then on each board
 * request reaches the recorder made in SetUp, which notes its time and readies the board. Build
 * also renews the handles behind setting(), misc() and coinSpawner(), so these and the accessors
 * built on them need a Load first.
 */
#include "BoardFlowScene.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/ui/Image.hpp"

namespace Marrowen::testing {

namespace {

// One silent clip long enough that no play of a test ends while the test watches.
engine::AudioClipPtr LongClip() {
  // 8000 samples a second for 120 seconds, in one channel. The clip is static, so the 960,000
  // samples are allocated once and shared by all slots.
  static const auto clip = std::make_shared<engine::AudioClip>("silence", 8000, 1, std::vector<float>(8000 * 120));
  return clip;
}

// Every slot gets a Sound of its own around the shared clip. Playing() reads the count kept in the
// Sound, so a shared one would mix the plays of different slots.
SoundSlot Slot() { return std::make_shared<Sound>(Sound{LongClip()}); }

}  // namespace

void BoardFlowTest::SetUp() {
  // Both values are static and outlive a test, so they are reset before each one.
  GameManager::isRestart = false;
  GameManager::SetGameCount(0);
  inputTileTemplate = std::make_shared<engine::Node>("InputTile");
  inputTileTemplate->SetLocalScale({1.0f, 0.5f, 1.0f});
  // Plays the spawner's part: fresh board arrays for the requested grid size, middle slots to put a coin on.
  requestRecorder_ = BoardLevelHandler::OnNextBoardRequest.Subscribe([this](const BoardLevel& level) {
    requests.push_back({level.Name(), Now()});
    BoardSpawner::SpawnMovableInput.Raise(false);
    // laidGridSize_ starts at 0, so the first request lays slots. A later request for the same
    // size keeps them, while the movable tiles are updated for every request.
    if (layMiddleSlots && level.GridSize() != laidGridSize_) LayMiddleSlots(level.GridSize());
    board().UpdateMovablesTiles(level.GridSize());
  });
  playerDiedRecorder_ = PlayerController::PlayerDied.Subscribe([this] { playerDeaths.push_back(Now()); });
  engine.Scenes().Register("Game", [this](engine::Scene& scene) { Build(scene); });
}

void BoardFlowTest::TearDown() {
  // Both events are static and their handlers capture this fixture, so the subscriptions end here,
  // before the fixture is gone.
  requestRecorder_.Reset();
  playerDiedRecorder_.Reset();
}

void BoardFlowTest::Load() {
  engine.Scenes().LoadScene("Game");
  platform.RunFrame();
}

void BoardFlowTest::ReloadScene() {
  // The laid slots go with the old scene. Without this reset, a request for the same size, say 2
  // again, would skip LayMiddleSlots and leave the new board without middle slots.
  laidGridSize_ = 0;
  Load();
}

void BoardFlowTest::Build(engine::Scene& scene) {
  engine::Node& services = scene.CreateNode("Services");
  services.AddComponent<ScoreManager>();
  services.AddComponent<CoinManager>();
  SoundManager& sounds = services.AddChild("Sound").AddComponent<SoundManager>();
  for (SoundSlot* slot : {&sounds.background, &sounds.clickSound, &sounds.gameOver, &sounds.tick, &sounds.rewarded,
                          &sounds.unlock, &sounds.oneMoveSuccess, &sounds.oneBoardClear, &sounds.earnedCoin}) {
    *slot = Slot();
  }
  scene.CreateNode("GameManager").AddComponent<GameManager>();

  engine::Node& canvas = scene.CreateNode("Canvas");
  engine::Image& timeBar = canvas.AddChild("TimeBar").AddComponent<engine::Image>();
  engine::Node& tutorial = canvas.AddChild("Tutorial");

  // The board node carries the settings and the components of the board, in the authored scene's order.
  engine::Node& boardNode = scene.CreateNode("Board");
  BoardSetting& settings = boardNode.AddComponent<BoardSetting>();
  Board& boardModel = boardNode.AddComponent<Board>();
  BoardMovement& boardMovement = boardNode.AddComponent<BoardMovement>();
  BoardLevelHandler& levelHandler = boardNode.AddComponent<BoardLevelHandler>();
  settings.board = &boardModel;
  settings.boardMovement = &boardMovement;
  settings.boardLevelHandler = &levelHandler;
  settings.boardLevels = levels;
  settings.nextBoardRequestDelayTime = nextBoardRequestDelayTime;
  settings.gameOverDelayTime = gameOverDelayTime;
  settings.spawnDelayTime = spawnDelayTime;
  settings.inputTileTemplate = inputTileTemplate;
  settings.moveTime = 0.25f;
  settings.moveDelayTime = 0.0625f;
  boardMovement.boardSetting = &settings;
  levelHandler.boardSetting = &settings;
  // LayMiddleSlots finds this child by its name.
  boardNode.AddChild("Slots");

  engine::Node& miscNode = scene.CreateNode("Misc");
  MiscSetting& miscSettings = miscNode.AddComponent<MiscSetting>();
  // The bar resets before the first tick of a board, so the displayer comes before the timer.
  CountDownTimeDisplayer& displayer = miscNode.AddComponent<CountDownTimeDisplayer>();
  CountDownTimer& countDown = miscNode.AddComponent<CountDownTimer>();
  CountDownSoundPlayer& tickPlayer = miscNode.AddComponent<CountDownSoundPlayer>();
  TutorialDisplayer& tutorialDisplayer = miscNode.AddComponent<TutorialDisplayer>();
  miscSettings.countDownTimer = &countDown;
  miscSettings.timeSlider = &timeBar;
  miscSettings.tutorialPanel = &tutorial;
  miscSettings.coinTemplate = coinTemplate;
  miscSettings.rewardAmount = rewardAmount;
  miscSettings.coinSpawnRate = coinSpawnRate;
  miscSettings.rotateSpeed = rotateSpeed;
  countDown.boardSetting = &settings;
  displayer.boardSetting = &settings;
  displayer.miscSetting = &miscSettings;
  tickPlayer.miscSetting = &miscSettings;
  tutorialDisplayer.miscSetting = &miscSettings;

  CoinSpawner& coins = boardNode.AddComponent<CoinSpawner>();
  coins.boardSetting = &settings;
  coins.miscSetting = &miscSettings;
  BoardSoundEffectPlayer& effects = boardNode.AddComponent<BoardSoundEffectPlayer>();
  effects.boardSetting = &settings;
  PlayerController& player = scene.CreateNode("Player").AddComponent<PlayerController>();
  player.boardSetting = &settings;

  setting_ = &settings;
  misc_ = &miscSettings;
  coinSpawner_ = &coins;
  // Recorded per instance: the level handler is new with every load.
  boardFailRecorder_ = levelHandler.OnBoardFail.Subscribe([this] { boardFails.push_back(Now()); });
}

BoardSetting& BoardFlowTest::setting() const { return *setting_; }
MiscSetting& BoardFlowTest::misc() const { return *misc_; }
CoinSpawner& BoardFlowTest::coinSpawner() const { return *coinSpawner_; }

void BoardFlowTest::LayMiddleSlots(int gridSize) {
  Board& model = board();
  // Readies the board's input arrays for the new size, so it must come before the middle array is
  // fetched and filled below.
  model.UpdateInputTile(gridSize);
  engine::Node& slots = *model.GetNode().Find("Slots");
  for (auto& slot : middleSlots_) {
    // A handle is empty once its node is gone, as after a scene reload, so only slots that still
    // exist are destroyed.
    if (engine::Node* node = slot.Get()) node->GetScene()->Destroy(*node);
  }
  middleSlots_.clear();
  InputLayoutArray& middle = *model.GetInputLayoutFromLayoutPosition(LayoutPosition::Middle);
  for (int row = 0; row < gridSize; ++row) {
    for (int column = 0; column < gridSize; ++column) {
      engine::Node& slot = slots.AddChild("Middle" + std::to_string(row) + std::to_string(column));
      // Columns run along +x and rows along -z, one unit apart: (0, 0) lies at x -1, z 1 and (1,
      // 1) at x 0, z 0. Only a 3 by 3 grid is centred on the origin.
      slot.SetPosition({-1.0f + static_cast<float>(column), 0.25f, 1.0f - static_cast<float>(row)});
      middle(row, column) = slot.GetHandle();
      middleSlots_.push_back(slot.GetHandle());
    }
  }
  laidGridSize_ = gridSize;
}

// Listeners get a pointer to this call's own copy of the cells, valid only while the event is
// being raised; one that needs them later must copy them.
void BoardFlowTest::ReportPush(MoveType moveType, std::vector<IntVector2> cells) {
  movement().OnALayoutFinishMoving.Raise(moveType, &cells);
}

void BoardFlowTest::ClearBoard() {
  // The cells are gathered before the push is reported, since its listeners may change the
  // occupancy. On a 2 by 2 board with (0, 0) filled, the push covers (0, 1), (1, 0) and (1, 1). A
  // full board still reports a success, with an empty list rather than a null one.
  std::vector<IntVector2> empty;
  const OccupancyArray& occupancy = board().MiddleExistCheck;
  for (int row = 0; row < occupancy.Rows(); ++row) {
    for (int column = 0; column < occupancy.Columns(); ++column) {
      if (!occupancy(row, column)) empty.emplace_back(row, column);
    }
  }
  ReportPush(MoveType::Success, empty);
}

}  // namespace Marrowen::testing
