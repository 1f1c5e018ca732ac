#pragma once
// Forgiving taps: a tap on the board that hits no tile (in the gap between two tiles of a side, or just
// beside a small tile) goes to the nearest tile of a side that still has tiles waiting to be pushed, when the
// tap lies within `reach` reference pixels of that tile's outline as drawn on screen; the tile then hears the
// tap as if it had been hit (the same path, the same event). A tap on the middle grid, or farther than the
// reach from every waiting tile, does nothing. The reach is in the UI canvas's reference pixels, so it is the
// same share of the board on every screen.
#include <optional>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace Marrowen {

class TileInputReceiver;

class TapReach : public engine::ComponentOf<TapReach> {
 public:
  static constexpr float kDefaultReach = 60.0f;
  float reach = kDefaultReach;  // reference pixels beyond a tile's drawn outline

  // The tile a missed tap at this screen point reaches, if any.
  TileInputReceiver* TileReachedFrom(engine::Vec2 screenPoint) const;

  // The outline of a node's collider as drawn by the camera: the convex hull of its box's corners, in screen
  // pixels (empty when the node has no box or lies behind the camera).
  static std::vector<engine::Vec2> ScreenOutline(const engine::Camera& camera, const engine::Node& node);
  // The distance in pixels from a point to a convex outline (0 inside it).
  static float DistanceToOutline(engine::Vec2 point, const std::vector<engine::Vec2>& outline);

 protected:
  void OnEnable() override;
  void OnDisable() override { missedTap_.Reset(); }

 private:
  void OnMissedTap(engine::Vec2 screenPoint);
  engine::Subscription missedTap_;
};

}  // namespace Marrowen
