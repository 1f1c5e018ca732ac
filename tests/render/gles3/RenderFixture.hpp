/*
 * Gives each render test its own window, GL context and device, with helpers to compose a frame
 * and measure the result. A test builds a view, adds Mesh draws coloured through Hex, and passes
 * the frame to Render, which draws it, saves the PNG and returns the bitmap for PixelAt. Colours
 * are then compared as 0 to 255 channels, with Bytes converting the expected one. SetUp creates
 * window, context, log capture and device in that order, and TearDown releases them in reverse.
 */
#pragma once
// A hidden SDL2 window with an OpenGL ES 3.0 context and a Gles3Device on it, plus helpers to build frames
// and read pixels. Tests skip when there is no video (run them under xvfb-run). Every rendered frame is
// written as a PNG under the test output folder (ORBUL_TEST_OUTPUT, else <build>/test-output).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "drivers/gles3/Gles3Device.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/PngFile.hpp"
#include "support/Pictures.hpp"

namespace engine::render_test {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

// RGB565 pixels widened to bytes (opaque).
inline Rgba PixelAt(const Bitmap& bitmap, int x, int y) {
  // Coordinates outside the picture read the nearest edge pixel. The bitmap needs at least one
  // pixel, since std::clamp requires low <= high.
  const std::uint8_t* p = bitmap.At(std::clamp(x, 0, bitmap.width - 1), std::clamp(y, 0, bitmap.height - 1));
  if (bitmap.format == PixelFormat::RGB565) {
    std::uint16_t v = 0;
    std::memcpy(&v, p, sizeof v);
    const int r = v >> 11, g = (v >> 5) & 0x3F, b = v & 0x1F;
    // Adding half the divisor rounds to nearest: a red of 16 gives (4080 + 15) / 31 = 132, where
    // plain division would give 131.
    return {(r * 255 + 15) / 31, (g * 255 + 31) / 63, (b * 255 + 15) / 31, 255};
  }
  // Four bytes are read here, so a single-channel bitmap must not be passed in.
  return {p[0], p[1], p[2], p[3]};
}

inline Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

inline Rgba Bytes(Color c) {
  // Clamping comes first so that out-of-range colours saturate; 0.5 becomes 127.5 and rounds to
  // 128.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Alpha is left out of the comparison.
inline int MaxChannelDifference(Rgba a, Rgba b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The weights add up to 1, so the result keeps the 0 to 255 range of the channels.
inline float Luminance(Rgba c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Where a world point lands on a target of width × height, in pixels from the top-left corner.
inline Vec2 ProjectToPixel(const RenderView& view, int width, int height, Vec3 world) {
  const Vec3 ndc = (view.projection * view.view).TransformPoint(world);
  // Y is flipped because clip space points up and pixel rows run down: on a 64 × 64 target, (0, 0)
  // lands on (32, 32) and y = 1 on row 0.
  return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(width), (1.0f - ndc.y) * 0.5f * static_cast<float>(height)};
}

inline RenderView PerspectiveView(Vec3 eye, Quat rotation, float fovDegrees, float aspect) {
  RenderView view;
  view.view = Mat4::View(eye, rotation);
  view.projection = Mat4::Perspective(fovDegrees, aspect, 0.3f, 100.0f);
  view.eye = eye;
  return view;
}

inline RenderView OrthographicView(Vec3 eye, Quat rotation, float halfHeight, float aspect) {
  RenderView view;
  view.view = Mat4::View(eye, rotation);
  // With halfHeight 2 on a 64 pixel high target, one world unit covers 64 / 4 = 16 pixels.
  view.projection = Mat4::Orthographic(halfHeight, aspect, 0.3f, 100.0f);
  view.eye = eye;
  return view;
}

inline MeshDraw Mesh(PrimitiveMesh shape, Vec3 position, Vec3 scale, Color color) {
  MeshDraw draw;
  draw.mesh = shape;
  draw.position = position;
  draw.scale = scale;
  draw.color = color;
  return draw;
}

using test_support::TestOutputFolder;

class RenderDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Video starts once per process and stays up, so the GL driver stays loaded until the program ends.
    static const bool video = SDL_Init(SDL_INIT_VIDEO) == 0;
    // The skip returns from SetUp with every member still null, and TearDown runs all the same.
    if (!video) GTEST_SKIP() << "no video device: " << SDL_GetError();
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow("orbul render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWindowSize,
                               kWindowSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(nullptr, window_) << SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    ASSERT_NE(nullptr, context_) << SDL_GetError();
    ASSERT_EQ(0, SDL_GL_MakeCurrent(window_, context_)) << SDL_GetError();
    // Capture starts before the device exists, so errors logged while it builds its shaders are
    // caught too.
    log_ = std::make_unique<LogCapture>();
    device_ = std::make_unique<Gles3Device>();
    ASSERT_TRUE(device_->Ready());
  }

  void TearDown() override {
    // The device goes while its context is still current and the log still listens.
    device_.reset();
    // Null when SetUp stopped early. A test that provokes an error on purpose must clear the log
    // before it ends, or this loop fails it.
    if (log_) {
      for (const LogLine& line : log_->Lines()) {
        EXPECT_NE(LogLevel::Error, line.level) << line.text;
      }
      log_.reset();
    }
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }

  // Draws offscreen and keeps the picture as <output>/<suite>.<test><suffix>.png.
  Bitmap Render(const RenderFrame& frame, const std::string& suffix = "") {
    std::optional<Bitmap> bitmap = device_->DrawToBitmap(frame);
    EXPECT_TRUE(bitmap.has_value());
    // EXPECT_TRUE does not stop the test, so a failed draw hands back an empty bitmap.
    if (!bitmap) return {};
    EXPECT_EQ(frame.width, bitmap->width);
    EXPECT_EQ(frame.height, bitmap->height);
    SavePicture(*bitmap, suffix);
    return *bitmap;
  }

  void SavePicture(const Bitmap& bitmap, const std::string& suffix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder = TestOutputFolder() / "render_device";
    std::error_code error;
    // The error code overload does not throw; a folder that could not be made shows up as a failed
    // write below.
    std::filesystem::create_directories(folder, error);
    // A test that renders more than once needs a different suffix each time, or the later picture
    // overwrites the earlier.
    const std::string name = std::string(info->test_suite_name()) + "." + info->name() + suffix + ".png";
    EXPECT_TRUE(WritePng(Widened(bitmap), (folder / name).string())) << (folder / name);
  }

  // RGBA8 as it is; RGB565 widened to it (PNG has no such layout).
  static Bitmap Widened(const Bitmap& bitmap) {
    if (bitmap.format != PixelFormat::RGB565) return bitmap;
    Bitmap wide;
    wide.width = bitmap.width;
    wide.height = bitmap.height;
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        const Rgba p = PixelAt(bitmap, x, y);
        for (int c : {p.r, p.g, p.b, p.a}) wide.pixels.push_back(static_cast<std::uint8_t>(c));
      }
    }
    return wide;
  }

  static RenderFrame Frame(int width, int height) {
    RenderFrame frame;
    frame.width = width;
    frame.height = height;
    return frame;
  }

  // This does not limit the pictures: Render draws offscreen at the frame's own size.
  static constexpr int kWindowSize = 64;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<LogCapture> log_;
  std::unique_ptr<Gles3Device> device_;
};

}  // namespace engine::render_test
