// Clears: a vertical gradient, one colour, or depth only (keeping what earlier views drew); views in order.
#include "RenderFixture.hpp"

namespace engine::render_test {
namespace {

using ClearTest = RenderDeviceTest;

TEST_F(ClearTest, GradientRunsFromTheTopColourToTheBottomColour) {
  RenderFrame frame = Frame(48, 96);
  RenderView view;
  view.clear = ClearMode::Gradient;
  view.clearTop = Hex(0xF3F7FB);
  view.clearBottom = Hex(0x0072B2);
  frame.views.push_back(view);
  const Bitmap picture = Render(frame);

  for (int x : {0, 23, 47}) {
    EXPECT_LE(MaxChannelDifference(Bytes(view.clearTop), PixelAt(picture, x, 0)), 3);
    EXPECT_LE(MaxChannelDifference(Bytes(view.clearBottom), PixelAt(picture, x, 95)), 3);
  }
  // Halfway down: halfway between; and the blue channel falls steadily from top to bottom.
  const Rgba middle = PixelAt(picture, 24, 48);
  EXPECT_NEAR((0xF3 + 0x00) / 2, middle.r, 4);
  EXPECT_NEAR((0xF7 + 0x72) / 2, middle.g, 4);
  int previousRed = 256;
  for (int y = 0; y < 96; y += 8) {
    const int red = PixelAt(picture, 10, y).r;
    EXPECT_LT(red, previousRed) << y;
    previousRed = red;
  }
}

TEST_F(ClearTest, SolidColourFillsTheWholeTarget) {
  RenderFrame frame = Frame(40, 30);
  RenderView view;
  view.clear = ClearMode::SolidColor;
  view.clearTop = Hex(0xCC79A7);
  frame.views.push_back(view);
  const Bitmap picture = Render(frame);
  for (int y = 0; y < 30; y += 7) {
    for (int x = 0; x < 40; x += 9) {
      ASSERT_LE(MaxChannelDifference(Bytes(view.clearTop), PixelAt(picture, x, y)), 1) << x << "," << y;
      ASSERT_EQ(255, PixelAt(picture, x, y).a);
    }
  }
}

TEST_F(ClearTest, DepthOnlyKeepsEarlierViewsAndLetsLaterOnesDrawOnTop) {
  RenderFrame frame = Frame(64, 64);
  // The first view: a red background and a near unlit cube on the left half.
  RenderView first = OrthographicView({0, 0, -10}, Quat{}, 2, 1);
  first.clear = ClearMode::SolidColor;
  first.clearTop = Hex(0xE5484D);
  MeshDraw nearCube = Mesh(PrimitiveMesh::Cube, {-1, 0, -5}, {2, 4, 1}, Hex(0x009E73));
  nearCube.unlit = true;
  first.meshes.push_back(nearCube);
  // The second only clears depth, and draws a cube far behind the first one across the middle.
  RenderView second = OrthographicView({0, 0, -10}, Quat{}, 2, 1);
  second.clear = ClearMode::DepthOnly;
  MeshDraw farCube = Mesh(PrimitiveMesh::Cube, {0, 0, 5}, {4, 1, 1}, Hex(0x0072B2));
  farCube.unlit = true;
  second.meshes.push_back(farCube);
  frame.views = {first, second};
  const Bitmap picture = Render(frame);

  EXPECT_LE(MaxChannelDifference(Bytes(first.clearTop), PixelAt(picture, 48, 8)), 1);  // background kept
  EXPECT_LE(MaxChannelDifference(Bytes(nearCube.color), PixelAt(picture, 16, 8)), 1);  // first view's cube kept
  // Where both cubes are, the later view wins although its cube is further away: its depth was cleared.
  EXPECT_LE(MaxChannelDifference(Bytes(farCube.color), PixelAt(picture, 16, 32)), 1);
  EXPECT_LE(MaxChannelDifference(Bytes(farCube.color), PixelAt(picture, 48, 32)), 1);
}

TEST_F(ClearTest, AFrameWithoutViewsStillClearsItsTarget) {
  RenderFrame frame = Frame(32, 32);
  RenderView view;
  view.clear = ClearMode::SolidColor;
  view.clearTop = Hex(0xF5C518);
  frame.views.push_back(view);
  Render(frame, ".before");
  frame.views.clear();
  const Bitmap picture = Render(frame);
  const Rgba pixel = PixelAt(picture, 16, 16);
  EXPECT_LT(std::max({pixel.r, pixel.g, pixel.b}), 2) << "the last frame's picture is left over";
  EXPECT_EQ(255, pixel.a);
}

TEST_F(ClearTest, ResizedFramesGetTargetsOfTheirSize) {
  RenderView view;
  view.clear = ClearMode::Gradient;
  view.clearTop = Hex(0xFFFFFF);
  view.clearBottom = Hex(0x1F2A37);
  for (const auto& [width, height] : {std::pair{64, 48}, std::pair{120, 90}, std::pair{30, 200}}) {
    RenderFrame frame = Frame(width, height);
    frame.views.push_back(view);
    const Bitmap picture = Render(frame, "." + std::to_string(width) + "x" + std::to_string(height));
    ASSERT_EQ(width, picture.width);
    ASSERT_EQ(height, picture.height);
    EXPECT_LE(MaxChannelDifference(Bytes(view.clearTop), PixelAt(picture, width - 1, 0)), 3);
    EXPECT_LE(MaxChannelDifference(Bytes(view.clearBottom), PixelAt(picture, 0, height - 1)), 3);
  }
}

TEST_F(ClearTest, WindowPixelsReadBackTopRowFirst) {
  RenderFrame frame = Frame(kWindowSize, kWindowSize);
  RenderView view;
  view.clear = ClearMode::Gradient;
  view.clearTop = Hex(0xFF7A45);
  view.clearBottom = Hex(0x2BB673);
  frame.views.push_back(view);
  device_->Draw(frame);
  const std::optional<Bitmap> picture = device_->ReadWindowPixels(kWindowSize, kWindowSize);
  ASSERT_TRUE(picture.has_value());
  SavePicture(*picture, "");
  EXPECT_LE(MaxChannelDifference(Bytes(view.clearTop), PixelAt(*picture, 10, 0)), 3);
  EXPECT_LE(MaxChannelDifference(Bytes(view.clearBottom), PixelAt(*picture, 10, kWindowSize - 1)), 3);
}

}  // namespace
}  // namespace engine::render_test
