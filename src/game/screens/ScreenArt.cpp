#include "game/screens/ScreenArt.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Color.hpp"

namespace Marrowen::ScreenArt {

namespace {

constexpr float kPi = 3.14159265358979f;

struct P {
  float x, y;
};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// --- signed distances (negative inside), in picture units of -1..1 with y growing downwards

float Circle(P p, float cx, float cy, float r) { return Length(p.x - cx, p.y - cy) - r; }

// The half sizes include the rounding: the box is shrunk by `radius` and grown again by it, so
// `radius` must not exceed either half. Outside, the first term is the distance to the nearest
// side or corner; inside, the second is the negative depth to the nearest side. The centre of a
// box with halves 0.5 and 0.3 and no rounding gives -0.3.
float Box(P p, float cx, float cy, float halfWidth, float halfHeight, float radius = 0) {
  const float qx = std::fabs(p.x - cx) - halfWidth + radius;
  const float qy = std::fabs(p.y - cy) - halfHeight + radius;
  return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Finds the nearest point on the line from a to b; clamping t to 0..1 holds it between the ends
// and makes them round. The two points must differ, since the squared length divides.
float Segment(P p, P a, P b, float halfWidth) {
  const float abx = b.x - a.x, aby = b.y - a.y;
  const float t = Clamp01(((p.x - a.x) * abx + (p.y - a.y) * aby) / (abx * abx + aby * aby));
  return Length(p.x - a.x - abx * t, p.y - a.y - aby * t) - halfWidth;
}

// The corners are read where they lie: a shape is asked for its distance at every pixel of its picture.
float Polygon(P p, std::span<const P> v) {
  float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
  float sign = 1;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    const float wx = p.x - v[i].x, wy = p.y - v[i].y;
    const float t = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
    const float bx = wx - ex * t, by = wy - ey * t;
    d = std::min(d, bx * bx + by * by);
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = ex * wy> ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

// A ring of radius r, from angle a0 to a1 (degrees, 0 along +x, growing clockwise on screen), round ends.
float Arc(P p, float cx, float cy, float r, float halfWidth, float a0, float a1) {
  // atan2 yields -180..180, while callers pass ranges up to 450. inRange therefore shifts the
  // angle by whole turns into the 360 degrees from a0 before comparing: for 90 to 270, an angle of
  // -170 becomes 190 and is inside.
  const float angle = std::atan2(p.y - cy, p.x - cx) * 180.0f / kPi;
  auto inRange = [&](float a) {
    float from = a0, to = a1;
    while (a < from) a += 360.0f;
    while (a >= from + 360.0f) a -= 360.0f;
    return a <= to;
  };
  if (inRange(angle)) return std::fabs(Length(p.x - cx, p.y - cy) - r) - halfWidth;
  // Beyond the range the nearest part of the ring is one of its two end points.
  const float r0 = a0 * kPi / 180.0f, r1 = a1 * kPi / 180.0f;
  const float d0 = Length(p.x - cx - r * std::cos(r0), p.y - cy - r * std::sin(r0));
  const float d1 = Length(p.x - cx - r * std::cos(r1), p.y - cy - r * std::sin(r1));
  return std::min(d0, d1) - halfWidth;
}

float Polygon(P p, std::initializer_list<P> v) { return Polygon(p, std::span<const P>(v.begin(), v.size())); }

// The minimum is negative as soon as one part is, so the parts merge.
float Union(std::initializer_list<float> parts) { return std::min(parts); }
// Negating the hole's distance swaps its inside and outside; the maximum then keeps what is in the
// shape and not in the hole.
float Cut(float shape, float hole) { return std::max(shape, -hole); }

// Corners alternate between the two radii, starting at the top, which is -90 degrees as y grows
// downwards. With five points the step is 36 degrees: outer at -90, inner at -54, outer at -18.
std::vector<P> Star(float cx, float cy, float outer, float inner, int points = 5) {
  std::vector<P> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return v;
}

// --- painting

struct Rgba {
  // An untouched pixel is clear white. Colours are stored straight, not multiplied by alpha.
  float r = 1, g = 1, b = 1, a = 0;
};

class Painter {
 public:
  Painter(int size, Asking asking) : size_(size), asking_(asking), pixels_(static_cast<std::size_t>(size) * size) {}

  // Lays `colour` over the picture where the distance function is negative, antialiased over a pixel.
  void Fill(const std::function<float(P)>& shape, engine::Color colour) {
    Shade(shape, [colour](P) { return colour; });
  }
  // The same with a colour per point (gradients, shading). Every shape's distance grows by at most the
  // distance moved (the shapes are true distances, or unions and cuts of them), so a square of pixels whose
  // middle lies further from the shape's edge than the square's half-diagonal and a pixel is all on one side:
  // outside, none of its pixels is covered and it is left out; inside, every one is covered whole and takes
  // the colour without the shape being asked again. Squares across the edge are split down to a few pixels,
  // which are each asked: the shape is asked near its edges only.
  void Shade(const std::function<float(P)>& shape, const std::function<engine::Color(P)>& colourAt) {
    const float pixel = 2.0f / static_cast<float>(size_);
    if (asking_ == Asking::EveryPixel) {
      for (int row = 0; row < size_; ++row) {
        for (int column = 0; column < size_; ++column) ShadePixel(shape, colourAt, row, column, pixel);
      }
      return;
    }
    for (int top = 0; top < size_; top += kBlock) {
      for (int left = 0; left < size_; left += kBlock) ShadeSquare(shape, colourAt, top, left, kBlock, pixel);
    }
  }

  // The picture as bytes. `white`: it was painted in the clear pixels' own white only, so its edges have no
  // colour to spread and every pixel is white (to within a rounding of the blend), but for its coverage.
  std::shared_ptr<engine::Bitmap> Done(bool white = false) {
    if (!white) BleedColour();
    auto bitmap = std::make_shared<engine::Bitmap>();
    bitmap->width = bitmap->height = size_;
    bitmap->format = engine::PixelFormat::RGBA8;
    bitmap->pixels.resize(pixels_.size() * 4);
    // Rounded half away from zero, as std::lround does: a float plus a half is exact in a double.
    auto byte = [](float v) { return static_cast<std::uint8_t>(static_cast<double>(Clamp01(v) * 255) + 0.5); };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
      const Rgba& p = pixels_[i];
      std::uint8_t* out = &bitmap->pixels[i * 4];
      if (white) {
        out[0] = out[1] = out[2] = 255;
      } else {
        out[0] = byte(p.r);
        out[1] = byte(p.g);
        out[2] = byte(p.b);
      }
      out[3] = byte(p.a);
    }
    return bitmap;
  }

 private:
  static constexpr int kBlock = 32;  // the squares first asked about
  static constexpr int kLeaf = 4;    // squares this small across an edge are asked pixel by pixel

  void ShadeSquare(const std::function<float(P)>& shape, const std::function<engine::Color(P)>& colourAt, int top,
                   int left, int extent, float pixel) {
    if (top >= size_ || left >= size_) return;
    const int bottom = std::min(top + extent, size_), right = std::min(left + extent, size_);
    const P middle{static_cast<float>(left + right) * 0.5f * pixel - 1.0f,
                   static_cast<float>(top + bottom) * 0.5f * pixel - 1.0f};
    // A pixel is untouched from half a pixel outside the edge and covered whole from half a pixel inside; a
    // pixel more leaves room for rounding.
    const float reach = static_cast<float>(std::max(bottom - top, right - left)) * 0.5f * pixel * 1.4143f + pixel;
    const float distance = shape(middle);
    if (distance > reach) return;
    if (distance < -reach) {
      for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) Blend(colourAt, row, column, pixel, 1.0f);
      }
      return;
    }
    if (extent > kLeaf) {
      const int half = extent / 2;
      ShadeSquare(shape, colourAt, top, left, half, pixel);
      ShadeSquare(shape, colourAt, top, left + half, half, pixel);
      ShadeSquare(shape, colourAt, top + half, left, half, pixel);
      ShadeSquare(shape, colourAt, top + half, left + half, half, pixel);
      return;
    }
    for (int row = top; row < bottom; ++row) {
      for (int column = left; column < right; ++column) ShadePixel(shape, colourAt, row, column, pixel);
    }
  }

  void ShadePixel(const std::function<float(P)>& shape, const std::function<engine::Color(P)>& colourAt, int row,
                  int column, float pixel) {
    const float coverage = Clamp01(0.5f - shape(PixelMiddle(row, column, pixel)) / pixel);
    if (coverage > 0) Blend(colourAt, row, column, pixel, coverage);
  }

  static P PixelMiddle(int row, int column, float pixel) {
    return {(static_cast<float>(column) + 0.5f) * pixel - 1.0f, (static_cast<float>(row) + 0.5f) * pixel - 1.0f};
  }

  // Lays the colour at the pixel's middle over it, `coverage` of it.
  void Blend(const std::function<engine::Color(P)>& colourAt, int row, int column, float pixel, float coverage) {
    const engine::Color c = colourAt(PixelMiddle(row, column, pixel));
    Rgba& dst = pixels_[static_cast<std::size_t>(row) * size_ + column];
    const float srcA = c.a * coverage;
    const float outA = srcA + dst.a * (1 - srcA);
    if (outA <= 0) return;
    dst.r = (c.r * srcA + dst.r * dst.a * (1 - srcA)) / outA;
    dst.g = (c.g * srcA + dst.g * dst.a * (1 - srcA)) / outA;
    dst.b = (c.b * srcA + dst.b * dst.a * (1 - srcA)) / outA;
    dst.a = outA;
  }

  // Clear pixels take the colour of their painted neighbours, a few pixels out, so filtering at an edge blends
  // towards the edge's own colour and not towards white. Each pass takes the colours known before it (a pixel
  // remembers the pass that gave it one, 0 for a painted pixel) and looks only at the clear neighbours of the
  // pixels the pass before coloured.
  void BleedColour() {
    constexpr std::uint8_t kPasses = 4;
    constexpr std::uint8_t kUnknown = kPasses + 1;
    std::vector<std::uint8_t> knownSince(pixels_.size());
    std::vector<std::size_t> coloured;  // by the pass before
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
      knownSince[i] = pixels_[i].a > 0 ? 0 : kUnknown;
      if (pixels_[i].a > 0) coloured.push_back(i);
    }
    std::vector<std::uint8_t> asked(pixels_.size());  // the pass that last took the pixel up
    std::vector<std::size_t> next;
    for (std::uint8_t pass = 1; pass <= kPasses; ++pass) {
      next.clear();
      for (const std::size_t from : coloured) {
        ForNeighbours(from, [&](std::size_t at) {
          if (knownSince[at] != kUnknown || asked[at] == pass) return;
          asked[at] = pass;
          next.push_back(at);
        });
      }
      // Each takes the pixels known before this pass: the order they are coloured in does not matter.
      std::vector<std::size_t> done;
      for (const std::size_t at : next) {
        float r = 0, g = 0, b = 0, n = 0;
        ForNeighbours(at, [&](std::size_t near) {
          if (knownSince[near] >= pass) return;
          r += pixels_[near].r, g += pixels_[near].g, b += pixels_[near].b, n += 1;
        });
        if (n == 0) continue;
        pixels_[at].r = r / n, pixels_[at].g = g / n, pixels_[at].b = b / n;
        done.push_back(at);
      }
      for (const std::size_t at : done) knownSince[at] = pass;
      coloured = std::move(done);
    }
  }

  // The pixels around `at` and itself, in rows from the top.
  template <typename Visit>
  void ForNeighbours(std::size_t at, Visit visit) const {
    const int row = static_cast<int>(at / static_cast<std::size_t>(size_));
    const int column = static_cast<int>(at % static_cast<std::size_t>(size_));
    for (int y = std::max(row - 1, 0); y <= std::min(row + 1, size_ - 1); ++y) {
      for (int x = std::max(column - 1, 0); x <= std::min(column + 1, size_ - 1); ++x) {
        visit(static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x));
      }
    }
  }

  int size_;
  Asking asking_;
  std::vector<Rgba> pixels_;
};

// Splits 0xRRGGBB into its bytes: 0xF5C518 gives 245, 197 and 24, or about 0.96, 0.77 and 0.09.
engine::Color Hex(unsigned rgb, float alpha = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

const engine::Color kWhite{1, 1, 1, 1};

// A white picture of one shape.
std::shared_ptr<engine::Bitmap> Icon(Painter painter, const std::function<float(P)>& shape) {
  painter.Fill(shape, kWhite);
  return painter.Done(/*white=*/true);
}

float TrophyShape(P p) {
  // The circle reaches from y = -0.7 to 0.3. The two limits trim it to -0.68, level with the box's
  // top, and to 0.22, just past the stem's upper end at 0.2, so cup and stem join.
  const float bowl = std::max(Union({Box(p, 0, -0.42f, 0.5f, 0.26f, 0.06f), Circle(p, 0, -0.2f, 0.5f)}), -p.y - 0.68f);
  const float cup = std::max(bowl, p.y - 0.22f);
  const float handles =
      std::min(Arc(p, -0.5f, -0.38f, 0.22f, 0.07f, 90, 270), Arc(p, 0.5f, -0.38f, 0.22f, 0.07f, -90, 90));
  const float stem = Box(p, 0, 0.36f, 0.09f, 0.16f);
  const float base = Box(p, 0, 0.64f, 0.36f, 0.1f, 0.06f);
  return Union({cup, handles, stem, base});
}

// Eight teeth at steps of 45 degrees. Turning the point back by the tooth's angle lets a single
// box on the x axis serve for all of them. It spans 0.48 to 0.88 and so overlaps the disc of
// radius 0.62 without a gap.
float GearShape(P p) {
  float teeth = 1e9f;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4;
    const float c = std::cos(a), s = std::sin(a);
    const P q{p.x * c + p.y * s, -p.x * s + p.y * c};  // into the tooth's frame
    teeth = std::min(teeth, Box(q, 0.68f, 0, 0.2f, 0.15f, 0.05f));
  }
  return Cut(Union({Circle(p, 0, 0, 0.62f), teeth}), Circle(p, 0, 0, 0.26f));
}

float SpeakerBody(P p) {
  // Subtracting a constant from a distance grows the outline by that much and rounds its corners,
  // here by 0.04.
  return Polygon(
             p, {{-0.72f, -0.22f}, {-0.38f, -0.22f}, {0.02f, -0.6f}, {0.02f, 0.6f}, {-0.38f, 0.22f}, {-0.72f, 0.22f}}) -
         0.04f;
}

float SpeakerOnShape(P p) {
  return Union({SpeakerBody(p), Arc(p, 0.02f, 0, 0.36f, 0.07f, -45, 45), Arc(p, 0.02f, 0, 0.64f, 0.07f, -48, 48)});
}

// Uses the same body as SpeakerOnShape, so the speaker keeps its place when one icon replaces the
// other.
float SpeakerOffShape(P p) {
  return Union({SpeakerBody(p), Segment(p, {0.3f, -0.28f}, {0.82f, 0.24f}, 0.075f),
                Segment(p, {0.3f, 0.24f}, {0.82f, -0.28f}, 0.075f)});
}

float NoteShape(P p) {
  const float heads = std::min(Circle(p, -0.4f, 0.48f, 0.22f), Circle(p, 0.42f, 0.34f, 0.22f));
  const float stems =
      std::min(Segment(p, {-0.2f, 0.46f}, {-0.2f, -0.52f}, 0.065f), Segment(p, {0.62f, 0.32f}, {0.62f, -0.7f}, 0.065f));
  // The beam ends flush with the outer sides of the stems: -0.2 - 0.065 = -0.265 and 0.62 + 0.065
  // = 0.685.
  const float beam = Polygon(p, {{-0.265f, -0.42f}, {0.685f, -0.62f}, {0.685f, -0.86f}, {-0.265f, -0.66f}});
  return Union({heads, stems, beam});
}

float NoteOffShape(P p) {
  const float slash = Segment(p, {-0.78f, -0.78f}, {0.78f, 0.78f}, 0.07f);
  // The same line with a half width of 0.17 is cut out before the slash of 0.07 is added, leaving
  // a clear strip of 0.1 on either side. Without it the slash would melt into the note, as both
  // have one colour.
  const float gap = Segment(p, {-0.78f, -0.78f}, {0.78f, 0.78f}, 0.17f);
  return std::min(Cut(NoteShape(p), gap), slash);
}

float CharacterShape(P p) {
  const float body = Box(p, 0, 0.06f, 0.74f, 0.7f, 0.3f);
  const float eyes = std::min(Circle(p, -0.28f, -0.06f, 0.12f), Circle(p, 0.28f, -0.06f, 0.12f));
  // The range from 35 to 145 degrees is the lower part of the ring, with 90 pointing straight
  // down.
  const float smile = Arc(p, 0, 0.12f, 0.26f, 0.06f, 35, 145);
  return Cut(Cut(body, eyes), smile);
}

float BagShape(P p) {
  const float body = Box(p, 0, 0.22f, 0.66f, 0.54f, 0.16f);
  // The upper half of a ring; its ends lie at y = -0.32, the top edge of the body, so the two
  // join.
  const float handle = Arc(p, 0, -0.32f, 0.3f, 0.08f, 180, 360);
  const float holes = std::min(Circle(p, -0.3f, -0.12f, 0.07f), Circle(p, 0.3f, -0.12f, 0.07f));
  return Cut(Union({body, handle}), holes);
}

float GiftIconShape(P p) {
  const float lid = Box(p, 0, -0.26f, 0.78f, 0.17f, 0.07f);
  const float body = Box(p, 0, 0.36f, 0.64f, 0.38f, 0.08f);
  // Two strips cut from lid and body leave a ribbon between them. They reach up to y = -0.7, into
  // the bow, so the bow is joined only after the cut.
  const float gaps = std::min(Box(p, -0.14f, 0.1f, 0.035f, 0.8f), Box(p, 0.14f, 0.1f, 0.035f, 0.8f));
  // Ends above 360 are fine for Arc: 90 to 400 is a loop of 310 degrees.
  const float bow =
      std::min(Arc(p, -0.24f, -0.6f, 0.18f, 0.07f, 90, 400), Arc(p, 0.24f, -0.6f, 0.18f, 0.07f, 140, 450));
  return Union({Cut(Union({lid, body}), gaps), bow});
}

float ShareShape(P p) {
  const P a{0.5f, -0.56f}, b{-0.5f, 0}, c{0.5f, 0.56f};
  return Union({Circle(p, a.x, a.y, 0.22f), Circle(p, b.x, b.y, 0.22f), Circle(p, c.x, c.y, 0.22f),
                Segment(p, a, b, 0.07f), Segment(p, b, c, 0.07f)});
}

float PlayShape(P p) { return Polygon(p, {{-0.38f, -0.58f}, {0.64f, 0}, {-0.38f, 0.58f}}) - 0.1f; }

float RestartShape(P p) {
  // Three quarters and more of a ring, open at the upper right, with the arrow head at its top end pointing
  // on clockwise.
  constexpr float kRadius = 0.56f;
  // From -20 clockwise to 270 are 290 degrees, which leaves 70 open.
  const float arc = Arc(p, 0, 0.06f, kRadius, 0.11f, -20, 270);
  // The y of the ring's highest point, 0.06 - 0.56 = -0.5, where the arc ends at 270 degrees.
  const float top = 0.06f - kRadius;
  const float head = Polygon(p, {{-0.1f, top - 0.3f}, {0.34f, top}, {-0.1f, top + 0.3f}}) - 0.03f;
  return std::min(arc, head);
}

float CloseShape(P p) {
  return std::min(Segment(p, {-0.5f, -0.5f}, {0.5f, 0.5f}, 0.12f), Segment(p, {-0.5f, 0.5f}, {0.5f, -0.5f}, 0.12f));
}

float GlobeShape(P p) {
  // The absolute value turns a disc's distance into the distance to its outline, so this is a ring
  // 0.14 thick.
  const float outline = std::fabs(Circle(p, 0, 0, 0.74f)) - 0.07f;
  // The ellipse is measured as a unit circle and scaled back by its short half axis. That is exact
  // at the sides, but too small at the poles, where the half width grows from 0.06 to about 0.06 *
  // 0.74 / 0.42 = 0.106. The disc in the union below keeps the thicker ends within the globe.
  const float meridian = std::fabs(Length(p.x / 0.42f, p.y / 0.74f) - 1.0f) * 0.42f - 0.06f;
  const float middle = std::max(std::fabs(p.x) - 0.06f, Circle(p, 0, 0, 0.74f));
  const float equator = std::max(std::fabs(p.y) - 0.06f, Circle(p, 0, 0, 0.74f));
  const float upper = std::max(std::fabs(p.y + 0.38f) - 0.05f, Circle(p, 0, 0, 0.72f));
  const float lower = std::max(std::fabs(p.y - 0.38f) - 0.05f, Circle(p, 0, 0, 0.72f));
  return Union({outline, std::max(meridian, Circle(p, 0, 0, 0.74f)), middle, equator, upper, lower});
}

float HeartShape(P p) {
  const float lobes = std::min(Circle(p, -0.34f, -0.22f, 0.4f), Circle(p, 0.34f, -0.22f, 0.4f));
  // The upper corners lie about 0.4 from the lobes' centres, which is the lobes' radius, so the
  // straight sides start close to the circles' outline.
  const float point = Polygon(p, {{-0.72f, -0.08f}, {0.72f, -0.08f}, {0, 0.74f}}) - 0.02f;
  return std::min(lobes, point);
}

// An arrow pointing up, turned by quarter turns (0 up, 1 right, 2 down, 3 left).
float ArrowShape(P p, int quarterTurns) {
  // After one turn the point (1, 0) is looked up at (0, -1), on the tip's side of the upward
  // arrow, so the tip appears on the right.
  for (int i = 0; i < quarterTurns; ++i) p = {p.y, -p.x};  // the point turned back, the shape turned on
  const float shaft = Segment(p, {0, -0.45f}, {0, 0.55f}, 0.13f);
  const float left = Segment(p, {0, -0.55f}, {-0.42f, -0.12f}, 0.13f);
  const float right = Segment(p, {0, -0.55f}, {0.42f, -0.12f}, 0.13f);
  return Union({shaft, left, right});
}

// A gold coin: rim, face, an inner ring, an embossed star and a shine.
void PaintCoin(Painter& painter, float cx, float cy, float r) {
  const engine::Color rim = Hex(0xC99A06), face = Hex(0xF5C518), deep = Hex(0xE0AC0C), shine = Hex(0xFFF1B0);
  painter.Fill([=](P p) { return Circle(p, cx, cy, r); }, rim);
  // The face is smaller than the rim and moved up by 0.03 r, so the rim shows 0.11 r at the top
  // and 0.17 r at the bottom, like a thickness seen from above.
  painter.Shade([=](P p) { return Circle(p, cx, cy - r * 0.03f, r * 0.86f); },
                [=](P p) {
                  // Lighter towards the top left.
                  const float t = Clamp01(0.5f + ((p.x - cx) + (p.y - cy)) / (r * 3.2f));
                  // t runs from about 0.12 to 0.88 across the face, so neither colour is reached
                  // in full.
                  return engine::Color{face.r + (deep.r - face.r) * t, face.g + (deep.g - face.g) * t,
                                       face.b + (deep.b - face.b) * t, 1};
                });
  painter.Fill([=](P p) { return std::fabs(Circle(p, cx, cy - r * 0.03f, r * 0.66f)) - r * 0.045f; }, deep);
  const std::vector<P> star = Star(cx, cy - r * 0.01f, r * 0.4f, r * 0.18f);
  // Taking the star by reference avoids copying its corners; Fill has finished before the star
  // goes out of scope.
  painter.Fill([&star, r](P p) { return Polygon(p, star) - r * 0.03f; }, deep);
  // 195 to 245 degrees lies at the upper left, on the lighter side of the face.
  painter.Fill([=](P p) { return Arc(p, cx, cy - r * 0.03f, r * 0.76f, r * 0.05f, 195, 245); },
               {shine.r, shine.g, shine.b, 0.85f});
}

std::shared_ptr<engine::Bitmap> CoinPicture(Painter painter) {
  PaintCoin(painter, 0, 0, 0.94f);
  return painter.Done();
}

std::shared_ptr<engine::Bitmap> CoinPilePicture(Painter painter) {
  PaintCoin(painter, -0.42f, 0.32f, 0.54f);
  PaintCoin(painter, 0.42f, 0.32f, 0.54f);
  PaintCoin(painter, 0, -0.3f, 0.6f);
  return painter.Done();
}

// A red gift box with a gold ribbon and bow.
std::shared_ptr<engine::Bitmap> GiftPicture(Painter painter) {
  const engine::Color box = Hex(0xE5484D), boxDark = Hex(0xC7363B), lid = Hex(0xF0605F), gold = Hex(0xF5C518),
                      goldDark = Hex(0xD9A90C);
  // The bow's loops behind the lid.
  painter.Fill([](P p) { return Polygon(p, {{0, -0.5f}, {-0.62f, -0.86f}, {-0.5f, -0.44f}}) - 0.1f; }, goldDark);
  painter.Fill([](P p) { return Polygon(p, {{0, -0.5f}, {0.62f, -0.86f}, {0.5f, -0.44f}}) - 0.1f; }, goldDark);
  painter.Fill([](P p) { return Cut(Circle(p, -0.3f, -0.66f, 0.24f), Circle(p, -0.3f, -0.64f, 0.1f)); }, gold);
  painter.Fill([](P p) { return Cut(Circle(p, 0.3f, -0.66f, 0.24f), Circle(p, 0.3f, -0.64f, 0.1f)); }, gold);
  // The box, darker towards the bottom, then the lid over it.
  painter.Shade([](P p) { return Box(p, 0, 0.3f, 0.74f, 0.56f, 0.1f); },
                [=](P p) {
                  const float t = Clamp01((p.y + 0.1f) / 1.0f);
                  return engine::Color{box.r + (boxDark.r - box.r) * t, box.g + (boxDark.g - box.g) * t,
                                       box.b + (boxDark.b - box.b) * t, 1};
                });
  painter.Fill([](P p) { return Box(p, 0, -0.08f, 0.74f, 0.06f); }, {0.55f, 0.12f, 0.14f, 0.35f});  // the lid's shadow
  painter.Fill([](P p) { return Box(p, 0, -0.3f, 0.88f, 0.2f, 0.08f); }, lid);
  painter.Fill([](P p) { return Box(p, 0, -0.38f, 0.84f, 0.06f, 0.05f); }, {1, 1, 1, 0.18f});  // a shine
  // The ribbon down the middle, and the knot.
  painter.Fill([](P p) { return Box(p, 0, 0.3f, 0.15f, 0.56f); }, gold);
  painter.Fill([](P p) { return Box(p, 0, -0.3f, 0.17f, 0.2f); }, goldDark);
  painter.Fill([](P p) { return Box(p, 0, -0.3f, 0.15f, 0.2f); }, gold);
  painter.Fill([](P p) { return Circle(p, 0, -0.52f, 0.14f); }, goldDark);
  return painter.Done();
}

// Soft rays from the centre, fading outwards, over a glow.
std::shared_ptr<engine::Bitmap> SunburstPicture(Painter painter) {
  constexpr int kRays = 12;
  painter.Shade([](P p) { return Circle(p, 0, 0, 0.99f); },
                [](P p) {
                  const float r = Length(p.x, p.y);
                  const float ray = 0.5f + 0.5f * std::cos(std::atan2(p.y, p.x) * kRays);  // 1 on a ray's middle
                  const float edge = Clamp01((ray - 0.35f) / 0.4f);
                  const float fade = Clamp01(1.0f - r);
                  const float glow = 0.5f * Clamp01(1.0f - r / 0.55f);
                  return engine::Color{1, 1, 1, Clamp01(edge * edge * (3 - 2 * edge) * fade * 1.1f + glow * glow)};
                });
  return painter.Done(/*white=*/true);
}

struct Entry {
  const char* name;
  int size;
};

// A name listed here needs a branch in Make, or Register would hand a null bitmap to the registry.
const Entry kPictures[] = {
    {kTrophy, 128},    {kGear, 128},       {kSoundOn, 128},  {kSoundOff, 128}, {kMusicOn, 128},  {kMusicOff, 128},
    {kCharacter, 128}, {kBag, 128},        {kGiftIcon, 128}, {kShare, 128},    {kPlay, 128},     {kRestart, 128},
    {kClose, 128},     {kStar, 128},       {kGlobe, 128},    {kHeart, 128},    {kArrowUp, 128},  {kArrowDown, 128},
    {kArrowLeft, 128}, {kArrowRight, 128}, {kCoin, 128},     {kGift, 256},     {kCoinPile, 256}, {kSunburst, 512}};

}  // namespace

std::shared_ptr<engine::Bitmap> Make(const char* name, int size, Asking asking) {
  const std::string_view n = name;
  Painter painter(size, asking);
  if (n == kTrophy) return Icon(std::move(painter), TrophyShape);
  if (n == kGear) return Icon(std::move(painter), GearShape);
  if (n == kSoundOn) return Icon(std::move(painter), SpeakerOnShape);
  if (n == kSoundOff) return Icon(std::move(painter), SpeakerOffShape);
  if (n == kMusicOn) return Icon(std::move(painter), NoteShape);
  if (n == kMusicOff) return Icon(std::move(painter), NoteOffShape);
  if (n == kCharacter) return Icon(std::move(painter), CharacterShape);
  if (n == kBag) return Icon(std::move(painter), BagShape);
  if (n == kGiftIcon) return Icon(std::move(painter), GiftIconShape);
  if (n == kShare) return Icon(std::move(painter), ShareShape);
  if (n == kPlay) return Icon(std::move(painter), PlayShape);
  if (n == kRestart) return Icon(std::move(painter), RestartShape);
  if (n == kClose) return Icon(std::move(painter), CloseShape);
  if (n == kStar) {
    const std::vector<P> star = Star(0, 0.06f, 0.86f, 0.4f);
    return Icon(std::move(painter), [&star](P p) { return Polygon(p, star) - 0.06f; });
  }
  if (n == kGlobe) return Icon(std::move(painter), GlobeShape);
  if (n == kHeart) return Icon(std::move(painter), HeartShape);
  for (int turns = 0; turns < 4; ++turns) {
    const char* arrows[] = {kArrowUp, kArrowRight, kArrowDown, kArrowLeft};
    if (n == arrows[turns]) return Icon(std::move(painter), [turns](P p) { return ArrowShape(p, turns); });
  }
  if (n == kCoin) return CoinPicture(std::move(painter));
  if (n == kCoinPile) return CoinPilePicture(std::move(painter));
  if (n == kGift) return GiftPicture(std::move(painter));
  if (n == kSunburst) return SunburstPicture(std::move(painter));
  return nullptr;
}

void Register(engine::TextureRegistry& textures) {
  if (textures.Find(kCoin) != engine::kNoTexture) return;  // once per run
  // Painted when first drawn: the art of a closed panel waits, and the headless platform paints none.
  for (const Entry& entry : kPictures) {
    textures.SetPainted(entry.name, [name = entry.name, size = entry.size] { return Make(name, size); });
  }
}

}  // namespace Marrowen::ScreenArt
