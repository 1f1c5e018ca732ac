#pragma once
// A tiny hand-made signed-distance-field glyph atlas for the tests: a few characters drawn as round-ended
// strokes, whose distance field is exact (the distance to the nearest stroke minus its half width).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bitmap.hpp"
#include "engine/render/RenderFrame.hpp"

namespace engine::render_test {

struct StrokeAtlas {
  static constexpr int kCellWidth = 56;
  static constexpr int kCellHeight = 80;
  static constexpr float kPixelsPerEm = 64;    // atlas pixels per em: a cell is 0.875 × 1.25 em
  static constexpr float kPixelsPerUnit = 32;  // atlas pixels per 1.0 of stored value
  std::shared_ptr<Bitmap> bitmap;
  std::map<char, int> cells;  // character → cell index

  // A glyph quad for `c` with its top-left corner at (x, y), `size` target pixels per em.
  UiDraw Glyph(char c, float x, float y, float size, Color color, TextureId texture) const {
    const int cell = cells.at(c);
    UiDraw draw;
    draw.kind = UiDraw::Kind::Glyph;
    draw.texture = texture;
    draw.x = x;
    draw.y = y;
    draw.width = kCellWidth / kPixelsPerEm * size;
    draw.height = kCellHeight / kPixelsPerEm * size;
    const float atlasWidth = static_cast<float>(bitmap->width);
    draw.u0 = static_cast<float>(cell * kCellWidth) / atlasWidth;
    draw.u1 = static_cast<float>((cell + 1) * kCellWidth) / atlasWidth;
    draw.v0 = 0;
    draw.v1 = 1;
    draw.color = color;
    draw.sdfPixelsPerUnit = kPixelsPerUnit * size / kPixelsPerEm;
    return draw;
  }
  float Advance(float size) const { return (kCellWidth - 6) / kPixelsPerEm * size; }
};

namespace detail {

struct Point {
  float x, y;
};
using Stroke = std::vector<Point>;

inline float SegmentDistance(Point p, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length2 = dx * dx + dy * dy;
  float t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

inline Stroke Arc(float cx, float cy, float rx, float ry, float fromDegrees, float toDegrees, int steps) {
  Stroke stroke;
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / steps) * 3.14159265f / 180.0f;
    stroke.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return stroke;
}

// Strokes in a unit box (x right, y down), drawn into the cell's inner area.
inline std::vector<Stroke> StrokesOf(char c) {
  switch (c) {
    case '0':
      return {Arc(0.5f, 0.5f, 0.5f, 0.5f, 0, 360, 40)};
    case '1':
      return {{{0.22f, 0.2f}, {0.58f, 0.0f}, {0.58f, 1.0f}}};
    case '2': {
      Stroke s = Arc(0.5f, 0.27f, 0.44f, 0.27f, 180, 360, 16);
      s.push_back({0.05f, 1.0f});
      s.push_back({0.95f, 1.0f});
      return {s};
    }
    case 'P': {
      Stroke s{{0.1f, 1.0f}, {0.1f, 0.0f}, {0.55f, 0.0f}};
      Stroke bowl = Arc(0.55f, 0.26f, 0.36f, 0.26f, -90, 90, 14);
      s.insert(s.end(), bowl.begin(), bowl.end());
      s.push_back({0.1f, 0.52f});
      return {s};
    }
    case 'L':
      return {{{0.12f, 0.0f}, {0.12f, 1.0f}, {0.92f, 1.0f}}};
    case 'A':
      return {{{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}}, {{0.23f, 0.62f}, {0.77f, 0.62f}}};
    case 'Y':
      return {{{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}}, {{0.5f, 0.5f}, {0.5f, 1.0f}}};
    default:
      return {};
  }
}

}  // namespace detail

// Builds the atlas of `characters`: one R8 cell each, 0.5 on the stroke's edge.
inline StrokeAtlas MakeStrokeAtlas(const std::string& characters, float strokeHalfWidth = 5.0f) {
  StrokeAtlas atlas;
  atlas.bitmap = std::make_shared<Bitmap>();
  Bitmap& bitmap = *atlas.bitmap;
  bitmap.format = PixelFormat::R8;
  bitmap.width = StrokeAtlas::kCellWidth * static_cast<int>(characters.size());
  bitmap.height = StrokeAtlas::kCellHeight;
  bitmap.pixels.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
  // Inner area of a cell: 12 px margins around a 32 × 50 box (cap height 50 px, baseline at 62).
  const float left = 12, top = 12, boxWidth = 32, boxHeight = 50;
  for (std::size_t index = 0; index < characters.size(); ++index) {
    atlas.cells[characters[index]] = static_cast<int>(index);
    std::vector<detail::Stroke> strokes = detail::StrokesOf(characters[index]);
    for (auto& stroke : strokes) {
      for (auto& p : stroke) p = {left + p.x * boxWidth, top + p.y * boxHeight};
    }
    for (int y = 0; y < StrokeAtlas::kCellHeight; ++y) {
      for (int x = 0; x < StrokeAtlas::kCellWidth; ++x) {
        const detail::Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        float nearest = 1e9f;
        for (const auto& stroke : strokes) {
          for (std::size_t i = 0; i + 1 < stroke.size(); ++i) {
            nearest = std::min(nearest, detail::SegmentDistance(p, stroke[i], stroke[i + 1]));
          }
        }
        const float inside = strokeHalfWidth - nearest;
        const float stored = std::clamp(0.5f + inside / StrokeAtlas::kPixelsPerUnit, 0.0f, 1.0f);
        bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + index * StrokeAtlas::kCellWidth + x] =
            static_cast<std::uint8_t>(std::lround(stored * 255.0f));
      }
    }
  }
  return atlas;
}

}  // namespace engine::render_test
