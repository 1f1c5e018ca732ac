// The whole look on a frame like the game's: the palette survives the light, nothing is black, the frame
// takes few draws.
#include "BoardScene.hpp"

namespace engine::render_test {
namespace {

using BoardLookTest = RenderDeviceTest;

TEST_F(BoardLookTest, TileTopsShowTheirSideColoursAndNothingIsBlack) {
  BoardScene scene;
  const RenderFrame frame = scene.Frame(540, 960);
  const Bitmap picture = Render(frame);
  const RenderView& view = frame.views.front();

  struct Probe {
    float x, z;
    std::uint32_t color;
  };
  const float slot = BoardScene::kSlotOffset;
  // Beside the arrow mark on each side's middle tile.
  for (const Probe& probe : {Probe{0.3f, slot, palette::kTop}, Probe{0.3f, -slot, palette::kBottom},
                             Probe{-slot, 0.3f, palette::kLeft}, Probe{slot, 0.3f, palette::kRight}}) {
    const Vec2 at = ProjectToPixel(view, frame.width, frame.height, BoardScene::TileTop(probe.x, probe.z));
    const Rgba seen = PixelAt(picture, static_cast<int>(at.x), static_cast<int>(at.y));
    SCOPED_TRACE(testing::Message() << std::hex << probe.color << std::dec << " seen " << seen.r << "," << seen.g << ","
                                    << seen.b);
    EXPECT_LE(MaxChannelDifference(Bytes(Hex(probe.color)), seen), 24);
  }
  // The slab's top is white-ish, its background gradient runs from the top colour to the bottom colour.
  const Vec2 slabPoint = ProjectToPixel(view, frame.width, frame.height, {-1.65f, 0, -1.65f});
  EXPECT_GE(Luminance(PixelAt(picture, static_cast<int>(slabPoint.x), static_cast<int>(slabPoint.y))), 225);
  EXPECT_LE(MaxChannelDifference(Bytes(Hex(palette::kBackgroundTop)), PixelAt(picture, 4, 4)), 4);
  EXPECT_LE(MaxChannelDifference(Bytes(Hex(palette::kBackgroundBottom)), PixelAt(picture, 4, frame.height - 4)), 4);

  // Soft light: no pixel anywhere comes near black.
  int darkest = 255;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Rgba p = PixelAt(picture, x, y);
      darkest = std::min(darkest, std::max({p.r, p.g, p.b}));
    }
  }
  EXPECT_GE(darkest, 40);
}

TEST_F(BoardLookTest, TheBoardFrameTakesAHandfulOfDraws) {
  BoardScene scene;
  const RenderFrame frame = scene.Frame(270, 480);
  Render(frame);
  const RenderStats stats = device_->LastStats();
  EXPECT_LE(stats.drawCalls, 15);
  EXPECT_GT(stats.triangles, 0);
}

}  // namespace
}  // namespace engine::render_test
