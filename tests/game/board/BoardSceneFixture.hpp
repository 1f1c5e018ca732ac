#pragma once
// A board scene built in code, as the authored scene lays it out: the settings holder, the board model, the
// size updater, the spawner and move resolution on one node; the two tile holders and the two tile templates
// (with colliders, a tap receiver and, on movable tiles, a kinematic body); a score manager, a game manager
// and a top-down camera. The spawner deals the patterns the test queues; frames run at a fixed step of
// 1/32 s so that the delays below are whole numbers of frames.
#include <gmock/gmock.h>

#include <deque>
#include <memory>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/KinematicBody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/board/Board.hpp"
#include "game/board/BoardLevelHandler.hpp"
#include "game/board/BoardMovement.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/board/BoardSizeUpdater.hpp"
#include "game/board/BoardSpawner.hpp"
#include "game/board/Tile.hpp"
#include "game/board/TileInputReceiver.hpp"
#include "game/board/TileMovement.hpp"
#include "game/flow/GameManager.hpp"
#include "game/progress/ScoreManager.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace Marrowen {
// Cells read as "[row : column]" in failure messages.
inline void PrintTo(const IntVector2& cell, std::ostream* out) { *out << cell.ToString(); }
}  // namespace Marrowen

namespace Marrowen::testing {

// Remembers the rotation its node had when it was created (the death effect's heading).
class EffectProbe : public engine::ComponentOf<EffectProbe> {
 public:
  engine::Quat rotationAtCreation;

 protected:
  void OnCreate() override { rotationAtCreation = GetNode().Rotation(); }
};

class BoardSceneTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 32.0;
  static constexpr float kSpawnDelay = 0.25f;
  static constexpr float kDestroyDelay = 0.125f;
  static constexpr float kMoveTime = 0.25f;
  static constexpr float kMoveDelay = 0.125f;
  static constexpr float kGap = 0.1f;
  static constexpr float kSlotHeight = 0.2f;  // y scale of the input-slot template
  // The templates' own scales differ on every axis, so that each factor of the spawner's scaling shows.
  static constexpr engine::Vec3 kSlotScale{0.7f, kSlotHeight, 0.6f};
  static constexpr engine::Vec3 kTileScale{0.9f, 2.0f, 0.8f};

  struct InputEvent {
    bool value;
    double time;
    std::size_t tilesPlaced;  // entries of the spawner's movable list
    std::size_t liveTiles;    // of those, the tiles still in the scene
  };
  struct PushEvent {
    MoveType moveType;
    std::optional<std::vector<IntVector2>> cells;
  };

  void SetUp() override {
    GameManager::isRestart = false;
    BuildTemplates();
    engine.SetScreenSize({640, 640});
    engine.Scenes().Register("Board", [this](engine::Scene& scene) { Build(scene); });
    engine.Scenes().LoadScene("Board");
    platform.RunFrame();
    inputEvents_ = BoardSpawner::SpawnMovableInput.Subscribe([this](bool value) {
      const BoardSpawner::NodeList& tiles = spawner().spawnedMovableTiles;
      inputEvents.push_back({value, Now(), tiles.size(), LiveNodes(tiles)});
    });
    pushEvents_ =
        movement().OnALayoutFinishMoving.Subscribe([this](MoveType moveType, const std::vector<IntVector2>* cells) {
          pushEvents.push_back({moveType, cells ? std::optional(*cells) : std::nullopt});
          // Stands in for level progression: a successful push fills its cells.
          if (moveType == MoveType::Success && cells) {
            for (IntVector2 cell : *cells) board().MiddleExistCheck.At(cell.x, cell.y) = 1;
          }
        });
  }

  // --- the scene's parts
  BoardSetting& setting() { return *setting_; }
  Board& board() { return *setting_->board; }
  BoardSpawner& spawner() { return *setting_->boardSpawner; }
  BoardMovement& movement() { return *setting_->boardMovement; }
  double Now() { return engine.GetTime().GameTime(); }

  void SetPlaying(bool playing) {
    GameManager::Instance()->SetGameState(playing ? GameState::Playing : GameState::GameOver);
  }

  // Asks for a board as the level handler does; the next deal draws the front of `patterns`.
  void RequestBoard(int32_t gridSize) {
    BoardLevelHandler::OnNextBoardRequest.Raise(BoardLevel("Level", 10.0f, gridSize, 1));
  }
  // Runs frames until the current deal is complete (the last input event is true).
  void RunUntilDealt() {
    ASSERT_TRUE(platform.RunUntil([this] { return !inputEvents.empty() && inputEvents.back().value; }, 2000));
  }
  void DealBoard(int32_t gridSize, Grid pattern) {
    patterns.push_back(std::move(pattern));
    RequestBoard(gridSize);
    RunUntilDealt();
  }

  std::size_t LiveNodes(const BoardSpawner::NodeList& list) const {
    std::size_t live = 0;
    for (const auto& node : list) live += node ? 1 : 0;
    return live;
  }
  engine::Node& Slot(LayoutPosition layout, int32_t row, int32_t column) {
    return *board().GetInputLayoutFromLayoutPosition(layout)->At(row, column);
  }
  Tile* MovableTile(LayoutPosition side, int32_t row, int32_t column) {
    return board().GetMovableTilesFromLayoutPosition(side)->At(row, column).Get();
  }
  // A tap on the screen over a node, through the engine's input stage.
  void TapOn(const engine::Node& node) {
    const engine::Vec3 screen = camera_->WorldToScreenPoint(node.Position());
    engine.GetInput().Tap({screen.x, screen.y});
    platform.RunFrame();
  }

  std::deque<Grid> patterns;
  std::vector<InputEvent> inputEvents;
  std::vector<PushEvent> pushEvents;
  std::shared_ptr<engine::Node> inputTemplate;
  std::shared_ptr<engine::Node> movableTemplate;
  std::shared_ptr<engine::Node> deathEffect;
  engine::Engine engine;
  platform::headless::HeadlessPlatform platform{engine, kStep};

 private:
  void BuildTemplates() {
    inputTemplate = std::make_shared<engine::Node>("InputTile");
    inputTemplate->SetLocalScale(kSlotScale);
    inputTemplate->AddComponent<Tile>();
    inputTemplate->AddComponent<engine::BoxCollider>();
    inputTemplate->AddComponent<TileInputReceiver>().tile = inputTemplate->GetComponent<Tile>();

    deathEffect = std::make_shared<engine::Node>("DeathEffect");
    deathEffect->AddComponent<EffectProbe>();

    movableTemplate = std::make_shared<engine::Node>("MovableTile");
    movableTemplate->SetLocalScale(kTileScale);
    Tile& tile = movableTemplate->AddComponent<Tile>();
    movableTemplate->AddComponent<engine::KinematicBody>();
    movableTemplate->AddComponent<engine::BoxCollider>();
    auto& tileMovement = movableTemplate->AddComponent<TileMovement>();
    tileMovement.tile = &tile;
    tileMovement.deathEffect = deathEffect;
    movableTemplate->AddComponent<TileInputReceiver>().tile = &tile;
  }

  void Build(engine::Scene& scene) {
    scene.CreateNode("Services").AddComponent<ScoreManager>();
    scene.CreateNode("GameManager").AddComponent<GameManager>();
    engine::Node& cameraNode = scene.CreateNode("Camera");
    cameraNode.SetPosition({0, 20, 0});
    cameraNode.SetRotation(engine::Quat::Euler(90, 0, 0));
    camera_ = &cameraNode.AddComponent<engine::Camera>();
    camera_->SetOrthographic(true);
    camera_->orthographicSize = 4;

    engine::Node& root = scene.CreateNode("Board");
    engine::Node& inputHolder = root.AddChild("InputTiles");
    engine::Node& movableHolder = root.AddChild("MovableTiles");
    auto& settings = root.AddComponent<BoardSetting>();
    auto& model = root.AddComponent<Board>();
    auto& sizeUpdater = root.AddComponent<BoardSizeUpdater>();
    auto& boardSpawner = root.AddComponent<BoardSpawner>();
    auto& boardMovement = root.AddComponent<BoardMovement>();
    settings.board = &model;
    settings.boardMovement = &boardMovement;
    settings.boardSizeUpdater = &sizeUpdater;
    settings.boardSpawner = &boardSpawner;
    settings.leftBoundary = -3;
    settings.rightBoundary = 3;
    settings.nextBoardRequestDelayTime = 0.5f;
    settings.gameOverDelayTime = 1.0f;
    settings.inputTilesHolder = &inputHolder;
    settings.movableTilesHolder = &movableHolder;
    settings.inputTileTemplate = inputTemplate;
    settings.movableTileTemplate = movableTemplate;
    settings.spawnDelayTime = kSpawnDelay;
    settings.destroyDelayTime = kDestroyDelay;
    settings.spaceBetweenTiles = kGap;
    settings.moveTime = kMoveTime;
    settings.moveDelayTime = kMoveDelay;
    sizeUpdater.boardSetting = &settings;
    boardSpawner.boardSetting = &settings;
    boardMovement.boardSetting = &settings;
    boardSpawner.patternSource = [this](const BoardLevel&) -> std::optional<Grid> {
      if (patterns.empty()) return std::nullopt;
      Grid next = patterns.front();
      patterns.pop_front();
      return next;
    };
    setting_ = &settings;
  }

  engine::Handle<BoardSetting> setting_;
  engine::Handle<engine::Camera> camera_;
  engine::Subscription inputEvents_;
  engine::Subscription pushEvents_;
};

// A pattern from its rows, [row][column].
inline Grid PatternOfRows(const std::vector<std::vector<LayoutPosition>>& rows) {
  const auto n = static_cast<int32_t>(rows.size());
  Array2D<LayoutPosition> cells(n, n);
  for (int32_t r = 0; r < n; ++r) {
    for (int32_t c = 0; c < n; ++c) cells(r, c) = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  }
  return Grid(cells);
}

}  // namespace Marrowen::testing
