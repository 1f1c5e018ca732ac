/*
 * Puts a ring at the resting place of each tile that a failed push left unfit, and drives the
 * rings' opacity from game time. A Fail result from the movement event builds the rings, updates
 * recompute their strength, and a request for the next board removes them. marked_ holds the
 * positions and nodes_ the matching scene nodes; both are filled and emptied together, and an
 * empty marked_ means there is nothing to animate.
 */
#include "game/look/FailedPushMark.hpp"

#include <cmath>
#include <numbers>

#include "engine/render/MeshRenderer.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "game/board/Board.hpp"
#include "game/board/BoardLevelHandler.hpp"
#include "game/board/BoardMovement.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/look/BoardTextures.hpp"
#include "game/look/TileLook.hpp"

namespace Marrowen {

// With the defaults a flash lasts 0.9 / 3 = 0.3 s: at 0.15 s the cosine is -1 and the opacity
// 0.25, at 0.3 s it is back to 1. A whole number of flashes ends on a peak, so the hold at 1
// starts without a jump.
float FailedPushMark::StrengthAt(float secondsSinceFail) const {
  if (secondsSinceFail >= flashTime || flashTime <= 0 || flashes <= 0) return 1.0f;
  const float phase = secondsSinceFail / flashTime * static_cast<float>(flashes) * 2.0f * std::numbers::pi_v<float>;
  const float wave = 0.5f + 0.5f * std::cos(phase);  // 1 at the start of every flash
  return dimmest + (1.0f - dimmest) * wave;
}

void FailedPushMark::OnCreate() {
  pushed_ = boardSetting->BoardMovement()->OnALayoutFinishMoving.Subscribe(
      [this](MoveType moveType, const std::vector<IntVector2>*) {
        if (moveType == MoveType::Fail) ShowFailedPush();
      });
  boardRequested_ = BoardLevelHandler::OnNextBoardRequest.Subscribe([this](const BoardLevel&) { Clear(); });
}

// Both callbacks capture this component, so they must not outlive it.
void FailedPushMark::OnDestroy() {
  pushed_.Reset();
  boardRequested_.Reset();
}

void FailedPushMark::ShowFailedPush() {
  const BoardMovement* movement = boardSetting->BoardMovement().Get();
  const Board* board = boardSetting->board.Get();
  if (!movement || !board || !movement->LastFailedPush()) return;
  // Rings of an earlier failure go first, or two failures on one board would pile up.
  Clear();
  const float side = board->TileSize.x * markSize;
  for (const BoardMovement::UnfitTile& tile : movement->LastFailedPush()->unfitTiles) {
    const engine::Vec3 at{tile.restsAt.x, markHeight, tile.restsAt.z};
    marked_.push_back(at);
    engine::Node& node = GetNode().AddChild("FailedPushMark");
    node.SetPosition(at);
    node.SetLocalRotation(TileLook::FlatOnTop(0));
    node.SetLocalScale({side, side, 1.0f});
    auto& renderer = node.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::PrimitiveMesh::Quad;
    renderer.material.texture = kMarkRingTexture;
    renderer.material.unlit = true;
    renderer.castShadows = false;
    nodes_.emplace_back(&node);
  }
  failedAt_ = GetEngine().GetTime().GameTime();
  strength_ = marked_.empty() ? 0.0f : 1.0f;
  Apply();
}

void FailedPushMark::Clear() {
  for (auto& handle : nodes_) {
    // A handle may no longer lead to a node; such an entry is just dropped.
    if (engine::Node* node = handle.Get()) {
      if (engine::Scene* scene = node->GetScene()) scene->Destroy(*node);
    }
  }
  nodes_.clear();
  marked_.clear();
  strength_ = 0;
}

void FailedPushMark::OnUpdate() {
  if (marked_.empty()) return;
  strength_ = StrengthAt(static_cast<float>(GetEngine().GetTime().GameTime() - failedAt_));
  Apply();
}

void FailedPushMark::Apply() {
  for (auto& handle : nodes_) {
    engine::Node* node = handle.Get();
    auto* renderer = node ? node->GetComponent<engine::MeshRenderer>() : nullptr;
    // Strength scales the authored alpha, so a translucent colour keeps its own maximum.
    if (renderer) renderer->material.color = {colour.r, colour.g, colour.b, colour.a * strength_};
  }
}

}  // namespace Marrowen
