// The window's 3D views drawn offscreen (SetViewResolution) reach the window under the UI: multisampled ones
// with smooth edges, whether resolved straight onto the window (full size) or stretched over it (smaller).
#include <SDL.h>

#include "RenderFixture.hpp"

namespace engine::render_test {
namespace {

class WindowViewsTest : public RenderDeviceTest {
 protected:
  // A red background with a green unlit square turned by 30 degrees (slanted edges) in the middle, and a
  // blue UI panel over the top-left corner.
  static RenderFrame WindowFrame() {
    RenderFrame frame = Frame(kWindowSize, kWindowSize);
    RenderView view = OrthographicView({0, 0, -10}, Quat{}, 2, 1);
    view.clear = ClearMode::SolidColor;
    view.clearTop = Hex(0xE5484D);
    MeshDraw square = Mesh(PrimitiveMesh::Cube, {0, 0, -5}, {2, 2, 1}, Hex(0x009E73));
    square.rotation = Quat::AxisAngle({0, 0, 1}, 30);
    square.unlit = true;
    view.meshes.push_back(square);
    frame.views.push_back(view);
    UiDraw panel;
    panel.width = panel.height = kWindowSize / 4;
    panel.color = Hex(0x0072B2);
    frame.ui.push_back(panel);
    return frame;
  }
};

TEST_F(WindowViewsTest, ReachTheWindowUnderTheUiWithTheirEdgesSmoothedWhenMultisampled) {
  struct ViewsDrawn {
    const char* name;
    float scale;
    int samples;
    bool smooth;
  };
  for (const ViewsDrawn& views : {ViewsDrawn{"window", 1.0f, 0, false}, ViewsDrawn{"multisampled", 1.0f, 4, true},
                                  ViewsDrawn{"multisampled-half", 0.5f, 4, true}}) {
    SCOPED_TRACE(views.name);
    device_->SetViewResolution(views.scale, views.samples);
    // The first frame asks the GPU whether the samples can be resolved straight onto the window; the second
    // goes the way found.
    for (int frame = 0; frame < 2; ++frame) {
      SCOPED_TRACE(frame);
      device_->Draw(WindowFrame());
      const std::optional<Bitmap> picture = device_->ReadWindowPixels(kWindowSize, kWindowSize);
      ASSERT_TRUE(picture.has_value());
      SDL_GL_SwapWindow(window_);
      if (frame == 1) SavePicture(*picture, std::string(".") + views.name);
      EXPECT_LE(MaxChannelDifference(Bytes(Hex(0x0072B2)), PixelAt(*picture, 2, 2)), 3) << "the UI over the views";
      EXPECT_LE(MaxChannelDifference(Bytes(Hex(0xE5484D)), PixelAt(*picture, kWindowSize - 2, 2)), 3);
      EXPECT_LE(MaxChannelDifference(Bytes(Hex(0x009E73)), PixelAt(*picture, kWindowSize / 2, kWindowSize / 2)), 3);
      // Pixels of neither colour lie only along the square's edges, where samples of both were mixed.
      int mixed = 0;
      for (int y = kWindowSize / 4; y < kWindowSize; ++y) {
        for (int x = 0; x < kWindowSize; ++x) {
          const auto pixel = PixelAt(*picture, x, y);
          mixed += MaxChannelDifference(Bytes(Hex(0xE5484D)), pixel) > 3 &&
                   MaxChannelDifference(Bytes(Hex(0x009E73)), pixel) > 3;
        }
      }
      if (views.smooth) {
        EXPECT_GT(mixed, 20);
      } else {
        EXPECT_EQ(0, mixed);
      }
    }
  }
}

}  // namespace
}  // namespace engine::render_test
