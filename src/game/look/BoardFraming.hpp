#pragma once
// Frames the board for the camera on its node: the camera looks down at the board's centre from a fixed
// tilt and distance, and its field of view is chosen so that the whole board fits the part of the canvas
// the layout keeps for it, on any window shape (moved and scaled for tall and landscape screens as
// ScreenShapes.hpp says). Recomputed when the screen size changes.
#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class BoardFraming : public engine::ComponentOf<BoardFraming> {
 public:
  engine::Vec3 boardCentre{};
  engine::Vec3 boardHalfExtents{3.2f, 0.6f, 3.2f};  // the box that must stay in view
  float tiltDegrees = 57;                           // down from the horizon
  float distance = 18;                              // from the board's centre, world units
  // The board's area on the canvas, in reference pixels: left, top, width, height.
  float areaX = 65, areaY = 470, areaWidth = 950, areaHeight = 980;
  float minFieldOfView = 10, maxFieldOfView = 90;

  // Places the camera and sets its field of view for the engine's screen now.
  void Frame();

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Vec2 framedFor_{};
  engine::Insets insetsFor_{};
};

}  // namespace Marrowen
