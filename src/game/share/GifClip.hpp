#pragma once
// The animated clip as a GIF: frames kept in RGB565 (two bytes a pixel), one palette of at most 255 colours
// for the whole clip (median cut over the colours of sampled frames; the game's colours are few, so the
// error stays small and no frame flickers between palettes), each frame after the first storing only the
// rectangle of pixels that changed, the unchanged ones transparent. The clip loops.
//
// The encoder works in steps (a sampled frame's colours, the palette, one frame's pixels), each short, so it
// runs on a thread of its own or a slice at a time between the frames of a loop that has no threads. When
// the whole clip would exceed its size limit it starts again with every other frame, at half the rate.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Marrowen {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

std::uint16_t ToRgb565(std::uint8_t r, std::uint8_t g, std::uint8_t b);
Rgb FromRgb565(std::uint16_t colour);

// Frames of one size, oldest first.
struct ClipFrames {
  int width = 0, height = 0;
  int delayCentiseconds = 8;  // between two frames
  std::vector<std::vector<std::uint16_t>> frames;
};

class GifClipEncoder {
 public:
  static constexpr std::size_t kDefaultMaxBytes = 2 * 1024 * 1024;
  static constexpr int kTransparentIndex = 255;

  // The frames are shared, read only (a player may show them meanwhile).
  explicit GifClipEncoder(std::shared_ptr<const ClipFrames> clip, std::size_t maxBytes = kDefaultMaxBytes);
  ~GifClipEncoder();
  GifClipEncoder(const GifClipEncoder&) = delete;
  GifClipEncoder& operator=(const GifClipEncoder&) = delete;

  // Does one step; true once the clip is finished (or failed: Bytes() is empty then).
  bool Step();
  bool Done() const { return done_; }
  // 0 … 1.
  float Progress() const;
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  // The clip's colours (index kTransparentIndex is never one).
  const std::vector<Rgb>& Palette() const { return palette_; }
  // Every how many recorded frames one was kept (2 after the size limit made it start again).
  int FrameStride() const { return stride_; }
  const ClipFrames& Clip() const { return *clip_; }

 private:
  struct Writer;
  void CountColours(const std::vector<std::uint16_t>& frame);
  void BuildPalette();
  std::uint8_t IndexOf(std::uint16_t colour);
  bool Begin();
  bool WriteFrame(const std::vector<std::uint16_t>& frame);
  bool Finish();
  void Fail();
  float Measured() const;

  std::shared_ptr<const ClipFrames> clip_;
  std::size_t maxBytes_;
  std::vector<std::uint32_t> histogram_;
  std::vector<Rgb> palette_;
  std::vector<std::uint8_t> lut_;    // 565 colour → palette index
  std::vector<std::uint8_t> known_;  // whether lut_ holds the colour's index yet
  std::vector<std::uint8_t> previous_, current_, line_;
  std::vector<std::uint8_t> bytes_;
  Writer* writer_ = nullptr;
  std::size_t sampled_ = 0;  // frames counted into the histogram
  std::size_t written_ = 0;  // frames written
  int stride_ = 1;
  bool paletteBuilt_ = false;
  bool done_ = false;
  mutable float progressShown_ = 0;
};

}  // namespace Marrowen
