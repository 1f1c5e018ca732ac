/*
 * Gives a tap that missed everything to the nearest movable tile within reach. OnEnable subscribes
 * to the input's missed taps, OnMissedTap passes each point to TileReachedFrom, and the tile found
 * there gets the same OnTap as a direct hit. Distances are measured in screen pixels against the
 * convex outline of a tile's projected box collider. The geometry helpers share one turning
 * direction: Hull emits the order that Inside expects.
 */
#include "game/controls/TapReach.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/board/Board.hpp"
#include "game/board/BoardMovement.hpp"
#include "game/board/BoardSetting.hpp"
#include "game/board/Tile.hpp"
#include "game/board/TileInputReceiver.hpp"

namespace Marrowen {

namespace {

// Positive when o, a, b turn counter-clockwise (with y up), zero when they lie on one line: (0,0),
// (1,0), (0,1) gives 1.
float Cross(engine::Vec2 o, engine::Vec2 a, engine::Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points, counter-clockwise (monotone chain).
std::vector<engine::Vec2> Hull(std::vector<engine::Vec2> points) {
  // The chains below need the points in order of x; ties go by y, which also puts duplicates side
  // by side.
  std::sort(points.begin(), points.end(),
            [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return points;
  // Room for both chains, as a point may be pushed once in each.
  std::vector<engine::Vec2> hull(points.size() * 2);
  std::size_t k = 0;
  // Lower chain, left to right. A point that makes no strict left turn is popped, so duplicates
  // and middle points of a straight edge disappear.
  for (const engine::Vec2 p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // Upper chain, right to left. Starting lower at k + 1 keeps the pops from eating into the
  // finished lower chain.
  for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    const engine::Vec2 p = points[i - 1];
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The upper chain ends on the starting point again, so the last entry is dropped.
  hull.resize(k - 1);
  return hull;
}

float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 ab{b.x - a.x, b.y - a.y};
  // This is the squared length. For a = (0,0), b = (4,0), p = (6,0) it is 16 and t is 24 / 16 =
  // 1.5, clamped to 1, so the distance is 2, measured to b. A segment of no length uses t = 0 and
  // measures to a.
  const float length = ab.x * ab.x + ab.y * ab.y;
  float t = length > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float dx = p.x - (a.x + ab.x * t), dy = p.y - (a.y + ab.y * t);
  return std::sqrt(dx * dx + dy * dy);
}

// Works only for a convex, counter-clockwise outline, as Hull returns. A point on an edge counts
// as inside; fewer than three corners enclose nothing.
bool Inside(engine::Vec2 p, const std::vector<engine::Vec2>& outline) {
  if (outline.size() < 3) return false;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    if (Cross(outline[i], outline[(i + 1) % outline.size()], p) < 0) return false;
  }
  return true;
}

}  // namespace

// Empty when the node has no box collider or any corner is not in front of the camera; callers
// read that as "cannot be reached".
std::vector<engine::Vec2> TapReach::ScreenOutline(const engine::Camera& camera, const engine::Node& node) {
  const auto* box = node.GetComponent<engine::BoxCollider>();
  if (!box) return {};
  const engine::WorldShape shape = box->GetWorldShape();
  std::vector<engine::Vec2> corners;
  // The three low bits of i choose the signs: 5 is binary 101, so +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    const engine::Vec3 local{(i & 1 ? 1.0f : -1.0f) * shape.halfExtents.x, (i & 2 ? 1.0f : -1.0f) * shape.halfExtents.y,
                             (i & 4 ? 1.0f : -1.0f) * shape.halfExtents.z};
    const engine::Vec3 screen = camera.WorldToScreenPoint(shape.center + shape.rotation.Rotate(local));
    if (screen.z <= 0) return {};
    corners.push_back({screen.x, screen.y});
  }
  return Hull(std::move(corners));
}

float TapReach::DistanceToOutline(engine::Vec2 point, const std::vector<engine::Vec2>& outline) {
  // Infinity fails the "nearer than" test in TileReachedFrom, so a tile without an outline is
  // never chosen.
  if (outline.empty()) return std::numeric_limits<float>::infinity();
  if (Inside(point, outline)) return 0.0f;
  float nearest = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < outline.size(); ++i) {
    // The modulo joins the last corner to the first, closing the outline.
    nearest = std::min(nearest, SegmentDistance(point, outline[i], outline[(i + 1) % outline.size()]));
  }
  return nearest;
}

TileInputReceiver* TapReach::TileReachedFrom(engine::Vec2 screenPoint) const {
  engine::Scene& scene = *GetNode().GetScene();
  const BoardSetting* settings = scene.FindComponent<BoardSetting>();
  const engine::Camera* camera = engine::Camera::Main(scene);
  if (!settings || !settings->Board() || !camera) return nullptr;
  const Board& board = *settings->Board();
  const BoardMovement* movement = settings->boardMovement.Get();

  // The middle grid takes no reached taps: its slots' outlines together cover it.
  if (const auto& middle = board.GetInputLayoutFromLayoutPosition(LayoutPosition::Middle)) {
    // All slots' corners go into one hull, so the gaps between slots belong to the middle as well.
    // With no active slot the hull is empty and blocks nothing.
    std::vector<engine::Vec2> corners;
    for (const auto& slot : middle->Cells()) {
      if (const engine::Node* node = slot.Get(); node && node->ActiveInHierarchy()) {
        const auto outline = ScreenOutline(*camera, *node);
        corners.insert(corners.end(), outline.begin(), outline.end());
      }
    }
    if (Inside(screenPoint, Hull(std::move(corners)))) return nullptr;
  }

  // Scaled with the canvas, so the reach keeps its proportion to the UI: a reach of 40 at scale
  // 1.5 is 60 pixels.
  const float reachPixels = reach * engine::CanvasMapping::OfScreen(GetEngine()).scale;
  TileInputReceiver* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (const LayoutPosition side :
       {LayoutPosition::Top, LayoutPosition::Bottom, LayoutPosition::Left, LayoutPosition::Right}) {
    // Without a movement component no side counts as pushed.
    if (movement && std::find(movement->clickedLayout.begin(), movement->clickedLayout.end(), side) !=
                        movement->clickedLayout.end()) {
      continue;  // pushed already: nothing of it waits
    }
    const auto& tiles = board.GetMovableTilesFromLayoutPosition(side);
    if (!tiles) continue;
    for (const auto& entry : tiles->Cells()) {
      Tile* tile = entry.Get();
      if (!tile || !tile->GetNode().ActiveInHierarchy()) continue;
      auto* receiver = tile->GetComponent<TileInputReceiver>();
      if (!receiver || !receiver->IsActiveAndEnabled()) continue;
      const float distance = DistanceToOutline(screenPoint, ScreenOutline(*camera, tile->GetNode()));
      // The strict comparison lets the first tile found win a tie, in the order Top, Bottom, Left,
      // Right. With 60 pixels of reach and tiles at 50 and 30, the one at 30 is taken.
      if (distance <= reachPixels && distance < nearestDistance) {
        nearest = receiver;
        nearestDistance = distance;
      }
    }
  }
  return nearest;
}

void TapReach::OnEnable() {
  // The callback captures this, so the subscription held in missedTap_ must not outlive the
  // component.
  missedTap_ = GetEngine().GetInput().OnMissedTap.Subscribe([this](engine::Vec2 point) { OnMissedTap(point); });
}

void TapReach::OnMissedTap(engine::Vec2 screenPoint) {
  if (TileInputReceiver* receiver = TileReachedFrom(screenPoint)) receiver->OnTap();
}

}  // namespace Marrowen
