// The clip's GIF read back through giflib's own decoder: as many frames as recorded, their size and delays,
// one palette for the whole clip, unchanged pixels transparent (only the changed rectangle stored), the loop,
// and a colour error within 3 % of the range; the size limit halves the frame rate.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "game/share/GifClip.hpp"

namespace Marrowen {
namespace {

struct Rgb8 {
  std::uint8_t r, g, b;
};

// Frames that look like the game's: a light background with a soft vertical gradient, four coloured tiles,
// one of them sliding across, and a shaded edge under each tile.
std::vector<std::vector<Rgb8>> GameLikeFrames(int width, int height, int count) {
  std::vector<std::vector<Rgb8>> frames;
  // Painted in index order, so a later tile covers an earlier one where they meet; tile 0, which
  // moves, is always underneath.
  const Rgb8 tiles[] = {{230, 159, 0}, {204, 121, 167}, {0, 158, 115}, {0, 114, 178}};
  for (int f = 0; f < count; ++f) {
    std::vector<Rgb8> frame(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Integer division makes the gradient a row of flat bands: 243 at the top, and at height
        // 512 the last row gives 243 - 28 = 215. Green adds 4 and peaks at 247, so nothing
        // overflows a byte.
        const auto shade = static_cast<std::uint8_t>(243 - 29 * y / height);
        frame[static_cast<std::size_t>(y) * width + x] = {shade, static_cast<std::uint8_t>(shade + 4), 251};
      }
    }
    for (int t = 0; t < 4; ++t) {
      const int size = width / 6;
      int left = width / 8 + t * (width / 5);
      int top = height / 3 + (t % 2) * size;
      // The modulus keeps the whole tile inside the frame. At width 288 the tile is 48 wide and
      // left runs 0, 3, 6 up to 147 in frame 49, wrapping only at 240.
      if (t == 0) left = (f * 3) % (width - size);  // the sliding one
      // The four extra rows below the square are the shaded edge, at three quarters of the tile's
      // colour; both loops also stop at the frame's border.
      for (int y = top; y < top + size + 4 && y < height; ++y) {
        for (int x = left; x < left + size && x < width; ++x) {
          const bool edge = y >= top + size;
          const Rgb8 c = tiles[t];
          frame[static_cast<std::size_t>(y) * width + x] =
              edge ? Rgb8{static_cast<std::uint8_t>(c.r * 3 / 4), static_cast<std::uint8_t>(c.g * 3 / 4),
                          static_cast<std::uint8_t>(c.b * 3 / 4)}
                   : c;
        }
      }
    }
    frames.push_back(std::move(frame));
  }
  return frames;
}

// Packs each frame row by row into RGB565, so the encoder already starts from colours with their
// low bits lost. The sizes are taken as given, not checked against the frames.
std::shared_ptr<const ClipFrames> ToClip(const std::vector<std::vector<Rgb8>>& frames, int width, int height,
                                         int delay) {
  auto clip = std::make_shared<ClipFrames>();
  clip->width = width;
  clip->height = height;
  clip->delayCentiseconds = delay;
  for (const auto& frame : frames) {
    std::vector<std::uint16_t> packed;
    for (const Rgb8& c : frame) packed.push_back(ToRgb565(c.r, c.g, c.b));
    clip->frames.push_back(std::move(packed));
  }
  return clip;
}

// Drives the encoder to its end as the recorder would, one step at a time, and checks on the way
// that progress never falls. An empty result means the encoder finished without a clip, which
// callers test for.
std::vector<std::uint8_t> Encode(const std::shared_ptr<const ClipFrames>& clip, std::size_t maxBytes,
                                 int* strideOut = nullptr, int* stepsOut = nullptr) {
  GifClipEncoder encoder(clip, maxBytes);
  int steps = 0;
  float last = -1;
  while (!encoder.Step()) {
    ++steps;
    // The small allowance absorbs float rounding; starting from -1 lets a first progress of 0
    // pass.
    EXPECT_GE(encoder.Progress(), last - 1e-6f);
    last = encoder.Progress();
  }
  EXPECT_FLOAT_EQ(1.0f, encoder.Progress());
  if (strideOut) *strideOut = encoder.FrameStride();
  if (stepsOut) *stepsOut = steps;
  return encoder.Bytes();
}

// Feeds giflib from memory. The decoder holds only a pointer to this struct, and this one only a
// pointer to the bytes, so both must outlive the open GIF.
struct Reader {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
  static int Read(GifFileType* gif, GifByteType* out, int size) {
    auto* r = static_cast<Reader*>(gif->UserData);
    // Clamped to what is left, so `at` never passes the end and the subtraction cannot wrap. A
    // truncated file gives a short read, which giflib treats as an error.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), r->bytes->size() - r->at);
    std::memcpy(out, r->bytes->data() + r->at, n);
    r->at += n;
    return static_cast<int>(n);
  }
};

struct Decoded {
  int width = 0, height = 0, frames = 0;
  std::vector<int> delays;
  std::vector<std::vector<Rgb8>> shown;  // each frame as displayed (earlier frames showing through)
  std::vector<int> storedPixels;         // of each frame's own rectangle
  bool loops = false;
  bool localPalettes = false;
};

// Replays the GIF onto one canvas, as a viewer would. A file that cannot be opened or read leaves
// `frames` at 0, so callers check the count before indexing the vectors.
Decoded Decode(const std::vector<std::uint8_t>& bytes) {
  Decoded d;
  Reader reader{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, &Reader::Read, &error);
  if (!gif) return d;
  if (DGifSlurp(gif) != GIF_OK) {
    DGifCloseFile(gif, &error);
    return d;
  }
  d.width = gif->SWidth;
  d.height = gif->SHeight;
  d.frames = gif->ImageCount;
  // Kept from frame to frame without applying any disposal mode, so it is right for frames that
  // are left in place under the next.
  std::vector<Rgb8> canvas(static_cast<std::size_t>(d.width) * d.height, {0, 0, 0});
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    d.delays.push_back(control.DelayTime);
    if (image.ImageDesc.ColorMap) d.localPalettes = true;
    // Colours always come from the shared palette; a frame with its own is only flagged above.
    const ColorMapObject* map = gif->SColorMap;
    const GifImageDesc& desc = image.ImageDesc;
    d.storedPixels.push_back(desc.Width * desc.Height);
    for (int y = 0; y < desc.Height; ++y) {
      for (int x = 0; x < desc.Width; ++x) {
        const int index = image.RasterBits[y * desc.Width + x];
        // A transparent pixel leaves the canvas alone, so the colour of an earlier frame shows
        // through.
        if (index == control.TransparentColor) continue;
        const GifColorType c = map->Colors[index];
        // The stored rectangle has its own origin: with Left 10, Top 5 and a canvas 288 wide, its
        // pixel (2, 1) lands at 6 * 288 + 12 = 1740.
        canvas[static_cast<std::size_t>(desc.Top + y) * d.width + desc.Left + x] = {c.Red, c.Green, c.Blue};
      }
    }
    d.shown.push_back(canvas);
    for (int e = 0; e < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = image.ExtensionBlocks[e];
      // The name is 11 bytes without a terminator, so the length is checked first and the bytes
      // are compared by count.
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
        d.loops = true;
      }
    }
  }
  DGifCloseFile(gif, &error);
  return d;
}

TEST(GifClip, RoundTripsThroughGiflibWithOnePaletteAndASmallError) {
  constexpr int kWidth = 288, kHeight = 512, kFrames = 50, kDelay = 8;
  const auto frames = GameLikeFrames(kWidth, kHeight, kFrames);
  const auto bytes = Encode(ToClip(frames, kWidth, kHeight, kDelay), GifClipEncoder::kDefaultMaxBytes);
  ASSERT_FALSE(bytes.empty());
  EXPECT_LE(bytes.size(), GifClipEncoder::kDefaultMaxBytes);
  const Decoded d = Decode(bytes);
  EXPECT_EQ(kWidth, d.width);
  EXPECT_EQ(kHeight, d.height);
  ASSERT_EQ(kFrames, d.frames);
  EXPECT_EQ(std::vector<int>(kFrames, kDelay), d.delays);
  EXPECT_FALSE(d.localPalettes) << "one palette for the whole clip";
  EXPECT_TRUE(d.loops);
  // The first frame whole, later ones only the sliding tile's rectangle.
  EXPECT_EQ(kWidth * kHeight, d.storedPixels[0]);
  // A 48-pixel tile moving 3 pixels changes at most 51 columns by 52 rows, 2652 pixels, far below
  // the quarter frame of 36864.
  for (int i = 1; i < kFrames; ++i) EXPECT_LT(d.storedPixels[i], kWidth * kHeight / 4) << "frame " << i;
  // Mean colour error per pixel and channel, of the range.
  double error = 0;
  for (int f = 0; f < kFrames; ++f) {
    for (std::size_t i = 0; i < frames[f].size(); ++i) {
      // Measured against the frames before packing, so the RGB565 loss counts along with the
      // palette's.
      error += std::abs(frames[f][i].r - d.shown[f][i].r) + std::abs(frames[f][i].g - d.shown[f][i].g) +
               std::abs(frames[f][i].b - d.shown[f][i].b);
    }
  }
  error /= 3.0 * 255.0 * kFrames * static_cast<double>(kWidth) * kHeight;
  EXPECT_LE(error, 0.03);
}

TEST(GifClip, AClipOverItsSizeLimitKeepsEveryOtherFrameAtTwiceTheDelay) {
  constexpr int kWidth = 96, kHeight = 96, kFrames = 20;
  // Noise that changes everywhere every frame compresses badly.
  std::vector<std::vector<Rgb8>> frames;
  std::uint32_t seed = 7;
  for (int f = 0; f < kFrames; ++f) {
    std::vector<Rgb8> frame;
    for (int i = 0; i < kWidth * kHeight; ++i) {
      // A fixed seed and wrapping unsigned arithmetic give the same noise on every run. The low
      // byte is left out because the low bits of such a generator repeat quickly.
      seed = seed * 1664525u + 1013904223u;
      frame.push_back({static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                       static_cast<std::uint8_t>(seed >> 8)});
    }
    frames.push_back(std::move(frame));
  }
  const auto clip = ToClip(frames, kWidth, kHeight, 8);
  // A limit of 64 MiB leaves room for every frame, giving the full size to set the next limit
  // from. Three quarters of it is too small for all the frames but leaves slack over the roughly
  // half that every other frame needs.
  const std::size_t full = Encode(clip, std::size_t(64) << 20).size();
  int stride = 0;
  const auto bytes = Encode(clip, full * 3 / 4, &stride);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(2, stride);
  EXPECT_LE(bytes.size(), full * 3 / 4);
  const Decoded d = Decode(bytes);
  EXPECT_EQ(kFrames / 2, d.frames);
  // Ten frames of 16 last as long as twenty of 8, so the clip still plays at its true speed.
  EXPECT_EQ(std::vector<int>(kFrames / 2, 16), d.delays);
  // Still over the limit at half the rate: no clip rather than a broken one.
  EXPECT_TRUE(Encode(clip, 1000).empty());
}

TEST(GifClip, RefusesFramesThatDoNotMatchTheirSize) {
  auto clip = std::make_shared<ClipFrames>();
  clip->width = 4;
  clip->height = 4;
  // A 4 x 4 frame needs 16 values. The first frame is right and the second one short, so checking
  // only the first would not be enough.
  clip->frames = {std::vector<std::uint16_t>(16, 0), std::vector<std::uint16_t>(15, 0)};
  GifClipEncoder encoder(clip);
  // Refusal counts as finished, so a loop that steps until true ends at once.
  EXPECT_TRUE(encoder.Step());
  EXPECT_TRUE(encoder.Bytes().empty());
  GifClipEncoder empty(std::make_shared<ClipFrames>());
  EXPECT_TRUE(empty.Step());
  EXPECT_TRUE(empty.Bytes().empty());
}

TEST(GifClip, Rgb565KeepsEachChannelWithinItsStep) {
  // Red and blue have 32 levels about 8.2 apart, green 64 about 4 apart, so rounding to the
  // nearest errs by at most 4 and 2. Cutting the low bits off would fail: 5 would become 0, an
  // error of 5.
  for (int v = 0; v < 256; v += 5) {
    const auto c = static_cast<std::uint8_t>(v);
    const Rgb back = FromRgb565(ToRgb565(c, c, c));
    EXPECT_LE(std::abs(back.r - v), 4) << v;
    EXPECT_LE(std::abs(back.g - v), 2) << v;
    EXPECT_LE(std::abs(back.b - v), 4) << v;
  }
  // Both ends must come back exactly; widening by a plain shift would turn white into 248, 252,
  // 248.
  EXPECT_EQ((Rgb{255, 255, 255}), FromRgb565(ToRgb565(255, 255, 255)));
  EXPECT_EQ((Rgb{0, 0, 0}), FromRgb565(ToRgb565(0, 0, 0)));
}

}  // namespace
}  // namespace Marrowen
