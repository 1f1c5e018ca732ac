#pragma once
// A frame like the game's: a 3×3 board on its slab, tiles in the side slots and on the board with arrow
// marks, a coin, contact shadows, a gradient background, a score, a time bar and a button. It keeps the
// look's palette, so its picture shows how the device renders the real thing.
#include <cmath>
#include <memory>

#include "RenderFixture.hpp"
#include "StrokeGlyphs.hpp"

namespace engine::render_test {

namespace palette {
constexpr std::uint32_t kBackgroundTop = 0xF3F7FB, kBackgroundBottom = 0xD6E4F0;
constexpr std::uint32_t kSlab = 0xFFFFFF, kSlabEdge = 0xE3E9F1, kCell = 0xD5DEE9, kSlot = 0xB8C4D3;
constexpr std::uint32_t kTop = 0xE69F00, kBottom = 0x0072B2, kLeft = 0x009E73, kRight = 0xCC79A7;
constexpr std::uint32_t kCoin = 0xF5C518, kCoinRim = 0xC99A06;
constexpr std::uint32_t kTrack = 0xD5DEE9, kFill = 0x2BB673, kText = 0x1F2A37;
constexpr std::uint32_t kButton = 0xFF7A45, kButtonEdge = 0xD9572A;
}  // namespace palette

// An arrow pointing up the bitmap (towards v = 0), white with soft edges, on a clear background.
inline std::shared_ptr<Bitmap> MakeArrowBitmap(int size) {
  auto bitmap = std::make_shared<Bitmap>();
  bitmap->width = size;
  bitmap->height = size;
  bitmap->format = PixelFormat::RGBA8;
  bitmap->pixels.assign(static_cast<std::size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / size - 0.5f;  // -0.5 .. 0.5
      const float v = (static_cast<float>(y) + 0.5f) / size - 0.5f;
      // Head: a triangle from (0, -0.32) to (±0.26, 0); shaft: a bar below it.
      const float head = std::max(v - 0.02f, std::fabs(u) * 1.23f - (v + 0.32f));
      const float shaft = std::max(std::fabs(u) - 0.09f, std::max(-v, v - 0.3f));
      const float inside = -std::min(head, shaft) * size;  // pixels inside the shape
      const float coverage = std::clamp(inside + 0.5f, 0.0f, 1.0f);
      bitmap->pixels[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
          static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
    }
  }
  return bitmap;
}

struct BoardScene {
  TextureRegistry textures;
  StrokeAtlas font = MakeStrokeAtlas("012PLAY");
  TextureId fontTexture = kNoTexture;
  TextureId arrowTexture = kNoTexture;

  BoardScene() {
    fontTexture = textures.Set("font", font.bitmap);
    arrowTexture = textures.Set("arrow", MakeArrowBitmap(64));
  }

  static constexpr float kPitch = 1.1f;  // board cell spacing
  static constexpr float kTileHeight = 0.36f;
  static constexpr float kSlotOffset = 2.3f;  // side slots' distance from the board's centre

  // The tile cube's top face centre for a tile at (x, z).
  static Vec3 TileTop(float x, float z) { return {x, kTileHeight, z}; }

  static void AddTile(RenderView& view, float x, float z, std::uint32_t color, float arrowDegrees, TextureId arrow) {
    MeshDraw tile = Mesh(PrimitiveMesh::Cube, {x, kTileHeight * 0.5f, z}, {0.92f, kTileHeight, 0.92f}, Hex(color));
    tile.bevel = 0.12f;
    view.meshes.push_back(tile);
    // The arrow mark lies on the top face, pointing where the tile slides.
    MeshDraw mark = Mesh(PrimitiveMesh::Quad, {x, kTileHeight + 0.003f, z}, {0.6f, 0.6f, 1}, Color{1, 1, 1, 0.85f});
    mark.rotation = Quat::Euler(0, arrowDegrees, 0) * Quat::Euler(90, 0, 0);
    mark.texture = arrow;
    mark.unlit = true;
    mark.castShadows = false;
    view.meshes.push_back(mark);
  }

  RenderView BoardView(float aspect) const {
    // Tilted 57° down, field of view 38°, far enough for the board to fill most of a portrait width.
    const Quat tilt = Quat::Euler(57, 0, 0);
    const float distance = 16.5f;
    const Vec3 eye = tilt.Rotate({0, 0, -distance}) + Vec3{0, 0, -0.35f};
    RenderView view = PerspectiveView(eye, tilt, 38, aspect);
    view.clear = ClearMode::Gradient;
    view.clearTop = Hex(palette::kBackgroundTop);
    view.clearBottom = Hex(palette::kBackgroundBottom);

    MeshDraw slab = Mesh(PrimitiveMesh::Cube, {0, -0.25f, 0}, {5.9f, 0.5f, 5.9f}, Hex(palette::kSlab));
    slab.sideColor = Hex(palette::kSlabEdge);
    slab.bevel = 0.22f;
    slab.castShadows = false;
    view.meshes.push_back(slab);
    for (int row = -1; row <= 1; ++row) {
      for (int column = -1; column <= 1; ++column) {
        MeshDraw cell = Mesh(PrimitiveMesh::Cube, {column * kPitch, -0.014f, row * kPitch}, {1.0f, 0.04f, 1.0f},
                             Hex(palette::kCell));
        cell.bevel = 0.02f;
        cell.castShadows = false;
        view.meshes.push_back(cell);
      }
    }
    // Slot outlines on the four sides: thin translucent plates.
    for (int i = -1; i <= 1; ++i) {
      for (const Vec3 slot : {Vec3{i * kPitch, 0.005f, kSlotOffset}, Vec3{i * kPitch, 0.005f, -kSlotOffset},
                              Vec3{-kSlotOffset, 0.005f, i * kPitch}, Vec3{kSlotOffset, 0.005f, i * kPitch}}) {
        MeshDraw outline = Mesh(PrimitiveMesh::Cube, slot, {1.0f, 0.01f, 1.0f}, Hex(palette::kSlot, 0.6f));
        outline.castShadows = false;
        outline.bevel = 0.005f;
        view.meshes.push_back(outline);
      }
    }
    // Side tiles wait in their slots, pointing at the board; two already slid in.
    for (int i = -1; i <= 1; ++i) {
      AddTile(view, i * kPitch, kSlotOffset, palette::kTop, 180, arrowTexture);
      AddTile(view, i * kPitch, -kSlotOffset, palette::kBottom, 0, arrowTexture);
      AddTile(view, -kSlotOffset, i * kPitch, palette::kLeft, 90, arrowTexture);
      AddTile(view, kSlotOffset, i * kPitch, palette::kRight, -90, arrowTexture);
    }
    AddTile(view, 0, kPitch, palette::kTop, 180, arrowTexture);
    AddTile(view, -kPitch, 0, palette::kLeft, 90, arrowTexture);
    // A coin hovering over a cell, half spun.
    MeshDraw coin = Mesh(PrimitiveMesh::Cylinder, {kPitch, 0.75f, -kPitch}, {0.62f, 0.06f, 0.62f}, Hex(palette::kCoin));
    coin.sideColor = Hex(palette::kCoinRim);
    coin.rotation = Quat::Euler(0, 30, 0) * Quat::Euler(70, 0, 0);
    view.meshes.push_back(coin);
    return view;
  }

  void AddUi(RenderFrame& frame) const {
    const float scale = static_cast<float>(frame.width) / 1080.0f;  // the UI's reference width is 1080
    auto rect = [&](float x, float y, float w, float h, Color color, float radius, float softness = 0) {
      UiDraw draw;
      draw.x = x * scale;
      draw.y = y * scale;
      draw.width = w * scale;
      draw.height = h * scale;
      draw.color = color;
      draw.cornerRadius = radius * scale;
      draw.softness = softness * scale;
      frame.ui.push_back(draw);
    };
    auto text = [&](const char* characters, float centerX, float y, float size, Color color, float outline = 0) {
      const float s = size * scale;
      float width = 0;
      for (const char* c = characters; *c != '\0'; ++c) width += font.Advance(s);
      float x = centerX * scale - 0.5f * width;
      for (const char* c = characters; *c != '\0'; ++c) {
        UiDraw glyph = font.Glyph(*c, x - 0.1f * s, y * scale, s, color, fontTexture);
        if (outline > 0) {
          glyph.outlineColor = Color{1, 1, 1, 0.9f};
          glyph.outlineWidth = outline * scale;
        }
        frame.ui.push_back(glyph);
        x += font.Advance(s);
      }
    };
    // The score at the top, the time bar under it.
    text("120", 540, 110, 160, Hex(palette::kText), 4);
    rect(140, 340, 800, 28, Hex(palette::kTrack), 14);
    rect(140, 340, 560, 28, Hex(palette::kFill), 14);
    // The primary button in the thumb zone: soft shadow, darker lower edge, face, caption.
    const float top = 1560, height = 150;
    rect(220, top + 14, 640, height, Color{0.12f, 0.16f, 0.22f, 0.22f}, 48, 36);
    rect(240, top + 6, 600, height, Hex(palette::kButtonEdge), 48);
    rect(240, top, 600, height, Hex(palette::kButton), 48);
    text("PLAY", 540, top + 30, 100, Color::White());
  }

  RenderFrame Frame(int width, int height) const {
    RenderFrame frame;
    frame.width = width;
    frame.height = height;
    frame.textures = &textures;
    frame.shadows.enabled = true;
    frame.shadows.planeY = 0.0f;
    frame.views.push_back(BoardView(static_cast<float>(width) / static_cast<float>(height)));
    AddUi(frame);
    return frame;
  }
};

}  // namespace engine::render_test
