/*
 * Classifies a screen's shape, measures its visible and safe parts in canvas units, and fits
 * pieces of the design into them. UiScreen::Of has to settle the shape first, because it decides
 * the design size the canvas is fitted to, and the other rectangles are read back through that
 * canvas. ZoneFit::Place turns the safe area into a scale and an offset, which PlaceElement hands
 * to the anchor rules in place of the parent's placement.
 */
#include "engine/ui/ScreenZones.hpp"

#include <algorithm>

#include "engine/runtime/Engine.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

namespace {

// A design taller than this much beyond its own shape counts as tall (rounding of window sizes stays portrait).
constexpr float kTallTolerance = 1.02f;

Rect Inset(const Rect& r, const Insets& in) {
  return {r.x + in.left, r.y + in.top, std::max(0.0f, r.width - in.left - in.right),
          std::max(0.0f, r.height - in.top - in.bottom)};
}

}  // namespace

const char* ScreenShapeName(ScreenShape shape) {
  switch (shape) {
    case ScreenShape::Portrait:
      return "portrait";
    case ScreenShape::Tall:
      return "tall";
    case ScreenShape::Landscape:
      return "landscape";
  }
  return "portrait";
}

ScreenShape UiScreen::ShapeOf(Vec2 reference, Vec2 target) {
  // Also keeps the ratios below from dividing by zero while a size is not known yet.
  if (target.x <= 0 || target.y <= 0 || reference.x <= 0 || reference.y <= 0) return ScreenShape::Portrait;
  if (target.x > target.y) return ScreenShape::Landscape;
  // For a 1080 × 1920 design the limit is about 1.813: a 1080 × 1950 target (1.806) stays
  // portrait, a 1080 × 2340 one (2.167) is tall.
  if (target.y / target.x > reference.y / reference.x * kTallTolerance) return ScreenShape::Tall;
  return ScreenShape::Portrait;
}

UiScreen UiScreen::Of(Vec2 reference, Vec2 target, Insets insets, float pixelsPerPoint) {
  UiScreen screen;
  screen.shape = ShapeOf(reference, target);
  screen.pixelsPerPoint = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
  const Vec2 design =
      screen.shape == ScreenShape::Landscape && reference.y > reference.x ? Vec2{reference.y, reference.x} : reference;
  screen.canvas = CanvasMapping::Fit(design, target);
  screen.frame = {0, 0, design.x, design.y};
  // Mapping the target's corners back can give negative coordinates: a 1080 × 1920 design centred
  // in 1080 × 2340 pixels sees {0, -210, 1080, 2340}.
  const Vec2 min = screen.canvas.ToCanvas({0, 0});
  const Vec2 max = screen.canvas.ToCanvas(target);
  screen.visible = {min.x, min.y, max.x - min.x, max.y - min.y};
  const float toCanvas = screen.canvas.scale > 0 ? 1.0f / screen.canvas.scale : 1.0f;
  screen.safe = Inset(screen.visible, {insets.left * toCanvas, insets.top * toCanvas, insets.right * toCanvas,
                                       insets.bottom * toCanvas});
  return screen;
}

UiScreen UiScreen::OfEngine(const Engine& engine) {
  return Of(engine.CanvasReference(), engine.ScreenSize(), engine.SafeInsets(), engine.PixelsPerPoint());
}

UiScreen UiScreen::OfTarget(const Engine& engine, Vec2 target) {
  // Insets belong to the engine's screen, so a target of exactly that size gets them too.
  if (target == engine.ScreenSize()) return OfEngine(engine);
  return Of(engine.CanvasReference(), target, {}, engine.PixelsPerPoint());
}

float UiScreen::PointsToCanvas(float points) const {
  return canvas.scale > 0 ? points * pixelsPerPoint / canvas.scale : points;
}

Rect ZoneRegion::Resolve(const Rect& safe) const {
  const float left = safe.x + anchorMin.x * safe.width + offsetMin.x;
  const float top = safe.y + anchorMin.y * safe.height + offsetMin.y;
  const float right = safe.x + anchorMax.x * safe.width + offsetMax.x;
  const float bottom = safe.y + anchorMax.y * safe.height + offsetMax.y;
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

UiPlacement ZoneFit::Place(const UiScreen& screen) const {
  if (screen.shape == ScreenShape::Portrait) return UiPlacement{screen.frame};
  const bool sideways = screen.shape == ScreenShape::Landscape;
  const ZoneRegion& where = sideways ? landscape : tall;
  const Rect region = where.Resolve(screen.safe);
  UiPlacement placement;
  Rect fitted = frame;
  if (sideways && landscapeLayout) {
    placement.layout = {0, 0, landscapeLayout->x, landscapeLayout->y};
    fitted = placement.layout;
  } else {
    // The children keep the coordinates of the portrait design they were laid out in.
    placement.layout = sideways ? Rect{0, 0, screen.frame.height, screen.frame.width} : screen.frame;
  }
  float scale = where.maxScale;
  // The tighter side decides, so the frame fits whole: a 1080 × 400 frame in a 540 × 300 region
  // gets min(0.5, 0.75) = 0.5. An empty side sets no limit.
  if (fitted.width > 0) scale = std::min(scale, region.width / fitted.width);
  if (fitted.height > 0) scale = std::min(scale, region.height / fitted.height);
  scale = std::max(scale, 0.0f);
  const float x = region.x + (region.width - fitted.width * scale) * where.align.x;
  const float y = region.y + (region.height - fitted.height * scale) * where.align.y;
  placement.scale = {scale, scale};
  // Takes out the frame's own corner, so that this corner and not the design's origin lands on (x,
  // y). With frame.y 1500, scale 0.5 and y 200 the offset is -550, and 1500 * 0.5 - 550 = 200.
  placement.offset = {x - fitted.x * scale, y - fitted.y * scale};
  return placement;
}

Rect ZoneFit::MapDesign(const Rect& designRect, const UiScreen& screen) const { return Place(screen).Map(designRect); }

UiPlacement PlaceElement(const Node& node, const RectTransform& rect, const UiPlacement& parent,
                         const UiScreen& screen) {
  const UiPlacement* within = &parent;
  UiPlacement zoned;
  // A zone replaces the parent's placement altogether, so the rectangles and scales of UI
  // ancestors do not reach this element.
  if (const auto* zone = node.GetComponent<UiZone>(); zone && zone->Enabled()) {
    zoned = zone->fit.Place(screen);
    within = &zoned;
  }
  if (screen.shape == ScreenShape::Landscape && rect.landscape)
    return within->Child(*rect.landscape, node.LocalScale());
  return within->Child(rect, node.LocalScale());
}

Rect MinimumHitArea(const Rect& drawn, const UiScreen& screen) {
  const float least = screen.PointsToCanvas(kMinimumHitPoints);
  Rect area = drawn;
  if (area.width < least) {
    // Half of the missing width goes to each side, keeping the centre: 60 wide with a least of 100
    // moves 20 left and becomes 100 wide.
    area.x -= (least - area.width) * 0.5f;
    area.width = least;
  }
  if (area.height < least) {
    area.y -= (least - area.height) * 0.5f;
    area.height = least;
  }
  return area;
}

}  // namespace engine
