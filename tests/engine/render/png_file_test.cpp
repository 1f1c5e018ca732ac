// PNG pictures of bitmaps: what is written reads back the same, and failures answer false.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/PngFile.hpp"
#include "support/TempFolder.hpp"

namespace engine {
namespace {

// Fixture for writing a bitmap with WritePng and decoding it with stb_image, a separate reader, so
// that an error in the writer is not cancelled by a matching one in the loader.
class PngFileTest : public ::testing::Test {
 protected:
  // Reads a PNG back as it is stored: the pixels and the number of channels.
  static Bitmap Load(const std::string& path, int& channels) {
    Bitmap bitmap;
    int width = 0, height = 0;
    // The last argument, 0, keeps the channel count stored in the file instead of converting. The
    // deleter frees the pixels on each way out.
    std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(path.c_str(), &width, &height, &channels, 0),
                                                         stbi_image_free);
    if (!data) return bitmap;
    bitmap.width = width;
    bitmap.height = height;
    // Any count other than 1 is labelled RGBA8, so the tests check channels as well as the pixels.
    bitmap.format = channels == 1 ? PixelFormat::R8 : PixelFormat::RGBA8;
    bitmap.pixels.assign(data.get(), data.get() + static_cast<std::size_t>(width) * height * channels);
    return bitmap;
  }

  test_support::TempFolder folder;
};

TEST_F(PngFileTest, RgbaPixelsReadBackTopRowFirst) {
  Bitmap bitmap{3, 2, PixelFormat::RGBA8, {}};
  // The values differ from pixel to pixel, and alpha falls from 255 to 55, so swapped rows,
  // swapped channels or a dropped alpha would break the comparison.
  for (int i = 0; i < 6; ++i) {
    bitmap.pixels.insert(bitmap.pixels.end(),
                         {static_cast<std::uint8_t>(40 * i), static_cast<std::uint8_t>(255 - 30 * i),
                          static_cast<std::uint8_t>(7 * i), static_cast<std::uint8_t>(255 - 40 * i)});
  }
  const std::string path = (folder / "rgba.png").string();
  ASSERT_TRUE(WritePng(bitmap, path));
  int channels = 0;
  const Bitmap back = Load(path, channels);
  EXPECT_EQ(4, channels);
  EXPECT_EQ(3, back.width);
  EXPECT_EQ(2, back.height);
  EXPECT_EQ(bitmap.pixels, back.pixels);
}

TEST_F(PngFileTest, SingleChannelIsWrittenAsGrey) {
  const Bitmap bitmap{2, 2, PixelFormat::R8, {0, 90, 180, 255}};
  const std::string path = (folder / "grey.png").string();
  ASSERT_TRUE(WritePng(bitmap, path));
  int channels = 0;
  const Bitmap back = Load(path, channels);
  EXPECT_EQ(1, channels);
  EXPECT_EQ(bitmap.pixels, back.pixels);
}

TEST_F(PngFileTest, RefusesEmptyOrShortBitmapsAndUnwritablePaths) {
  EXPECT_FALSE(WritePng(Bitmap{}, (folder / "empty.png").string()));
  // One byte short: 4 x 4 pixels of 4 bytes need 64, and this has 63.
  EXPECT_FALSE(WritePng(Bitmap{4, 4, PixelFormat::RGBA8, std::vector<std::uint8_t>(4 * 4 * 4 - 1)},
                        (folder / "short.png").string()));
  // The size check has to come before the file is created, or a refused bitmap would leave a file
  // behind.
  EXPECT_FALSE(std::filesystem::exists(folder / "short.png"));
  // The bitmap itself is complete, so only the folder that does not exist can make this fail.
  EXPECT_FALSE(WritePng(Bitmap{1, 1, PixelFormat::RGBA8, {1, 2, 3, 4}}, (folder / "missing" / "x.png").string()));
}

}  // namespace
}  // namespace engine
