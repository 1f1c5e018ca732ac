// Asynchronous reads of one camera's view taken from the window's own frame (ReadViewsFromWindow): the views
// copied out before the UI covers them, scaled down smoothly, the right way up, as RGBA8 or as RGB565 made by
// the GPU, read four at a time in their order, and a camera the window does not show drawn for the read
// instead, the window's figures untouched either way.
#include <SDL.h>

#include <vector>

#include "RenderFixture.hpp"

namespace engine::render_test {
namespace {

constexpr int kReadSize = 16;  // a quarter of the window: halved once, then stretched
const char kWindowCamera[] = "window";
const char kOtherCamera[] = "other";

class WindowReadTest : public RenderDeviceTest {
 protected:
  // A red background with a green unlit cube over the left half and a yellow one at the top of the right
  // half (columns 10 to 12 of a read, rows 0 to 3), seen by `camera`.
  static RenderView CubeView(const void* camera, Color background) {
    RenderView view = OrthographicView({0, 0, -10}, Quat{}, 2, 1);
    view.camera = camera;
    view.clear = ClearMode::SolidColor;
    view.clearTop = background;
    MeshDraw cube = Mesh(PrimitiveMesh::Cube, {-1, 0, -5}, {2, 4, 1}, Hex(0x009E73));
    cube.unlit = true;
    view.meshes.push_back(cube);
    MeshDraw mark = Mesh(PrimitiveMesh::Cube, {0.8f, 1.5f, -5}, {0.8f, 1, 1}, Hex(0xF0E442));
    mark.unlit = true;
    view.meshes.push_back(mark);
    return view;
  }

  // What a read may differ from the colour drawn by: the scaling's rounding, and for RGB565 half a step of
  // its 5-bit channels.
  static int Tolerance(PixelFormat format) { return format == PixelFormat::RGB565 ? 3 + 5 : 3; }

  // The window's frame: the cube view under a blue panel that covers it all.
  static RenderFrame WindowFrame(Color background = Hex(0xE5484D)) {
    RenderFrame frame = Frame(kWindowSize, kWindowSize);
    frame.views.push_back(CubeView(kWindowCamera, background));
    UiDraw panel;
    panel.width = panel.height = kWindowSize;
    panel.color = Hex(0x0072B2);
    frame.ui.push_back(panel);
    return frame;
  }

  static RenderFrame ReadFrame(const void* camera, Color background) {
    RenderFrame frame = Frame(kReadSize, kReadSize);
    frame.views.push_back(CubeView(camera, background));
    return frame;
  }

  // Draws a window frame (which serves a read asked for), sends the reads held back, and draws more until
  // they arrive, with the first frame's figures.
  std::vector<Bitmap> DrawUntilRead(RenderStats& firstFrame) {
    device_->Draw(WindowFrame());
    firstFrame = device_->LastStats();
    device_->FlushAsyncReads();
    return DrawUntilTaken(1);
  }

  std::vector<Bitmap> DrawUntilTaken(std::size_t count) {
    std::vector<Bitmap> taken;
    for (int i = 0; i < 100 && taken.size() < count; ++i) {
      SDL_GL_SwapWindow(window_);
      device_->TakeFinishedReads(taken);
      device_->Draw(WindowFrame());
    }
    return taken;
  }

  void ReadFourAtATime(PixelFormat format);

  RenderStats PlainWindowFrame() {
    device_->Draw(WindowFrame());
    SDL_GL_SwapWindow(window_);
    return device_->LastStats();
  }
};

TEST_F(WindowReadTest, ShowTheViewsWithoutTheUiAndCostTheWindowNoDraw) {
  struct ViewsDrawn {
    const char* name;
    float scale;
    int samples;
    PixelFormat format;
  };
  for (const ViewsDrawn& views :
       {ViewsDrawn{"window", 1.0f, 0, PixelFormat::RGBA8}, ViewsDrawn{"offscreen", 0.5f, 4, PixelFormat::RGBA8},
        ViewsDrawn{"offscreen-full-size", 1.0f, 4, PixelFormat::RGBA8},
        ViewsDrawn{"window565", 1.0f, 0, PixelFormat::RGB565},
        ViewsDrawn{"offscreen565", 0.5f, 4, PixelFormat::RGB565}}) {
    SCOPED_TRACE(views.name);
    device_->SetViewResolution(views.scale, views.samples);
    device_->ReadViewsFromWindow(false);
    const RenderStats plain = PlainWindowFrame();
    device_->ReadViewsFromWindow(true, views.format);
    ASSERT_TRUE(device_->StartAsyncRead(ReadFrame(kWindowCamera, Hex(0xE5484D))));
    EXPECT_EQ(1, device_->AsyncReadsInFlight());
    EXPECT_FALSE(device_->CanStartAsyncRead()) << "one read waits for the window at a time";

    RenderStats served;
    const std::vector<Bitmap> taken = DrawUntilRead(served);
    ASSERT_EQ(1u, taken.size());
    const Bitmap& read = taken.front();
    SavePicture(read, std::string(".") + views.name);
    ASSERT_EQ(kReadSize, read.width);
    ASSERT_EQ(kReadSize, read.height);
    EXPECT_EQ(views.format, read.format);
    EXPECT_EQ(plain.drawCalls, served.drawCalls);
    EXPECT_EQ(0, device_->AsyncReadsInFlight());
    // The cube on the left, the background on the right, none of the panel's blue.
    const int tolerance = Tolerance(views.format);
    for (int y : {1, kReadSize / 2, kReadSize - 2}) {
      EXPECT_LE(MaxChannelDifference(Bytes(Hex(0x009E73)), PixelAt(read, 2, y)), tolerance) << y;
      EXPECT_LE(MaxChannelDifference(Bytes(Hex(0xE5484D)), PixelAt(read, kReadSize - 3, y)), tolerance) << y;
      for (int x = 0; x < kReadSize; ++x) EXPECT_LT(PixelAt(read, x, y).b, 0xB2 - 20) << x << "," << y;
    }
    // The yellow mark at the top, not the bottom: the picture is the right way up.
    EXPECT_LE(MaxChannelDifference(Bytes(Hex(0xF0E442)), PixelAt(read, 11, 1)), tolerance);
    EXPECT_LE(MaxChannelDifference(Bytes(Hex(0xE5484D)), PixelAt(read, 11, kReadSize - 2)), tolerance);
  }
}

TEST_F(WindowReadTest, CopiesAreReadFourAtATimeInTheirOrderAndTheRestWhenFlushed) {
  for (const PixelFormat format : {PixelFormat::RGBA8, PixelFormat::RGB565}) {
    SCOPED_TRACE(format == PixelFormat::RGB565 ? "RGB565" : "RGBA8");
    ReadFourAtATime(format);
  }
}

void WindowReadTest::ReadFourAtATime(PixelFormat format) {
  device_->ReadViewsFromWindow(true, format);
  const int tolerance = Tolerance(format);
  const Color backgrounds[] = {Hex(0xE5484D), Hex(0xF5C518), Hex(0x56B4E9), Hex(0xCC79A7), Hex(0xE69F00)};
  for (const Color& background : backgrounds) {
    ASSERT_TRUE(device_->StartAsyncRead(ReadFrame(kWindowCamera, background)));
    device_->Draw(WindowFrame(background));
    SDL_GL_SwapWindow(window_);
  }
  EXPECT_EQ(5, device_->AsyncReadsInFlight()) << "four in one read under way, one held";
  std::vector<Bitmap> taken = DrawUntilTaken(4);
  ASSERT_EQ(4u, taken.size());
  EXPECT_EQ(1, device_->AsyncReadsInFlight());
  device_->FlushAsyncReads();
  const std::vector<Bitmap> last = DrawUntilTaken(1);
  ASSERT_EQ(1u, last.size());
  taken.push_back(last.front());
  for (std::size_t i = 0; i < taken.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(kReadSize, taken[i].width);
    ASSERT_EQ(kReadSize, taken[i].height);
    EXPECT_EQ(format, taken[i].format);
    EXPECT_LE(MaxChannelDifference(Bytes(backgrounds[i]), PixelAt(taken[i], kReadSize - 3, 1)), tolerance);
    EXPECT_LE(MaxChannelDifference(Bytes(backgrounds[i]), PixelAt(taken[i], kReadSize - 3, kReadSize - 2)), tolerance);
    EXPECT_LE(MaxChannelDifference(Bytes(Hex(0x009E73)), PixelAt(taken[i], 2, kReadSize / 2)), tolerance);
    EXPECT_LE(MaxChannelDifference(Bytes(Hex(0xF0E442)), PixelAt(taken[i], 11, 1)), tolerance);
  }
  EXPECT_EQ(0, device_->AsyncReadsInFlight());
}

TEST_F(WindowReadTest, HeldCopiesStayOnTheGpuUntilFlushedAndKeepTheLatest) {
  device_->ReadViewsFromWindow(true, PixelFormat::RGB565);
  device_->HoldAsyncReads(8);  // two batches of four
  std::vector<Color> backgrounds;
  for (int i = 0; i < 13; ++i) backgrounds.push_back(Hex(0x101010u * static_cast<std::uint32_t>(i + 2) + 0x400000u));
  std::vector<Bitmap> taken;
  for (const Color& background : backgrounds) {
    ASSERT_TRUE(device_->StartAsyncRead(ReadFrame(kWindowCamera, background)));
    device_->Draw(WindowFrame(background));
    SDL_GL_SwapWindow(window_);
    device_->TakeFinishedReads(taken);
  }
  EXPECT_TRUE(taken.empty()) << "nothing is read back before the flush";
  EXPECT_EQ(9, device_->AsyncReadsInFlight()) << "two batches held, one picture begun; the oldest batch dropped";
  device_->FlushAsyncReads();
  taken = DrawUntilTaken(9);
  ASSERT_EQ(9u, taken.size());
  for (std::size_t i = 0; i < taken.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(MaxChannelDifference(Bytes(backgrounds[i + 4]), PixelAt(taken[i], kReadSize - 3, kReadSize - 2)),
              Tolerance(PixelFormat::RGB565));
  }
  EXPECT_EQ(0, device_->AsyncReadsInFlight());
  device_->HoldAsyncReads(0);
}

TEST_F(WindowReadTest, AReadNamingItsCameraIsCopiedFromTheWindowOrDropped) {
  device_->ReadViewsFromWindow(true);
  EXPECT_FALSE(device_->CopiesCameraFromWindow(kWindowCamera)) << "no window frame yet";
  PlainWindowFrame();
  EXPECT_TRUE(device_->CopiesCameraFromWindow(kWindowCamera));
  EXPECT_FALSE(device_->CopiesCameraFromWindow(kOtherCamera));
  RenderFrame named = Frame(kReadSize, kReadSize);
  named.copyFromWindowOnly = true;
  named.views.resize(1);
  named.views.front().camera = kWindowCamera;
  ASSERT_TRUE(device_->StartAsyncRead(named));
  RenderStats served;
  const std::vector<Bitmap> taken = DrawUntilRead(served);
  ASSERT_EQ(1u, taken.size());
  EXPECT_LE(MaxChannelDifference(Bytes(Hex(0xE5484D)), PixelAt(taken.front(), kReadSize - 3, 8)), 3);
  EXPECT_LE(MaxChannelDifference(Bytes(Hex(0x009E73)), PixelAt(taken.front(), 2, 8)), 3);
  // The window shows another camera by the time the read is served: nothing to draw it from, it is dropped.
  named.views.front().camera = kOtherCamera;
  ASSERT_TRUE(device_->StartAsyncRead(named));
  EXPECT_EQ(1, device_->AsyncReadsInFlight());
  device_->Draw(WindowFrame());
  EXPECT_EQ(0, device_->AsyncReadsInFlight());
  device_->ReadViewsFromWindow(false);
  EXPECT_FALSE(device_->CopiesCameraFromWindow(kWindowCamera));
  EXPECT_FALSE(device_->StartAsyncRead(named)) << "a frame that names its camera alone is never drawn";
}

TEST_F(WindowReadTest, ACameraTheWindowDoesNotShowIsDrawnForTheRead) {
  const RenderStats plain = PlainWindowFrame();
  device_->ReadViewsFromWindow(true);
  ASSERT_TRUE(device_->StartAsyncRead(ReadFrame(kOtherCamera, Hex(0xF5C518))));
  RenderStats served;
  const std::vector<Bitmap> taken = DrawUntilRead(served);
  ASSERT_EQ(1u, taken.size());
  SavePicture(taken.front(), "");
  EXPECT_LE(MaxChannelDifference(Bytes(Hex(0xF5C518)), PixelAt(taken.front(), kReadSize - 3, 8)), 3);
  EXPECT_LE(MaxChannelDifference(Bytes(Hex(0x009E73)), PixelAt(taken.front(), 2, 8)), 3);
  EXPECT_EQ(plain.drawCalls, served.drawCalls) << "the window's figures are its own";
}

TEST_F(WindowReadTest, SwitchedOffAReadIsDrawnAtOnce) {
  ASSERT_TRUE(device_->StartAsyncRead(ReadFrame(kWindowCamera, Hex(0xE5484D))));
  // Drawn and under way before any window frame.
  EXPECT_EQ(1, device_->AsyncReadsInFlight());
  EXPECT_TRUE(device_->CanStartAsyncRead());
  RenderStats served;
  const std::vector<Bitmap> taken = DrawUntilRead(served);
  ASSERT_EQ(1u, taken.size());
  EXPECT_LE(MaxChannelDifference(Bytes(Hex(0xE5484D)), PixelAt(taken.front(), kReadSize - 3, 8)), 3);
}

}  // namespace
}  // namespace engine::render_test
