#include "game/look/BoardTextures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Marrowen {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Signed distance to a rounded box centred at the origin (negative inside).
float RoundedBoxDistance(float x, float y, float halfSize, float radius) {
  const float qx = std::fabs(x) - halfSize + radius;
  const float qy = std::fabs(y) - halfSize + radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Distance from p to the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float abx = bx - ax, aby = by - ay;
  const float t = Clamp01(((px - ax) * abx + (py - ay) * aby) / (abx * abx + aby * aby));
  return std::hypot(px - ax - abx * t, py - ay - aby * t);
}

// A white picture whose alpha (and grey, for shading) a function gives per pixel; the function sees the
// pixel centre in -1..1 with y growing downwards, and one pixel's width in those units.
std::shared_ptr<engine::Bitmap> Paint(
    int size, const std::function<void(float x, float y, float pixel, float& grey, float& alpha)>& shade) {
  auto bitmap = std::make_shared<engine::Bitmap>();
  bitmap->width = bitmap->height = size;
  bitmap->format = engine::PixelFormat::RGBA8;
  bitmap->pixels.resize(static_cast<std::size_t>(size) * size * 4);
  const float pixel = 2.0f / static_cast<float>(size);
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      const float x = (static_cast<float>(column) + 0.5f) * pixel - 1.0f;
      const float y = (static_cast<float>(row) + 0.5f) * pixel - 1.0f;
      float grey = 1.0f;
      float alpha = 0.0f;
      shade(x, y, pixel, grey, alpha);
      std::uint8_t* out = &bitmap->pixels[(static_cast<std::size_t>(row) * size + column) * 4];
      const auto g = static_cast<std::uint8_t>(std::lround(Clamp01(grey) * 255.0f));
      out[0] = out[1] = out[2] = g;
      out[3] = static_cast<std::uint8_t>(std::lround(Clamp01(alpha) * 255.0f));
    }
  }
  return bitmap;
}

// Coverage of a shape from its signed distance, antialiased over one pixel.
float Coverage(float distance, float pixel) { return Clamp01(0.5f - distance / pixel); }

}  // namespace

std::shared_ptr<engine::Bitmap> MakeArrowBitmap(int size) {
  return Paint(size, [](float x, float y, float pixel, float&, float& alpha) {
    // A short shaft and a chevron head with round caps, pointing up (towards y = -1).
    const float stroke = 0.13f;
    const float shaft = SegmentDistance(x, y, 0.0f, -0.42f, 0.0f, 0.45f);
    const float left = SegmentDistance(x, y, 0.0f, -0.48f, -0.38f, -0.08f);
    const float right = SegmentDistance(x, y, 0.0f, -0.48f, 0.38f, -0.08f);
    alpha = Coverage(std::min({shaft, left, right}) - stroke, pixel);
  });
}

std::shared_ptr<engine::Bitmap> MakeSlotOutlineBitmap(int size) {
  return Paint(size, [](float x, float y, float pixel, float&, float& alpha) {
    const float box = RoundedBoxDistance(x, y, 0.9f, 0.28f);
    alpha = Coverage(std::fabs(box) - 0.045f, pixel);
  });
}

std::shared_ptr<engine::Bitmap> MakeCellBitmap(int size) {
  return Paint(size, [](float x, float y, float pixel, float& grey, float& alpha) {
    const float box = RoundedBoxDistance(x, y, 0.94f, 0.26f);
    alpha = Coverage(box, pixel);
    // Inner shadow: darker just inside the top and left edges, lighter towards the bottom right.
    const float depth = -box;  // 0 on the edge, growing inwards
    const float rim = std::exp(-depth * 9.0f);
    const float fromTopLeft = Clamp01(0.5f - 0.35f * (x + y));
    grey = 1.0f - 0.16f * rim * (0.4f + fromTopLeft) + 0.03f * (y + 1.0f) * 0.5f;
  });
}

std::shared_ptr<engine::Bitmap> MakeSoftDotBitmap(int size) {
  return Paint(size, [](float x, float y, float, float&, float& alpha) {
    const float r = std::hypot(x, y);
    alpha = Clamp01((1.0f - r) * 2.5f);
  });
}

std::shared_ptr<engine::Bitmap> MakeMarkRingBitmap(int size, float fillAlpha) {
  return Paint(size, [fillAlpha](float x, float y, float pixel, float&, float& alpha) {
    const float box = RoundedBoxDistance(x, y, 0.88f, 0.32f);
    const float ring = Coverage(std::fabs(box + 0.1f) - 0.1f, pixel);
    const float fill = Coverage(box, pixel) * fillAlpha;
    alpha = std::max(ring, fill);
  });
}

void RegisterBoardTextures(engine::TextureRegistry& textures) {
  if (textures.Find(kArrowTexture) != engine::kNoTexture) return;  // once per run
  textures.Set(kArrowTexture, MakeArrowBitmap(128));
  textures.Set(kSlotOutlineTexture, MakeSlotOutlineBitmap(128));
  textures.Set(kCellTexture, MakeCellBitmap(128));
  textures.Set(kSoftDotTexture, MakeSoftDotBitmap(64));
  textures.Set(kMarkRingTexture, MakeMarkRingBitmap(128));
  textures.Set(kHaloTexture, MakeMarkRingBitmap(128, 0.0f));
}

}  // namespace Marrowen
