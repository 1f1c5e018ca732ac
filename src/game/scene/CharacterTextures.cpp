/*
 * Draws small pictures from formulas instead of image files. The Make functions hand Paint a
 * function that colours one pixel, mostly by measuring a signed distance to a shape (negative
 * inside) and turning it into opacity with Coverage. The Register functions store these painters
 * under texture names, so the bitmaps are made later, when the registry calls for them.
 */
#include "game/scene/CharacterTextures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Marrowen {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Projects the point on the line and clamps the result to the segment, so points past an end
// measure to that end and a stroke gets round tips. The two ends must differ, or the division is
// by zero.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float abx = bx - ax, aby = by - ay;
  const float t = Clamp01(((px - ax) * abx + (py - ay) * aby) / (abx * abx + aby * aby));
  return std::hypot(px - ax - abx * t, py - ay - aby * t);
}

// Signed distance to a five-pointed star of outer radius `r` (inner at `r` × `inner`), pointing to +y.
float StarDistance(float px, float py, float r, float inner) {
  // These are the cosine and negative sine of 36 degrees. Mirroring across the axis and the two
  // lines they define folds the whole star onto one edge, so a single segment test serves all five
  // points.
  const float k1x = 0.809016994f, k1y = -0.587785252f;
  const float k2x = -k1x, k2y = k1y;
  px = std::fabs(px);
  float d = std::max(k1x * px + k1y * py, 0.0f);
  px -= 2 * d * k1x;
  py -= 2 * d * k1y;
  d = std::max(k2x * px + k2y * py, 0.0f);
  px -= 2 * d * k2x;
  py -= 2 * d * k2y;
  px = std::fabs(px);
  // The origin moves to the star's tip. From there the edge runs along (bax, bay) to the inner
  // corner, and h is clamped to 0..r to stay on it.
  py -= r;
  const float bax = inner * -k1y, bay = inner * k1x - 1.0f;
  const float h = std::clamp((px * bax + py * bay) / (bax * bax + bay * bay), 0.0f, r);
  const float ex = px - bax * h, ey = py - bay * h;
  // The sign tells the side of the edge: at the star's centre px is 0 and py is -r, which gives a
  // negative value, so inside is negative as Coverage expects.
  const float side = py * bax - px * bay;
  return std::hypot(ex, ey) * (side > 0 ? 1.0f : -1.0f);
}

// Coverage of a shape from its signed distance, antialiased over one pixel.
float Coverage(float distance, float pixel) { return Clamp01(0.5f - distance / pixel); }

// A picture whose colour a function gives per pixel; the function sees the pixel centre with x in -1..1
// and y from -height/width to height/width (y growing downwards), and one pixel's width in those units.
std::shared_ptr<engine::Bitmap> Paint(int width, int height,
                                      const std::function<engine::Color(float x, float y, float pixel)>& shade) {
  auto bitmap = std::make_shared<engine::Bitmap>();
  bitmap->width = width;
  bitmap->height = height;
  bitmap->format = engine::PixelFormat::RGBA8;
  bitmap->pixels.resize(static_cast<std::size_t>(width) * height * 4);
  // Both axes use the width's scale, so circles stay round in a picture that is not square. At 128
  // by 256 a pixel is 1/64 and y runs from -2 to 2.
  const float pixel = 2.0f / static_cast<float>(width);
  const float halfHeight = static_cast<float>(height) / static_cast<float>(width);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const float x = (static_cast<float>(column) + 0.5f) * pixel - 1.0f;
      const float y = (static_cast<float>(row) + 0.5f) * pixel - halfHeight;
      const engine::Color c = shade(x, y, pixel);
      std::uint8_t* out = &bitmap->pixels[(static_cast<std::size_t>(row) * width + column) * 4];
      out[0] = static_cast<std::uint8_t>(std::lround(Clamp01(c.r) * 255.0f));
      out[1] = static_cast<std::uint8_t>(std::lround(Clamp01(c.g) * 255.0f));
      out[2] = static_cast<std::uint8_t>(std::lround(Clamp01(c.b) * 255.0f));
      out[3] = static_cast<std::uint8_t>(std::lround(Clamp01(c.a) * 255.0f));
    }
  }
  return bitmap;
}

engine::Color White(float alpha) { return {1, 1, 1, alpha}; }

// Blends alpha too and does not clamp t, so callers pass a value within 0..1.
engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

std::shared_ptr<engine::Bitmap> MakeChevronsBitmap(int size) {
  return Paint(size, size, [](float x, float y, float pixel) {
    const float stroke = 0.12f;
    float d = 1e9f;
    for (float top : {-0.55f, -0.05f}) {
      // The minimum joins the strokes into one shape. Each pair of arms falls from its tip by
      // 0.42, and since y grows downwards the chevrons point up.
      d = std::min(d, SegmentDistance(x, y, 0.0f, top, -0.42f, top + 0.42f));
      d = std::min(d, SegmentDistance(x, y, 0.0f, top, 0.42f, top + 0.42f));
    }
    return White(Coverage(d - stroke, pixel));
  });
}

std::shared_ptr<engine::Bitmap> MakeFaceBitmap(int size) {
  return Paint(size, size, [](float x, float y, float pixel) {
    const float eyes = std::min(std::hypot(x + 0.36f, y + 0.18f), std::hypot(x - 0.36f, y + 0.18f)) - 0.15f;
    // The smile: the lower part of a ring.
    const float ring = std::fabs(std::hypot(x, y + 0.02f) - 0.42f) - 0.065f;
    // Cutting the ring at y 0.18 leaves square ends. The two caps round them off: their centres
    // lie on the ring's middle line, as hypot(0.36, 0.22) is about 0.42.
    const float lower = y > 0.18f ? ring : 1e9f;
    const float capL = std::hypot(x + 0.36f, y - 0.2f) - 0.065f;
    const float capR = std::hypot(x - 0.36f, y - 0.2f) - 0.065f;
    const float smile = std::min({lower, y > 0.12f ? capL : 1e9f, y > 0.12f ? capR : 1e9f});
    return White(Coverage(std::min(eyes, smile), pixel));
  });
}

std::shared_ptr<engine::Bitmap> MakeBackdropBitmap(int width, int height, engine::Color top, engine::Color bottom,
                                                   engine::Color glow) {
  const float halfHeight = static_cast<float>(height) / static_cast<float>(width);
  return Paint(width, height, [=](float x, float y, float) {
    const float down = Clamp01((y + halfHeight) / (2 * halfHeight));
    engine::Color c = Mix(top, bottom, down);
    // The soft light: a wide round glow a little above the middle.
    const float r = std::hypot(x, (y + 0.1f * halfHeight) * 0.9f);
    // The glow's alpha is its strength, not a transparency: at 0.85 the centre takes 85 percent of
    // the glow colour, and at r = 1 about 9 percent.
    const float light = std::exp(-r * r * 2.2f) * glow.a;
    c = Mix(c, {glow.r, glow.g, glow.b, 1}, light);
    c.a = 1;
    return c;
  });
}

std::shared_ptr<engine::Bitmap> MakeCoinIconBitmap(int size, engine::Color face, engine::Color rim) {
  return Paint(size, size, [=](float x, float y, float pixel) {
    const float r = std::hypot(x, y);
    // The rim, the face a little lighter towards the upper left, and a star pressed into it.
    engine::Color c = Mix(rim, face, Coverage(r - 0.74f, pixel));
    // The highlight is 0.22 at the centre, 0.47 at (-0.5, -0.5), and clamps to none at (0.5, 0.5).
    if (r < 0.74f) c = Mix(c, White(1), Clamp01(0.22f - 0.25f * (x + y)));
    // StarDistance points to +y while the picture's y grows downwards, so y is negated to stand
    // the star upright.
    c = Mix(c, rim, 0.85f * Coverage(StarDistance(x, -y + 0.03f, 0.42f, 0.46f), pixel));
    // Set last, because the blends above also mix alpha; only the outer edge at 0.94 decides the
    // coin's outline.
    c.a = Coverage(r - 0.94f, pixel);
    return c;
  });
}

std::shared_ptr<engine::Bitmap> MakeCloseIconBitmap(int size) {
  return Paint(size, size, [](float x, float y, float pixel) {
    const float d =
        std::min(SegmentDistance(x, y, -0.5f, -0.5f, 0.5f, 0.5f), SegmentDistance(x, y, -0.5f, 0.5f, 0.5f, -0.5f));
    return White(Coverage(d - 0.12f, pixel));
  });
}

void RegisterSkinTextures(engine::TextureRegistry& textures) {
  if (textures.Find(kChevronsTexture) != engine::kNoTexture) return;  // once per run
  // Painted when first drawn (never on the headless platform).
  textures.SetPainted(kChevronsTexture, [] { return MakeChevronsBitmap(128); });
  textures.SetPainted(kFaceTexture, [] { return MakeFaceBitmap(128); });
}

void RegisterPanelTextures(engine::TextureRegistry& textures, engine::Color backdropTop, engine::Color backdropBottom,
                           engine::Color glow, engine::Color coinFace, engine::Color coinRim) {
  // One name stands for all three, which are registered together. The first call's colours
  // therefore stay for the run, and a later call with others changes nothing.
  if (textures.Find(kBackdropTexture) != engine::kNoTexture) return;  // once per run
  // The colours are captured by value because the painter can run after this function has
  // returned.
  textures.SetPainted(kBackdropTexture,
                      [=] { return MakeBackdropBitmap(128, 256, backdropTop, backdropBottom, glow); });
  textures.SetPainted(kCoinIconTexture, [=] { return MakeCoinIconBitmap(96, coinFace, coinRim); });
  textures.SetPainted(kCloseIconTexture, [] { return MakeCloseIconBitmap(64); });
}

}  // namespace Marrowen
