#pragma once
// Places, by chance, one coin above a random middle cell once a board has been dealt, and removes a coin
// still there when the next board is requested or the board fails.
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Task.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class Board;
class BoardSetting;
class Coin;
class MiscSetting;

class CoinSpawner : public engine::ComponentOf<CoinSpawner> {
 public:
  engine::Handle<BoardSetting> boardSetting;  // board, level handler, input-slot template, next-board delay
  engine::Handle<MiscSetting> miscSetting;    // coin template, reward, spawn rate, spin speed
  engine::Handle<Marrowen::Board> board;      // taken from boardSetting on creation
  engine::Handle<Coin> spawnedCoin;           // the last coin placed (reads null once it is gone)
  bool canSpawn = false;                      // the dealt board is complete

  void SetCanSpawn(bool value);
  // Waits for the dealt board, then may place one coin.
  engine::Task SpawnCoin();
  void ClearOldCoin();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Subscription OnNextBoardRequestHandler;
  engine::Subscription boardFailSubscription_;
  engine::Subscription spawnMovableInputSubscription_;
  engine::TaskHandle pendingSpawn_;
};

}  // namespace Marrowen
