/*
 * Shows a one-time pushing hint by turning engine events into marks on the board. A completed deal
 * calls Show, which solves the dealt pattern, takes the first side of the solution and places a
 * ring on each of its tiles and an arrow outside it. OnUpdate then animates those marks until a
 * finished push, a request for the next board or a state other than Playing calls Hide. The side_
 * field is the switch: while it is empty, OnUpdate does nothing and the hint counts as hidden.
 */
#include "game/guide/FirstBoardHint.hpp"

#include <cmath>
#include <numbers>

#include "engine/render/MeshRenderer.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "game/autoplay/BoardReader.hpp"
#include "game/board/Board.hpp"
#include "game/board/BoardLevelHandler.hpp"
#include "game/board/BoardMovement.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/board/BoardSpawner.hpp"
#include "game/board/Tile.hpp"
#include "game/flow/GameManager.hpp"
#include "game/look/BoardTextures.hpp"
#include "game/look/TileLook.hpp"

namespace Marrowen {

namespace {

// The way a side's tiles slide, in the board's world plane.
engine::Vec3 SlideOf(LayoutPosition side) {
  // Each direction leads from the side towards the middle grid. Rows grow towards -z, so the top
  // side slides along -z and the bottom side along +z.
  switch (side) {
    case LayoutPosition::Left:
      return {1, 0, 0};
    case LayoutPosition::Right:
      return {-1, 0, 0};
    case LayoutPosition::Top:
      return {0, 0, -1};
    default:
      return {0, 0, 1};  // Bottom
  }
}

}  // namespace

void FirstBoardHint::OnCreate() {
  pending_ = !GetEngine().Prefs().HasKey(shownKey);
  dealt_ = BoardSpawner::SpawnMovableInput.Subscribe([this](bool complete) {
    if (complete && pending_) Show();
  });
  pushed_ = boardSetting->BoardMovement()->OnALayoutFinishMoving.Subscribe(
      [this](MoveType, const std::vector<IntVector2>*) { Hide(); });
  boardRequested_ = BoardLevelHandler::OnNextBoardRequest.Subscribe([this](const BoardLevel&) { Hide(); });
  stateChanged_ = GameManager::GameStateChanged.Subscribe([this](GameState newState, GameState) {
    if (newState != GameState::Playing) Hide();
  });
}

// The handlers capture this, so the subscriptions must not outlive the component.
void FirstBoardHint::OnDestroy() {
  dealt_.Reset();
  pushed_.Reset();
  boardRequested_.Reset();
  stateChanged_.Reset();
}

void FirstBoardHint::Show() {
  const GameManager* manager = GameManager::Instance();
  const Board* board = boardSetting->board.Get();
  // Every early return in this method comes before pending_ is cleared and the key is written, so
  // a deal that can't be hinted (not playing, no board, no solving order, no tiles) leaves the
  // hint due for a later complete deal.
  if (!manager || manager->GetGameState() != GameState::Playing || !board) return;
  const std::optional<Grid> pattern = ReadDealtPattern(*board);
  const auto order = pattern ? FindSolvingOrder(*pattern) : std::nullopt;
  if (!order || order->empty()) return;
  const LayoutPosition side = order->front();
  const auto& tiles = board->GetMovableTilesFromLayoutPosition(side);
  if (!tiles) return;

  // Clears leftover marks first, since Hide also empties side_ and rings_, which are filled below.
  Hide();
  pending_ = false;
  GetEngine().Prefs().SetInt(shownKey, 1);
  side_ = side;
  pitch_ = board->TileSize.x;
  heading_ = SlideOf(side);
  const float turn = TileLook::ArrowTurn(side);
  engine::Vec3 sum{};
  for (const auto& entry : tiles->Cells()) {
    const Tile* tile = entry.Get();
    if (!tile) continue;
    // A halo level with the tile's top face, reaching beyond its edges: it outlines the tile from any angle.
    const engine::Vec3 p = tile->GetNode().Position();
    // The node's position is the tile's centre, so half its height reaches the top face, and 0.01
    // lifts the ring clear of it. A tile at y 0 with height 0.2 gets its ring at 0.11.
    const float top = p.y + tile->GetNode().LossyScale().y * 0.5f + 0.01f;
    rings_.push_back({p.x, top, p.z});
    sum = sum + engine::Vec3{p.x, markHeight, p.z};
    nodes_.emplace_back(&AddMark("FirstBoardHintRing", kHaloTexture, rings_.back(), pitch_ * ringSize, turn));
  }
  // The arrow lies outside the side's outer edge, level with its tiles' middle, pointing the way they slide.
  const float count = static_cast<float>(rings_.size());
  // Without rings the division by a zero count is skipped and the origin is used.
  engine::Vec3 centre = rings_.empty() ? engine::Vec3{} : sum * (1.0f / count);
  const float half = board->LayoutGroupSize * 0.5f;
  const engine::Vec2 first = side == LayoutPosition::Left    ? board->LeftFirstPos
                             : side == LayoutPosition::Right ? board->RightFirstPos
                             : side == LayoutPosition::Top   ? board->TopFirstPos
                                                             : board->BottomFirstPos;
  // The first position is the centre of a corner slot, so the layout's centre is (n - 1) / 2
  // pitches away. With 4 slots of size 1 and first.x at -1.5, the centre's x is -1.5 + 1.5 = 0.
  const float n = static_cast<float>(board->GridSize);
  // The layout's centre in the board plane: columns grow towards +x, rows towards -z.
  const engine::Vec3 layoutCentre{first.x + (n - 1) * 0.5f * board->TileSize.x, markHeight,
                                  first.y - (n - 1) * 0.5f * board->TileSize.y};
  // Across the push the arrow stands where the tiles are; along it, just beyond the layout's outer edge.
  const bool alongX = heading_.x != 0;
  centre =
      alongX ? engine::Vec3{layoutCentre.x, markHeight, centre.z} : engine::Vec3{centre.x, markHeight, layoutCentre.z};
  // Steps back against the slide by half the layout and half a pitch. With a layout size of 4 and
  // a pitch of 1, the arrow stands 2.5 from the layout's centre.
  arrowHome_ = centre - heading_ * (half + pitch_ * 0.5f);
  arrowAt_ = arrowHome_;
  engine::Node& arrow = AddMark("FirstBoardHintArrow", kArrowTexture, arrowHome_, pitch_ * 0.95f, turn);
  arrow_ = &arrow;
  nodes_.emplace_back(&arrow);
  shownAt_ = GetEngine().GetTime().GameTime();
  // Poses the marks at once, at phase 0, without waiting for the next update.
  OnUpdate();
}

engine::Node& FirstBoardHint::AddMark(const char* name, const char* texture, engine::Vec3 at, float size, float turn) {
  engine::Node& node = GetNode().AddChild(name);
  node.SetPosition(at);
  node.SetLocalRotation(TileLook::FlatOnTop(turn));
  node.SetLocalScale({size, size, 1.0f});
  auto& renderer = node.AddComponent<engine::MeshRenderer>();
  renderer.mesh = engine::PrimitiveMesh::Quad;
  renderer.material.texture = texture;
  renderer.material.unlit = true;
  renderer.material.color = colour;
  renderer.castShadows = false;
  return node;
}

// May be called while nothing is shown. The handles are checked because a node may already be
// gone, and pending_ is left alone, so hiding before the hint was ever shown doesn't use it up.
void FirstBoardHint::Hide() {
  for (auto& handle : nodes_) {
    if (engine::Node* node = handle.Get()) {
      if (engine::Scene* scene = node->GetScene()) scene->Destroy(*node);
    }
  }
  nodes_.clear();
  arrow_.Reset();
  rings_.clear();
  side_.reset();
}

void FirstBoardHint::OnUpdate() {
  if (!side_) return;
  const float t = static_cast<float>(GetEngine().GetTime().GameTime() - shownAt_);
  // One pulse is a full turn of the cosine. With pulseTime 1.1 and t 0.55 the phase is pi: the
  // arrow is at its furthest, 0.22 pitches forward, and the rings are at their faintest, 0.7. A
  // pulseTime of zero or less holds the marks still at full opacity.
  const float phase = pulseTime > 0 ? t / pulseTime * 2.0f * std::numbers::pi_v<float> : 0.0f;
  // The arrow nudges towards the middle and back; the rings breathe with it.
  const float nudge = 0.5f - 0.5f * std::cos(phase);
  arrowAt_ = arrowHome_ + heading_ * (nudge * pitch_ * 0.22f);
  if (engine::Node* arrow = arrow_.Get()) arrow->SetPosition(arrowAt_);
  const float alpha = 0.7f + 0.3f * (0.5f + 0.5f * std::cos(phase));
  for (auto& handle : nodes_) {
    engine::Node* node = handle.Get();
    auto* renderer = node ? node->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) continue;
    // The arrow shares nodes_ with the rings so that Hide removes both, but it stays opaque.
    const bool isArrow = node == arrow_.Get();
    renderer->material.color = {colour.r, colour.g, colour.b, isArrow ? 1.0f : alpha};
  }
}

}  // namespace Marrowen
