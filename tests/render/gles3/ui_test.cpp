// The UI over the views: rounded rectangles with smooth edges, soft shadows, textured quads, SDF glyphs with
// outlines, drawn in order.
#include "RenderFixture.hpp"
#include "StrokeGlyphs.hpp"

namespace engine::render_test {
namespace {

using UiTest = RenderDeviceTest;

RenderFrame UiFrame(int width, int height, Color background) {
  RenderFrame frame;
  frame.width = width;
  frame.height = height;
  RenderView view;
  view.clear = ClearMode::SolidColor;
  view.clearTop = background;
  frame.views.push_back(view);
  return frame;
}

UiDraw Rect(float x, float y, float w, float h, Color color, float radius = 0, float softness = 0) {
  UiDraw draw;
  draw.x = x;
  draw.y = y;
  draw.width = w;
  draw.height = h;
  draw.color = color;
  draw.cornerRadius = radius;
  draw.softness = softness;
  return draw;
}

TEST_F(UiTest, RoundedRectangleHasBackgroundCornersAndSmoothEdges) {
  const Color background = Hex(0xF3F7FB);
  const Color face = Hex(0xFF7A45);
  RenderFrame frame = UiFrame(100, 80, background);
  frame.ui.push_back(Rect(10, 10, 80, 60, face, 20));
  const Bitmap picture = Render(frame);

  EXPECT_LE(MaxChannelDifference(Bytes(background), PixelAt(picture, 11, 11)), 1);  // cut-off corner
  EXPECT_LE(MaxChannelDifference(Bytes(background), PixelAt(picture, 88, 68)), 1);
  EXPECT_LE(MaxChannelDifference(Bytes(face), PixelAt(picture, 50, 40)), 1);       // centre
  EXPECT_LE(MaxChannelDifference(Bytes(face), PixelAt(picture, 50, 10)), 1);       // first row inside
  EXPECT_LE(MaxChannelDifference(Bytes(background), PixelAt(picture, 50, 9)), 1);  // the row above
  EXPECT_LE(MaxChannelDifference(Bytes(face), PixelAt(picture, 10, 40)), 1);       // first column inside
  // Around the corner's arc the edge is antialiased: a good share of the pixels it crosses lie strictly between
  // the two colours (the arc is about 31 pixels long).
  int between = 0;
  const int low = std::min(Bytes(face).b, Bytes(background).b), high = std::max(Bytes(face).b, Bytes(background).b);
  for (int y = 10; y < 30; ++y) {
    for (int x = 10; x < 30; ++x) {
      const int v = PixelAt(picture, x, y).b;
      if (v > low + 20 && v < high - 20) ++between;
    }
  }
  EXPECT_GE(between, 10);
}

TEST_F(UiTest, SoftnessBlursTheEdgeOverItsWidth) {
  const Color background = Color::White();
  RenderFrame frame = UiFrame(120, 60, background);
  frame.ui.push_back(Rect(20, 10, 80, 40, Color{0.1f, 0.15f, 0.2f, 0.4f}, 10, 16));
  const Bitmap picture = Render(frame);
  // Across the left edge (x = 20) the shade fades steadily from inside to outside over about 16 pixels.
  int previous = -1;
  for (int x = 30; x >= 10; x -= 2) {
    const int v = PixelAt(picture, x, 30).r;
    EXPECT_GE(v, previous) << x;
    previous = v;
  }
  EXPECT_LT(PixelAt(picture, 30, 30).r, 180);
  EXPECT_NEAR(0.5f * (255 + PixelAt(picture, 40, 30).r), PixelAt(picture, 20, 30).r, 12);  // half on the edge
  EXPECT_GE(PixelAt(picture, 10, 30).r, 252);
}

TEST_F(UiTest, TexturedQuadShowsItsTextureRectangleTopRowFirst) {
  // Four texels: red, green on the top row; blue, yellow below.
  TextureRegistry textures;
  auto bitmap = std::make_shared<Bitmap>(
      Bitmap{2, 2, PixelFormat::RGBA8, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255}});
  const TextureId id = textures.Set("quads", bitmap, false);
  RenderFrame frame = UiFrame(96, 48, Color::White());
  frame.textures = &textures;
  UiDraw whole = Rect(0, 0, 48, 48, Color::White());
  whole.texture = id;
  UiDraw topRight = Rect(48, 0, 48, 48, Color::White());
  topRight.texture = id;
  topRight.u0 = 0.5f;
  topRight.v0 = 0.0f;
  topRight.u1 = 1.0f;
  topRight.v1 = 0.5f;
  frame.ui = {whole, topRight};
  const Bitmap picture = Render(frame);

  auto expect = [&](int x, int y, Rgba want) {
    EXPECT_LE(MaxChannelDifference(want, PixelAt(picture, x, y)), 1) << x << "," << y;
  };
  expect(10, 10, {255, 0, 0, 255});
  expect(38, 10, {0, 255, 0, 255});
  expect(10, 38, {0, 0, 255, 255});
  expect(38, 38, {255, 255, 0, 255});
  expect(60, 10, {0, 255, 0, 255});
  expect(84, 40, {0, 255, 0, 255});
}

TEST_F(UiTest, LaterQuadsDrawOnTopAndTheUiCoversEveryView) {
  RenderFrame frame = UiFrame(64, 64, Color::White());
  // A view with a large unlit cube right in front of the camera: the UI still lies over it.
  RenderView second = OrthographicView({0, 0, -10}, Quat{}, 2, 1);
  second.clear = ClearMode::DepthOnly;
  MeshDraw cube = Mesh(PrimitiveMesh::Cube, {0, 0, -9}, {4, 4, 0.5f}, Hex(0x009E73));
  cube.unlit = true;
  second.meshes.push_back(cube);
  frame.views.push_back(second);
  frame.ui = {Rect(8, 8, 32, 32, Hex(0xE5484D)), Rect(24, 24, 32, 32, Hex(0x0072B2, 0.5f))};
  const Bitmap picture = Render(frame);

  EXPECT_LE(MaxChannelDifference(Bytes(cube.color), PixelAt(picture, 60, 4)), 1);
  EXPECT_LE(MaxChannelDifference(Bytes(Hex(0xE5484D)), PixelAt(picture, 12, 12)), 1);
  // Half blue over red where they overlap, half blue over the cube beyond it.
  const Rgba overlap = PixelAt(picture, 32, 32);
  EXPECT_NEAR((0xE5 + 0x00) / 2, overlap.r, 2);
  EXPECT_NEAR((0x48 + 0x72) / 2, overlap.g, 2);
  EXPECT_NEAR((0x4D + 0xB2) / 2, overlap.b, 2);
  EXPECT_NEAR((0x00 + 0x00) / 2, PixelAt(picture, 50, 50).r, 2);
  EXPECT_NEAR((0x9E + 0x72) / 2, PixelAt(picture, 50, 50).g, 2);
}

// A disc of radius 5 atlas pixels in a 16 × 16 R8 bitmap: stored = 0.5 + (5 - distance) / 16.
std::shared_ptr<Bitmap> DiscField() {
  auto bitmap = std::make_shared<Bitmap>(Bitmap{16, 16, PixelFormat::R8, std::vector<std::uint8_t>(256)});
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const float distance = std::hypot(x + 0.5f - 8.0f, y + 0.5f - 8.0f);
      const float stored = std::clamp(0.5f + (5.0f - distance) / 16.0f, 0.0f, 1.0f);
      bitmap->pixels[static_cast<std::size_t>(y * 16 + x)] = static_cast<std::uint8_t>(std::lround(stored * 255));
    }
  }
  return bitmap;
}

TEST_F(UiTest, GlyphDrawsItsFillInsideTheEdgeAndItsOutlineAroundIt) {
  TextureRegistry textures;
  const TextureId atlas = textures.Set("disc", DiscField());
  const Color background = Hex(0xF3F7FB), fill = Hex(0xFF7A45), outline = Hex(0x1F2A37);
  RenderFrame frame = UiFrame(160, 80, background);
  frame.textures = &textures;
  // Drawn 4× the atlas: the edge at 20 pixels from the centre; 16 atlas pixels per unit → 64 target pixels.
  UiDraw plain;
  plain.kind = UiDraw::Kind::Glyph;
  plain.texture = atlas;
  plain.x = 8;
  plain.y = 8;
  plain.width = plain.height = 64;
  plain.color = fill;
  plain.sdfPixelsPerUnit = 64;
  UiDraw outlined = plain;
  outlined.x = 88;
  outlined.outlineColor = outline;
  outlined.outlineWidth = 6;
  frame.ui = {plain, outlined};
  const Bitmap picture = Render(frame);

  const int cy = 40;
  for (const int cx : {40, 120}) {
    EXPECT_LE(MaxChannelDifference(Bytes(fill), PixelAt(picture, cx, cy)), 1);
    EXPECT_LE(MaxChannelDifference(Bytes(fill), PixelAt(picture, cx + 18, cy)), 2);        // just inside the edge
    EXPECT_LE(MaxChannelDifference(Bytes(background), PixelAt(picture, cx + 30, cy)), 1);  // well outside
  }
  // 23 pixels out: background on the plain glyph, outline on the outlined one.
  EXPECT_LE(MaxChannelDifference(Bytes(background), PixelAt(picture, 40 + 23, cy)), 1);
  EXPECT_LE(MaxChannelDifference(Bytes(outline), PixelAt(picture, 120 + 23, cy)), 2);
  EXPECT_LE(MaxChannelDifference(Bytes(outline), PixelAt(picture, 120, cy - 23)), 2);
  // The plain edge is antialiased over about one pixel: the pixels at 19 and 21 are fill and background.
  EXPECT_LE(MaxChannelDifference(Bytes(fill), PixelAt(picture, 40 + 18, cy)), 2);
  EXPECT_LE(MaxChannelDifference(Bytes(background), PixelAt(picture, 40 + 21, cy)), 2);
}

TEST_F(UiTest, TextStaysCrispFromSmallPrintToBigNumbers) {
  TextureRegistry textures;
  const StrokeAtlas font = MakeStrokeAtlas("012PLAY");
  const TextureId atlas = textures.Set("font", font.bitmap);
  const Color background = Color::White(), ink = Hex(0x1F2A37);
  RenderFrame frame = UiFrame(1040, 420, background);
  frame.textures = &textures;
  float y = 8;
  const char* text = "120 PLAY";
  for (const float size : {36.0f, 56.0f, 120.0f, 160.0f}) {
    float x = 8;
    for (const char* c = text; *c != '\0'; ++c) {
      if (*c != ' ') frame.ui.push_back(font.Glyph(*c, x, y, size, ink, atlas));
      x += font.Advance(size);
    }
    y += size * 1.05f;
  }
  const Bitmap picture = Render(frame);

  // Crisp: across the "1"'s upright stroke (8 atlas pixels wide at 64 per em), the row goes from paper to
  // full ink within about two pixels on each side, at every size.
  y = 8;
  for (const float size : {36.0f, 56.0f, 120.0f, 160.0f}) {
    const UiDraw one = font.Glyph('1', 8, y, size, ink, atlas);
    const float scale = size / StrokeAtlas::kPixelsPerEm;
    const int row = static_cast<int>(one.y + (12 + 0.6f * 50) * scale);
    const float strokeX = one.x + (12 + 0.58f * 32) * scale;
    int partial = 0, full = 0;
    for (int x = static_cast<int>(strokeX - 10 * scale); x <= static_cast<int>(strokeX + 10 * scale); ++x) {
      const int v = PixelAt(picture, x, row).r;
      if (v <= Bytes(ink).r + 3) ++full;
      if (v > Bytes(ink).r + 20 && v < 235) ++partial;
    }
    EXPECT_GE(full, static_cast<int>(8 * scale) - 2) << size;
    EXPECT_LE(partial, 4) << size;
    y += size * 1.05f;
  }
}

}  // namespace
}  // namespace engine::render_test
