/*
 * Turns a clip into GIF bytes through repeated calls of Step, which moves through fixed stages:
 * count the colours of sampled frames, cut them down to a palette, open the giflib writer, write
 * one frame a call, close. Each stage feeds the next through members: the histogram becomes the
 * palette, the palette fills the lookup table on demand, and the indices of the last written frame
 * decide what the next one stores. Passing the size limit at the full rate drops the output and
 * reopens the writer at half the rate, with the palette and lookup table kept. A failure ends with
 * done_ set and no bytes.
 */
#include "game/share/GifClip.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Marrowen {

namespace {

constexpr int kMaxColours = 255;         // and the transparent index
constexpr std::size_t kSampleEvery = 2;  // frames counted into the palette: every other one

// A half-open range of the entry list. Splitting a box sorts only inside its own range, so the
// ranges of the other boxes stay valid.
struct Box {
  std::size_t begin, end;  // entries
  std::uint64_t weight;
  int channel;  // of the widest range
  int range;
};

struct Entry {
  Rgb colour;
  std::uint32_t count;
};

int Channel(const Rgb& c, int channel) { return channel == 0 ? c.r : channel == 1 ? c.g : c.b; }

// Must run on each new box before it is scored, as boxes are made with zero weight and range. On
// equal ranges the earlier channel wins, in the order red, green, blue.
void Measure(Box& box, const std::vector<Entry>& entries) {
  int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
  box.weight = 0;
  for (std::size_t i = box.begin; i < box.end; ++i) {
    box.weight += entries[i].count;
    for (int c = 0; c < 3; ++c) {
      low[c] = std::min(low[c], Channel(entries[i].colour, c));
      high[c] = std::max(high[c], Channel(entries[i].colour, c));
    }
  }
  box.channel = 0;
  box.range = -1;
  for (int c = 0; c < 3; ++c) {
    if (high[c] - low[c] > box.range) {
      box.range = high[c] - low[c];
      box.channel = c;
    }
  }
}

// Averages by pixel count, and adding w / 2 rounds to the nearest: red 10 on 3 pixels and red 20
// on 1 give (50 + 2) / 4 = 13.
Rgb Mean(const Box& box, const std::vector<Entry>& entries) {
  std::uint64_t sum[3] = {0, 0, 0};
  for (std::size_t i = box.begin; i < box.end; ++i) {
    for (int c = 0; c < 3; ++c) sum[c] += static_cast<std::uint64_t>(Channel(entries[i].colour, c)) * entries[i].count;
  }
  const std::uint64_t w = std::max<std::uint64_t>(box.weight, 1);
  return {static_cast<std::uint8_t>((sum[0] + w / 2) / w), static_cast<std::uint8_t>((sum[1] + w / 2) / w),
          static_cast<std::uint8_t>((sum[2] + w / 2) / w)};
}

}  // namespace

// Scales with rounding instead of dropping low bits: 128 becomes (128 * 31 + 127) / 255 = 16 in
// five bits, and 255 becomes 31.
std::uint16_t ToRgb565(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const unsigned r5 = (r * 31u + 127u) / 255u;
  const unsigned g6 = (g * 63u + 127u) / 255u;
  const unsigned b5 = (b * 31u + 127u) / 255u;
  return static_cast<std::uint16_t>((r5 << 11) | (g6 << 5) | b5);
}

// Repeats the top bits in the empty low ones so that the full range is reached: five-bit 31 gives
// 248 | 7 = 255, and 0 stays 0.
Rgb FromRgb565(std::uint16_t colour) {
  const unsigned r5 = (colour >> 11) & 0x1F, g6 = (colour >> 5) & 0x3F, b5 = colour & 0x1F;
  return {static_cast<std::uint8_t>((r5 << 3) | (r5 >> 2)), static_cast<std::uint8_t>((g6 << 2) | (g6 >> 4)),
          static_cast<std::uint8_t>((b5 << 3) | (b5 >> 2))};
}

// giflib's file, writing into bytes_.
struct GifClipEncoder::Writer {
  GifFileType* gif = nullptr;
  std::vector<std::uint8_t>* out = nullptr;

  // giflib hands over its output here; returning the full size tells it that the whole piece was
  // written.
  static int Output(GifFileType* gif, const GifByteType* data, int size) {
    auto* writer = static_cast<Writer*>(gif->UserData);
    writer->out->insert(writer->out->end(), data, data + size);
    return size;
  }
};

// A null clip is replaced by an empty one, so clip_ can be dereferenced everywhere. The three
// tables have one slot for each possible RGB565 value and are indexed by the colour itself.
GifClipEncoder::GifClipEncoder(std::shared_ptr<const ClipFrames> clip, std::size_t maxBytes)
    : clip_(clip ? std::move(clip) : std::make_shared<const ClipFrames>()),
      maxBytes_(maxBytes),
      histogram_(65536, 0),
      lut_(65536, 0),
      known_(65536, 0) {
  const ClipFrames& frames = *clip_;
  const std::size_t pixels = static_cast<std::size_t>(std::max(frames.width, 0)) * std::max(frames.height, 0);
  // GIF stores its sizes in 16 bits. Every frame must also hold exactly width * height pixels,
  // because WriteFrame finds rows by arithmetic alone; a clip that breaks either rule is done at
  // once, with no bytes.
  bool usable = pixels > 0 && !frames.frames.empty() && frames.width <= 65535 && frames.height <= 65535;
  for (const auto& frame : frames.frames) usable = usable && frame.size() == pixels;
  if (!usable) done_ = true;
}

GifClipEncoder::~GifClipEncoder() { Fail(); }

float GifClipEncoder::Progress() const {
  if (done_) return 1;
  // Starting again at half the rate does not move the bar back.
  progressShown_ = std::max(progressShown_, Measured());
  return progressShown_;
}

// Counts steps: 50 frames make 25 samples, 1 palette and 50 writes, 76 in all. With 30 written
// that is 56 / 76, about 0.74; starting again at stride 2 gives 26 / 51, about 0.51, which is why
// Progress keeps the highest value shown.
float GifClipEncoder::Measured() const {
  const std::size_t frames = clip_->frames.size();
  const std::size_t samples = (frames + kSampleEvery - 1) / kSampleEvery;
  const std::size_t toWrite = (frames + stride_ - 1) / stride_;
  const float total = static_cast<float>(samples + 1 + toWrite);
  return static_cast<float>(sampled_ + (paletteBuilt_ ? 1 : 0) + written_) / total;
}

void GifClipEncoder::CountColours(const std::vector<std::uint16_t>& frame) {
  for (const std::uint16_t colour : frame) ++histogram_[colour];
}

void GifClipEncoder::BuildPalette() {
  std::vector<Entry> entries;
  for (std::size_t c = 0; c < histogram_.size(); ++c) {
    if (histogram_[c] > 0) entries.push_back({FromRgb565(static_cast<std::uint16_t>(c)), histogram_[c]});
  }
  // The counters are used up here, so CountColours must not run after this. A restart at half the
  // rate therefore keeps the palette and does not sample again.
  histogram_.clear();
  histogram_.shrink_to_fit();
  palette_.clear();
  // With this few colours each keeps its exact value and nothing is averaged.
  if (entries.size() <= static_cast<std::size_t>(kMaxColours)) {
    for (const Entry& e : entries) palette_.push_back(e.colour);
  } else {
    std::vector<Box> boxes{{0, entries.size(), 0, 0, 0}};
    Measure(boxes[0], entries);
    while (boxes.size() < static_cast<std::size_t>(kMaxColours)) {
      // The box whose colours spread widest, weighted by how many pixels it holds.
      std::size_t pick = boxes.size();
      double best = 0;
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        // A box with a single colour cannot be split further.
        if (boxes[i].end - boxes[i].begin < 2) continue;
        const double score = static_cast<double>(boxes[i].range) * static_cast<double>(boxes[i].weight);
        if (pick == boxes.size() || score > best) {
          best = score;
          pick = i;
        }
      }
      if (pick == boxes.size()) break;
      Box box = boxes[pick];
      const int channel = box.channel;
      std::sort(entries.begin() + static_cast<std::ptrdiff_t>(box.begin),
                entries.begin() + static_cast<std::ptrdiff_t>(box.end), [channel](const Entry& a, const Entry& b) {
                  return Channel(a.colour, channel) < Channel(b.colour, channel);
                });
      std::uint64_t half = 0;
      std::size_t split = box.begin + 1;
      // Splits near the median pixel, not the median colour: counts 6, 1, 1 weigh 8, and 6 * 2
      // already reaches that, so the first colour stands alone. Stopping before the last entry
      // leaves at least one colour in each half.
      for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
        half += entries[i].count;
        split = i + 1;
        if (half * 2 >= box.weight) break;
      }
      Box lower{box.begin, split, 0, 0, 0}, upper{split, box.end, 0, 0, 0};
      Measure(lower, entries);
      Measure(upper, entries);
      boxes[pick] = lower;
      boxes.push_back(upper);
    }
    for (const Box& box : boxes) palette_.push_back(Mean(box, entries));
  }
  if (palette_.empty()) palette_.push_back({});
  paletteBuilt_ = true;
}

// Finds the nearest palette colour by weighted squared distance, once for each RGB565 value. This
// also covers colours that occur only in frames that were not sampled. The cached answers hold
// through a restart because the palette does not change.
std::uint8_t GifClipEncoder::IndexOf(std::uint16_t colour) {
  if (known_[colour]) return lut_[colour];
  const Rgb c = FromRgb565(colour);
  int best = std::numeric_limits<int>::max();
  std::uint8_t index = 0;
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    const int dr = c.r - palette_[i].r, dg = c.g - palette_[i].g, db = c.b - palette_[i].b;
    const int distance = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
    if (distance < best) {
      best = distance;
      index = static_cast<std::uint8_t>(i);
    }
  }
  lut_[colour] = index;
  known_[colour] = 1;
  return index;
}

// Needs the finished palette. On failure it leaves writer_ in place, and Step calls Fail to close
// and delete it.
bool GifClipEncoder::Begin() {
  bytes_.clear();
  int error = 0;
  writer_ = new Writer;
  writer_->out = &bytes_;
  writer_->gif = EGifOpen(writer_, &Writer::Output, &error);
  if (!writer_->gif) return false;
  EGifSetGifVersion(writer_->gif, true);
  // The table has all 256 entries even for a small palette, because giflib wants a power of two
  // and the transparent index 255 must lie within it.
  GifColorType colours[256] = {};
  for (std::size_t i = 0; i < palette_.size(); ++i) colours[i] = {palette_[i].r, palette_[i].g, palette_[i].b};
  ColorMapObject* map = GifMakeMapObject(256, colours);
  if (!map) return false;
  const int ok = EGifPutScreenDesc(writer_->gif, clip_->width, clip_->height, 8, 0, map);
  // giflib keeps its own copy of the map, so this one is freed before the result is looked at and
  // no path leaks it.
  GifFreeMapObject(map);
  if (ok == GIF_ERROR) return false;
  // Loops for ever.
  static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kLoop[] = {1, 0, 0};
  if (EGifPutExtensionLeader(writer_->gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(writer_->gif, sizeof kApplication, kApplication) == GIF_ERROR ||
      EGifPutExtensionBlock(writer_->gif, sizeof kLoop, kLoop) == GIF_ERROR ||
      EGifPutExtensionTrailer(writer_->gif) == GIF_ERROR) {
    return false;
  }
  // An empty previous_ marks the first frame. Without this a restart would store only differences
  // from a picture the new file does not contain.
  previous_.clear();
  written_ = 0;
  return true;
}

bool GifClipEncoder::WriteFrame(const std::vector<std::uint16_t>& frame) {
  const int w = clip_->width, h = clip_->height;
  current_.resize(frame.size());
  for (std::size_t i = 0; i < frame.size(); ++i) current_[i] = IndexOf(frame[i]);
  // The rectangle of pixels that changed since the frame before (all of the first one).
  int left = 0, top = 0, right = w - 1, bottom = h - 1;
  if (!previous_.empty()) {
    // Starts with an inside-out rectangle that the first changed pixel pulls into shape; right
    // still at -1 afterwards means that no pixel differed.
    left = w;
    top = h;
    right = -1;
    bottom = -1;
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* now = current_.data() + static_cast<std::size_t>(y) * w;
      const std::uint8_t* before = previous_.data() + static_cast<std::size_t>(y) * w;
      if (std::memcmp(now, before, static_cast<std::size_t>(w)) == 0) continue;
      top = std::min(top, y);
      bottom = y;
      for (int x = 0; x < w; ++x) {
        if (now[x] != before[x]) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    if (right < 0) left = top = right = bottom = 0;  // nothing changed: one transparent pixel keeps the time
  }
  GraphicsControlBlock control{};
  // The earlier picture has to stay on the canvas, since the transparent pixels and everything
  // outside the rectangle rely on it showing through.
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  // Keeps the playing speed when frames are skipped: 8 hundredths at stride 2 become 16.
  control.DelayTime = clip_->delayCentiseconds * stride_;
  control.TransparentColor = kTransparentIndex;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(writer_->gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_ERROR) {
    return false;
  }
  const int width = right - left + 1, height = bottom - top + 1;
  if (EGifPutImageDesc(writer_->gif, left, top, width, height, false, nullptr) == GIF_ERROR) return false;
  line_.resize(static_cast<std::size_t>(width));
  for (int y = top; y <= bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * w;
    for (int x = left; x <= right; ++x) {
      const std::uint8_t index = current_[row + x];
      const bool same = !previous_.empty() && previous_[row + x] == index;
      line_[static_cast<std::size_t>(x - left)] = same ? static_cast<std::uint8_t>(kTransparentIndex) : index;
    }
    if (EGifPutLine(writer_->gif, line_.data(), width) == GIF_ERROR) return false;
  }
  // The indices just written become the reference for the next frame, and the old buffer is
  // reused.
  previous_.swap(current_);
  return true;
}

bool GifClipEncoder::Finish() {
  int error = 0;
  GifFileType* gif = writer_->gif;
  // Cleared before closing, so that no later call can close the same handle again.
  writer_->gif = nullptr;
  const bool ok = EGifCloseFile(gif, &error) != GIF_ERROR;
  delete writer_;
  writer_ = nullptr;
  return ok;
}

// Serves errors, the restart and the destructor alike. Closing may still send output to bytes_, so
// callers clear it after this call, not before.
void GifClipEncoder::Fail() {
  if (writer_) {
    if (writer_->gif) {
      int error = 0;
      EGifCloseFile(writer_->gif, &error);
    }
    delete writer_;
    writer_ = nullptr;
  }
}

bool GifClipEncoder::Step() {
  if (done_) return true;
  const std::size_t frames = clip_->frames.size();
  // With 5 frames this counts frames 0, 2 and 4, then 3 * 2 = 6 ends the sampling.
  if (sampled_ * kSampleEvery < frames) {
    CountColours(clip_->frames[sampled_ * kSampleEvery]);
    ++sampled_;
    return false;
  }
  if (!paletteBuilt_) {
    BuildPalette();
    return false;
  }
  // No writer means either the first opening or a restart after the size limit; both begin a new
  // file here.
  if (!writer_) {
    if (!Begin()) {
      Fail();
      bytes_.clear();
      done_ = true;
    }
    return done_;
  }
  const std::size_t index = written_ * static_cast<std::size_t>(stride_);
  if (index < frames) {
    if (!WriteFrame(clip_->frames[index])) {
      Fail();
      bytes_.clear();
      done_ = true;
      return true;
    }
    ++written_;
    // Only the full rate is given up early. At stride 2 the writing runs to the end, and the check
    // after Finish discards a clip that is still too big.
    if (bytes_.size() > maxBytes_ && stride_ == 1) {
      // Too big at the full rate: again with every other frame.
      Fail();
      stride_ = 2;
      written_ = 0;
    }
    return false;
  }
  if (!Finish() || bytes_.size() > maxBytes_) bytes_.clear();
  done_ = true;
  return true;
}

}  // namespace Marrowen
