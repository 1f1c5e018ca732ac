#pragma once
// A game scene with the board's progression, countdown, coin and feedback components wired as the authored
// scene wires them, but without dealing: the test plays the spawner's part (fresh board arrays at every
// request, the "deal complete" signal) and reports pushes by raising the board movement's event, so each
// behaviour can be driven on its own. A fixed step of 1/16 s keeps every timing exact in binary.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "game/board/Board.hpp"
#include "game/board/BoardLevelHandler.hpp"
#include "game/board/BoardMovement.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/board/BoardSoundEffectPlayer.hpp"
#include "game/board/BoardSpawner.hpp"
#include "game/board/CoinSpawner.hpp"
#include "game/board/CountDownSoundPlayer.hpp"
#include "game/board/CountDownTimeDisplayer.hpp"
#include "game/board/CountDownTimer.hpp"
#include "game/board/MiscSetting.hpp"
#include "game/board/PlayerController.hpp"
#include "game/board/TutorialDisplayer.hpp"
#include "game/flow/GameManager.hpp"
#include "game/progress/CoinManager.hpp"
#include "game/progress/ScoreManager.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace Marrowen::testing {

inline constexpr double kFlowStep = 1.0 / 16.0;

struct Request {
  std::string level;
  double time;
};

class BoardFlowTest : public ::testing::Test {
 protected:
  // --- authored values; a test changes them before Load()
  std::vector<BoardLevel> levels{BoardLevel("A", 100.0f, 2, 2)};
  float nextBoardRequestDelayTime = 0.5f;
  float gameOverDelayTime = 1.0f;
  float spawnDelayTime = 0.125f;
  float coinSpawnRate = -1.0f;  // no coins unless a test asks for them
  int rewardAmount = 5;
  float rotateSpeed = 3.0f;
  std::shared_ptr<engine::Node> coinTemplate;       // set by the coin tests
  std::shared_ptr<engine::Node> inputTileTemplate;  // its y scale lifts the coin
  bool layMiddleSlots = true;                       // the stand-in spawner lays the middle input slots

  void SetUp() override;
  void TearDown() override;

  // Builds and loads the game scene, then runs one frame (the starts).
  void Load();
  void ReloadScene();

  // The scene's components.
  GameManager& manager() const { return *GameManager::Instance(); }
  ScoreManager& score() const { return *ScoreManager::Instance(); }
  CoinManager& coins() const { return *CoinManager::Instance(); }
  SoundManager& sound() const { return *SoundManager::Instance(); }
  BoardSetting& setting() const;
  Board& board() const { return *setting().board; }
  BoardLevelHandler& handler() const { return *setting().boardLevelHandler; }
  BoardMovement& movement() const { return *setting().boardMovement; }
  MiscSetting& misc() const;
  CountDownTimer& timer() const { return *misc().countDownTimer; }
  engine::Image& bar() const { return *misc().timeSlider; }
  engine::Node& tutorialPanel() const { return *misc().tutorialPanel; }
  CoinSpawner& coinSpawner() const;

  // Plays the game's start: GameManager.StartGame (PlayerController deals the first board).
  void StartGame() { manager().StartGame(); }
  // What the move resolution would announce after a push.
  void ReportPush(MoveType moveType, std::vector<IntVector2> cells);
  void ReportFailedPush() { movement().OnALayoutFinishMoving.Raise(MoveType::Fail, nullptr); }
  // A successful push covering every middle cell not yet filled.
  void ClearBoard();
  // The spawner's "deal complete" signal.
  void FinishDeal() { BoardSpawner::SpawnMovableInput.Raise(true); }

  double Now() { return engine.GetTime().GameTime(); }
  // Runs frames until `seconds` more of game time have passed.
  void RunFor(double seconds) { platform.RunFor(seconds); }

  // How many copies of a sound slot are sounding now (every clip is long, so each play is still counted).
  int Playing(const SoundSlot& slot) const { return slot->simultaneousPlayCount; }

  // Recorded during the test.
  std::vector<Request> requests;
  std::vector<double> boardFails;
  std::vector<double> playerDeaths;

  engine::Engine engine;
  platform::headless::HeadlessPlatform platform{engine, kFlowStep};

 private:
  void Build(engine::Scene& scene);
  void LayMiddleSlots(int gridSize);

  engine::Subscription requestRecorder_;
  engine::Subscription playerDiedRecorder_;
  engine::Subscription boardFailRecorder_;
  engine::Handle<BoardSetting> setting_;
  engine::Handle<MiscSetting> misc_;
  engine::Handle<CoinSpawner> coinSpawner_;
  std::vector<engine::Handle<engine::Node>> middleSlots_;
  int laidGridSize_ = 0;
};

}  // namespace Marrowen::testing
