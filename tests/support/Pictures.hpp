#pragma once
// Pictures that tests in real windows draw: where they are kept for a person to look at (ORBUL_TEST_OUTPUT
// when set, else <build>/test-output, ORBUL_TEST_OUTPUT_DIR), their pixels read as colours, and the skip of a
// test that finds no window to draw in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Vector.hpp"
#include "engine/render/Bitmap.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/PngFile.hpp"

namespace test_support {

inline std::filesystem::path TestOutputFolder() {
  if (const char* env = std::getenv("ORBUL_TEST_OUTPUT"); env != nullptr && *env != '\0') return env;
  return ORBUL_TEST_OUTPUT_DIR;
}

// Writes a picture as <test output>/<name>.png; false when it could not be written.
inline bool SavePicture(const engine::Bitmap& picture, const std::string& name) {
  const std::filesystem::path file = TestOutputFolder() / (name + ".png");
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  return engine::WritePng(picture, file.string());
}

// The colour of a pixel, 0..1; clear outside the picture.
inline engine::Color PixelAt(const engine::Bitmap& bitmap, engine::Vec2 pixel) {
  const int x = static_cast<int>(pixel.x);
  const int y = static_cast<int>(pixel.y);
  if (bitmap.Empty() || x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) return engine::Color::Clear();
  const std::uint8_t* p = bitmap.At(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Distance between colours in RGB, 0..sqrt(3).
inline float ColourDistance(engine::Color a, engine::Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

}  // namespace test_support

// Skips a test when no window could be opened (no display): `window` has Ready() and Error().
#define REQUIRE_WINDOW(window) \
  if (!(window).Ready()) GTEST_SKIP() << "no window: " << (window).Error()
