// Textures go up lazily by id, again only when the registry's version changes; bad bitmaps are reported.
#include "RenderFixture.hpp"

namespace engine::render_test {
namespace {

using TextureTest = RenderDeviceTest;

// Fills a tightly packed picture, four bytes per pixel with rows unpadded. The format is left at
// Bitmap's default, so these pixels are right only while that default is a four-byte one.
std::shared_ptr<Bitmap> Solid(int width, int height, Rgba c) {
  auto bitmap = std::make_shared<Bitmap>();
  bitmap->width = width;
  bitmap->height = height;
  // The cast comes first so that the whole product is computed in size_t; the loop below writes by
  // index and relies on this size being a multiple of four.
  bitmap->pixels.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < bitmap->pixels.size(); i += 4) {
    bitmap->pixels[i] = static_cast<std::uint8_t>(c.r);
    bitmap->pixels[i + 1] = static_cast<std::uint8_t>(c.g);
    bitmap->pixels[i + 2] = static_cast<std::uint8_t>(c.b);
    bitmap->pixels[i + 3] = static_cast<std::uint8_t>(c.a);
  }
  return bitmap;
}

// The frame keeps a pointer to the registry, which must therefore outlive every render of it. The
// quad spans the full 32x32 target, so any pixel sampled lies on it, and white behind it shows
// wherever it is transparent.
RenderFrame TexturedQuadFrame(const TextureRegistry& textures, TextureId id) {
  RenderFrame frame;
  frame.width = 32;
  frame.height = 32;
  frame.textures = &textures;
  RenderView view;
  view.clearTop = Color::White();
  frame.views.push_back(view);
  UiDraw quad;
  quad.width = 32;
  quad.height = 32;
  quad.texture = id;
  frame.ui.push_back(quad);
  return frame;
}

TEST_F(TextureTest, ANewVersionIsUploadedAndShownOnceItChanges) {
  TextureRegistry textures;
  const TextureId id = textures.Set("swatch", Solid(4, 4, {230, 159, 0, 255}));
  const RenderFrame frame = TexturedQuadFrame(textures, id);
  EXPECT_EQ(0, device_->TextureUploads());  // nothing goes up before a frame uses it

  Bitmap picture = Render(frame, ".first");
  EXPECT_LE(MaxChannelDifference({230, 159, 0, 255}, PixelAt(picture, 16, 16)), 1);
  EXPECT_EQ(1, device_->TextureUploads());
  Render(frame, ".again");
  EXPECT_EQ(1, device_->TextureUploads());  // the same version stays on the GPU

  // The frame is not rebuilt: it holds the registry's address and the id, so the next render finds
  // the replacement by itself.
  textures.Set("swatch", Solid(8, 2, {0, 114, 178, 255}));  // same id, new version and size
  picture = Render(frame, ".replaced");
  EXPECT_LE(MaxChannelDifference({0, 114, 178, 255}, PixelAt(picture, 16, 16)), 1);
  EXPECT_EQ(2, device_->TextureUploads());
}

TEST_F(TextureTest, SingleChannelTexturesCoverAQuadAsAMask) {
  TextureRegistry textures;
  // One byte per pixel here. Stretched over 32 columns, the 255 texel covers columns 0 to 15 and
  // the 0 texel 16 to 31; the checks at 8 and 24 sit mid-texel, away from the boundary.
  auto mask = std::make_shared<Bitmap>(Bitmap{2, 1, PixelFormat::R8, {255, 0}});
  const TextureId id = textures.Set("mask", mask, false);
  RenderFrame frame = TexturedQuadFrame(textures, id);
  frame.ui[0].color = Hex(0x2BB673);
  const Bitmap picture = Render(frame);
  EXPECT_LE(MaxChannelDifference(Bytes(Hex(0x2BB673)), PixelAt(picture, 8, 16)), 1);
  EXPECT_LE(MaxChannelDifference({255, 255, 255, 255}, PixelAt(picture, 24, 16)), 1);
}

TEST_F(TextureTest, AMeshWithATranslucentTextureIsBlended) {
  TextureRegistry textures;
  const TextureId id = textures.Set("glass", Solid(2, 2, {0, 0, 255, 128}));
  RenderFrame frame;
  frame.width = frame.height = 32;
  frame.textures = &textures;
  RenderView view = OrthographicView({0, 0, -10}, Quat{}, 1, 1);
  view.clearTop = Color{1, 0, 0, 1};
  MeshDraw quad = Mesh(PrimitiveMesh::Quad, {0, 0, 0}, {4, 4, 1}, Color::White());
  quad.texture = id;
  quad.unlit = true;
  view.meshes.push_back(quad);
  frame.views.push_back(view);
  const Bitmap picture = Render(frame);
  const Rgba p = PixelAt(picture, 16, 16);
  // Alpha 128 / 255 is about 0.502: red keeps 255 * 0.498 = 127 and blue gains 255 * 0.502 = 128.
  // Drawn opaque, the pixel would be 0 and 255.
  EXPECT_NEAR(127, p.r, 3);
  EXPECT_NEAR(128, p.b, 3);
}

TEST_F(TextureTest, ABitmapThatDoesNotMatchItsSizeIsReportedOnceAndSkipped) {
  TextureRegistry textures;
  // 4x4 RGBA8 needs 64 bytes, and only 10 are given.
  auto broken = std::make_shared<Bitmap>(Bitmap{4, 4, PixelFormat::RGBA8, std::vector<std::uint8_t>(10, 0)});
  const TextureId id = textures.Set("broken", broken);
  RenderFrame frame = TexturedQuadFrame(textures, id);
  frame.ui[0].color = Hex(0xCC79A7);
  Bitmap picture = Render(frame);
  Render(frame, ".again");
  // The quad draws untextured; one error line names the texture.
  EXPECT_LE(MaxChannelDifference(Bytes(Hex(0xCC79A7)), PixelAt(picture, 16, 16)), 1);
  // Two renders, one line. The assert also stops the test before Lines()[0] is read from an empty
  // log.
  ASSERT_EQ(1u, log_->Lines().size());
  EXPECT_EQ(LogLevel::Error, log_->Lines()[0].level);
  EXPECT_EQ("Render: texture 'broken' (id 1) has 10 bytes for 4x4 pixels and is not drawn", log_->Lines()[0].text);
  log_->Clear();
}

}  // namespace
}  // namespace engine::render_test
