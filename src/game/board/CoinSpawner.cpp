/*
 * Ties the life of a coin to the board events. A request removes the old coin and starts a task
 * that waits for the deal, rolls the chance and places a new coin over a middle slot. The deal's
 * progress reaches that task through canSpawn, which an event sets while this component is
 * enabled.
 */
#include "game/board/CoinSpawner.hpp"

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "game/board/Board.hpp"
#include "game/board/BoardLevelHandler.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/board/BoardSpawner.hpp"
#include "game/board/Coin.hpp"
#include "game/board/CoinMovement.hpp"
#include "game/board/MiscSetting.hpp"

namespace Marrowen {

void CoinSpawner::OnCreate() {
  board = boardSetting->Board();
  OnNextBoardRequestHandler = BoardLevelHandler::OnNextBoardRequest.Subscribe([this](const BoardLevel&) {
    ClearOldCoin();
    // One coin per board: a spawn still waiting for an earlier board gives way to this one.
    if (pendingSpawn_.Running()) StopTask(pendingSpawn_);
    // The handle is kept so that the next request can stop this task if it is still waiting.
    pendingSpawn_ = StartTask(SpawnCoin());
  });
  boardFailSubscription_ = boardSetting->BoardLevelHandler()->OnBoardFail.Subscribe([this] { ClearOldCoin(); });
}

void CoinSpawner::OnEnable() {
  spawnMovableInputSubscription_ =
      BoardSpawner::SpawnMovableInput.Subscribe([this](bool value) { SetCanSpawn(value); });
}

// While disabled, canSpawn keeps its last value, because no deal event reaches it.
void CoinSpawner::OnDisable() { spawnMovableInputSubscription_.Reset(); }

void CoinSpawner::OnDestroy() { OnNextBoardRequestHandler.Reset(); }

void CoinSpawner::SetCanSpawn(bool value) { canSpawn = value; }

engine::Task CoinSpawner::SpawnCoin() {
  co_await engine::WaitForSeconds(boardSetting->NextBoardRequestDelayTime());
  // The flag rises only after the last movable tile is placed, so by then the middle slots read
  // below have positions.
  co_await engine::WaitWhile([this] { return !canSpawn; });

  engine::Random& random = GetEngine().GetRandom();
  // With a rate of 0.25, a roll of 0.6 ends here without a coin and a roll of 0.1 goes on.
  if (random.Range(0.0f, 1.0f) > miscSetting->CoinSpawnRate()) co_return;
  const int32_t n = board->GridSize;
  const int32_t row = random.Range(0, n);
  const int32_t column = random.Range(0, n);

  const InputLayoutPtr& middleLayout = board->GetInputLayoutFromLayoutPosition(LayoutPosition::Middle);
  if (!middleLayout) {
    engine::Log::Error("Null middleLayout");
    co_return;
  }
  const engine::Vec3 p = middleLayout->At(row, column)->Position();
  const std::shared_ptr<const engine::Node>& coinTemplate = miscSetting->CoinTemplate();
  if (!coinTemplate) throw engine::MissingReferenceError("CoinSpawner: coinTemplate is not set");
  // Checked on the template, so that no coin without a Coin is left in the scene.
  if (coinTemplate->GetComponent<Coin>() == nullptr) {
    throw engine::MissingReferenceError("CoinSpawner: the root of coinTemplate has no Coin");
  }
  const NodeTemplate& inputTileTemplate = boardSetting->InputTileTemplate();
  if (!inputTileTemplate) throw engine::MissingReferenceError("CoinSpawner: inputTileTemplate is not set");
  // The coin's z scale counts as its height: with cz 0.4 and iy 0.2 its centre sits at 0.2 + 0.2 +
  // 0.1 = 0.5.
  const float cz = coinTemplate->LocalScale().z;
  const float iy = inputTileTemplate->LocalScale().y;
  engine::Node& clone = GetNode().GetScene()->Instantiate(*coinTemplate, {p.x, cz * 0.5f + iy + 0.1f, p.z});

  // The template's root has a Coin, so its clone has one.
  Coin& coin = *clone.GetComponent<Coin>();
  spawnedCoin = &coin;
  coin.RewardAmount = miscSetting->RewardAmount();
  coin.coinMovement->RotateSpeed = miscSetting->RotateSpeed();
}

void CoinSpawner::ClearOldCoin() {
  // The handle reads null once the coin is gone, so a board failure followed by a request does not
  // destroy it twice.
  if (Coin* coin = spawnedCoin.Get()) {
    engine::Node& node = coin->GetNode();
    node.GetScene()->Destroy(node);
  }
}

}  // namespace Marrowen
