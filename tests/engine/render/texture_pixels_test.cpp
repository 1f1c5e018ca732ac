// Texture pixels on the CPU: the mipmap levels made at upload, and textures painted when first asked for
// (one by one, or side by side for a frame that needs several).
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Bitmap.hpp"
#include "engine/render/MipChain.hpp"

namespace engine {
namespace {

// Checks how HalveBitmap shrinks pixels and that TextureRegistry runs a painter once, when its
// texture is first needed. Filled builds the small bitmaps used as input and as painter results;
// it does not compare the byte count with the size and format, so callers must pass matching
// bytes. Get runs a waiting painter on demand, while PaintTogether runs those of a whole frame
// beforehand, so that later Get calls find the pixels ready. The painters count their runs in
// captured counters, which must outlive the registry's use of them.
Bitmap Filled(int width, int height, PixelFormat format, std::vector<std::uint8_t> pixels) {
  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.format = format;
  bitmap.pixels = std::move(pixels);
  return bitmap;
}

TEST(MipChain, EachLevelHalvesAndAveragesTheBlockItCovers) {
  struct Case {
    const char* what;
    Bitmap level;
    int width, height;
    std::vector<std::uint8_t> expected;
  };
  // The sums behind the expected bytes: 765 / 4 = 191.25 gives 191; the left block's red is (10 +
  // 30 + 10 + 30) / 4 = 20; the column gives 100 / 2 = 50 and 455 / 2 = 227.5, rounded up to 228;
  // in the odd row (10 + 30) / 2 = 20 and the 250 is dropped.
  const Case cases[] = {
      {"2x2 R8 to its rounded mean", Filled(2, 2, PixelFormat::R8, {0, 255, 255, 255}), 1, 1, {191}},
      {"4x2 RGBA, two blocks",
       Filled(4, 2, PixelFormat::RGBA8, {10, 20, 30, 255, 30, 40, 50, 255, 0, 0, 0, 0, 100, 100, 100, 100,  //
                                         10, 20, 30, 255, 30, 40, 50, 255, 0, 0, 0, 0, 100, 100, 100, 100}),
       2,
       1,
       {20, 30, 40, 255, 50, 50, 50, 50}},
      {"one pixel wide: the column halves alone", Filled(1, 4, PixelFormat::R8, {0, 100, 200, 255}), 1, 2, {50, 228}},
      {"odd width: the last column is left out", Filled(3, 1, PixelFormat::R8, {10, 30, 250}), 1, 1, {20}},
  };
  for (const Case& c : cases) {
    const Bitmap half = HalveBitmap(c.level);
    EXPECT_EQ(half.width, c.width) << c.what;
    EXPECT_EQ(half.height, c.height) << c.what;
    EXPECT_EQ(half.format, c.level.format) << c.what;
    EXPECT_EQ(half.pixels, c.expected) << c.what;
  }
}

TEST(MipChain, AChainEndsAtOnePixel) {
  Bitmap level = Filled(8, 2, PixelFormat::R8, std::vector<std::uint8_t>(16, 77));
  int levels = 1;
  // Both sides must be tested, since the shorter one reaches 1 first and then stays there while
  // the other goes on halving.
  while (level.width > 1 || level.height > 1) {
    level = HalveBitmap(level);
    ++levels;
    // R8 has one byte per pixel. This has to stop the test on a mismatch, because front() on an
    // empty vector is undefined.
    ASSERT_EQ(level.pixels.size(), static_cast<std::size_t>(level.width * level.height));
    EXPECT_EQ(level.pixels.front(), 77) << "a flat picture stays flat";
  }
  EXPECT_EQ(levels, 4);  // 8x2, 4x1, 2x1, 1x1
}

TEST(PaintedTexture, IsPaintedOnceWhenFirstAskedFor) {
  TextureRegistry textures;
  int painted = 0;
  const TextureId id = textures.SetPainted("art", [&painted] {
    ++painted;
    return std::make_shared<const Bitmap>(Filled(1, 1, PixelFormat::R8, {9}));
  });
  EXPECT_EQ(textures.Find("art"), id);
  EXPECT_FALSE(textures.Painted(id));
  // Find and Painted have both been called by now, so this also shows that neither of them runs
  // the painter.
  EXPECT_EQ(painted, 0) << "nothing is painted until it is drawn";

  const TextureEntry* entry = textures.Get(id);
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(entry->bitmap, nullptr);
  EXPECT_EQ(entry->bitmap->pixels[0], 9);
  EXPECT_TRUE(textures.Painted(id));
  textures.Get(id);
  EXPECT_EQ(painted, 1);

  // Setting pixels replaces a painter not yet run, and raises the version as any replacement does.
  const TextureId other = textures.SetPainted("later", [&painted] {
    ++painted;
    return std::make_shared<const Bitmap>();
  });
  // Copied out as a number before Set, to have the old value to compare with. The test asks only
  // that the version rises, not by how much.
  const std::uint32_t version = textures.Get(other)->version;
  textures.Set("later", std::make_shared<const Bitmap>(Filled(1, 1, PixelFormat::R8, {1})));
  EXPECT_EQ(textures.Get(other)->bitmap->pixels[0], 1);
  EXPECT_GT(textures.Get(other)->version, version);
}

TEST(PaintedTexture, APainterThatThrowsIsNotRetriedEveryFrame) {
  TextureRegistry textures;
  int tries = 0;
  // The return type must be spelled out: a body that only throws would be deduced as void, which
  // does not fit a painter.
  const TextureId id = textures.SetPainted("broken", [&tries]() -> std::shared_ptr<const Bitmap> {
    ++tries;
    throw std::runtime_error("no pixels");
  });
  EXPECT_THROW(textures.Get(id), std::runtime_error);
  // The failed attempt uses the painter up. The exception reaches the caller once, and this second
  // Get returns an entry without a bitmap.
  const TextureEntry* entry = textures.Get(id);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->bitmap, nullptr) << "left without pixels, which the device skips";
  EXPECT_EQ(tries, 1);
}

TEST(PaintedTexture, TexturesPaintedTogetherArePaintedOnceEachAndTheRestWait) {
  TextureRegistry textures;
  // Atomic because painters may run on several threads at once.
  std::atomic<int> paintings{0};
  const auto painter = [&paintings](std::uint8_t value) {
    // The value is captured by copy, since the inner lambda outlives the call that made it. It
    // becomes the texture's only pixel, so a mix-up between textures would show.
    return [&paintings, value] {
      ++paintings;
      return std::make_shared<const Bitmap>(Filled(1, 1, PixelFormat::R8, {value}));
    };
  };
  std::vector<TextureId> shown;
  for (std::uint8_t i = 0; i < 6; ++i) shown.push_back(textures.SetPainted("shown" + std::to_string(i), painter(i)));
  const TextureId waiting = textures.SetPainted("closed panel", painter(99));
  const TextureId plain = textures.Set("plain", std::make_shared<const Bitmap>(Filled(1, 1, PixelFormat::R8, {7})));
  std::vector<TextureId> frame = shown;
  frame.insert(frame.end(), {shown[0], plain, kNoTexture, 1000});  // repeats, painted ones, no texture, unknown

  textures.PaintTogether(frame, 4);
  EXPECT_EQ(paintings.load(), 6);
  for (std::uint8_t i = 0; i < 6; ++i) {
    // Painted has to be asked before Get, which would paint a waiting texture itself and hide that
    // PaintTogether had missed it.
    ASSERT_TRUE(textures.Painted(shown[i]));
    EXPECT_EQ(textures.Get(shown[i])->bitmap->pixels[0], i);
  }
  EXPECT_FALSE(textures.Painted(waiting)) << "a texture the frame does not draw waits";
  textures.PaintTogether(frame, 4);
  textures.Get(shown[3]);
  EXPECT_EQ(paintings.load(), 6) << "none is painted twice";

  // One thread, or one texture to paint: left to Get, as before.
  textures.PaintTogether(std::vector<TextureId>{waiting}, 4);
  textures.PaintTogether(std::vector<TextureId>{waiting, waiting}, 1);
  EXPECT_FALSE(textures.Painted(waiting));
}

TEST(PaintedTexture, APainterThatThrowsAmongOthersLeavesOnlyItsTextureWithoutPixels) {
  TextureRegistry textures;
  const TextureId good =
      textures.SetPainted("good", [] { return std::make_shared<const Bitmap>(Filled(1, 1, PixelFormat::R8, {5})); });
  int tries = 0;
  const TextureId broken = textures.SetPainted("broken", [&tries]() -> std::shared_ptr<const Bitmap> {
    ++tries;
    throw std::runtime_error("no pixels");
  });
  // The exception comes out of PaintTogether itself, so the later Get of the broken texture does
  // not throw.
  EXPECT_THROW(textures.PaintTogether(std::vector<TextureId>{broken, good}, 2), std::runtime_error);
  // Holds whether the good texture was painted before the exception came out or is painted by this
  // Get.
  EXPECT_EQ(textures.Get(good)->bitmap->pixels[0], 5);
  EXPECT_EQ(textures.Get(broken)->bitmap, nullptr);
  EXPECT_EQ(tries, 1) << "not tried again";
}

}  // namespace
}  // namespace engine
