#include "game/look/BoardFraming.hpp"

#include <algorithm>

#include "engine/render/Camera.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/ScreenZones.hpp"
#include "game/look/ScreenShapes.hpp"

namespace Marrowen {

namespace {

// Whether every corner of the box lands inside the screen rectangle through the camera.
bool Fits(const engine::Camera& camera, engine::Vec3 centre, engine::Vec3 half, float left, float top, float right,
          float bottom) {
  for (int corner = 0; corner < 8; ++corner) {
    const engine::Vec3 p{centre.x + ((corner & 1) ? half.x : -half.x), centre.y + ((corner & 2) ? half.y : -half.y),
                         centre.z + ((corner & 4) ? half.z : -half.z)};
    const engine::Vec3 screen = camera.WorldToScreenPoint(p);
    if (screen.z <= 0 || screen.x < left || screen.x > right || screen.y < top || screen.y > bottom) return false;
  }
  return true;
}

}  // namespace

void BoardFraming::OnCreate() { Frame(); }

void BoardFraming::OnUpdate() {
  if (!(GetEngine().ScreenSize() == framedFor_) || !(GetEngine().SafeInsets() == insetsFor_)) Frame();
}

void BoardFraming::Frame() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  engine::Node& node = GetNode();
  const engine::Quat rotation = engine::Quat::Euler(tiltDegrees, 0, 0);
  node.SetRotation(rotation);
  node.SetPosition(boardCentre - rotation.Rotate({0, 0, 1}) * distance);

  // The design's board area, moved and scaled for the screen's shape (ScreenShapes.hpp), on the screen.
  const engine::UiScreen screen = engine::UiScreen::OfEngine(GetEngine());
  const engine::Rect design{areaX, areaY, areaWidth, areaHeight};
  const engine::Rect area = screen.canvas.ToTarget(ScreenShapes::Board(design).MapDesign(design, screen));
  // The widest view that fits is the smallest field of view at which every corner is inside: search it.
  float low = minFieldOfView;
  float high = maxFieldOfView;
  for (int step = 0; step < 24; ++step) {
    camera->fieldOfView = (low + high) * 0.5f;
    if (Fits(*camera, boardCentre, boardHalfExtents, area.x, area.y, area.x + area.width, area.y + area.height)) {
      high = camera->fieldOfView;
    } else {
      low = camera->fieldOfView;
    }
  }
  camera->fieldOfView = high;
  framedFor_ = GetEngine().ScreenSize();
  insetsFor_ = GetEngine().SafeInsets();
}

}  // namespace Marrowen
