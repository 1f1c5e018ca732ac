#include "engine/text/Font.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/text/FontWriter.hpp"

namespace engine {

namespace {

// The packed form is described in FontWriter.cpp. Every read is checked against the bytes left, and every
// count is checked against the size before anything is allocated, so a truncated or lying file throws.
constexpr std::uint32_t kMaxAtlasSide = 16384;
constexpr std::uint32_t kMaxCodepoint = 0x10FFFF;
constexpr float kMaxLength = 1000.0f;  // em: far beyond any real glyph, small enough to keep layout finite

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  std::uint32_t U32(const char* what) {
    // pos_ moves only after this check and so never passes the end, which keeps the unsigned
    // subtraction from wrapping.
    if (bytes_.size() - pos_ < 4) throw FontFormatError(std::string("font: truncated at the ") + what);
    std::uint32_t value = 0;
    // Lowest byte first, whatever the host's byte order: 2C 01 00 00 gives 44 + 256 = 300. The
    // cast to uint8_t stops a signed char from spreading its sign bit.
    for (int i = 0; i < 4; ++i)
      value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return value;
  }

  // A finite float within [low, high].
  float F32(const char* what, float low, float high) {
    const std::uint32_t bits = U32(what);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    // NaN compares false with both bounds, so the range tests alone would let it through.
    if (!std::isfinite(value) || value < low || value > high) {
      throw FontFormatError(std::string("font: ") + what + " out of range");
    }
    return value;
  }

  std::string_view Rest() const { return bytes_.substr(pos_); }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// Reads ten 4-byte fields, which must add up to kGlyphBytes for the size check in Parse to hold.
Glyph ReadGlyph(Reader& in) {
  Glyph glyph;
  glyph.codepoint = in.U32("glyph code point");
  if (glyph.codepoint > kMaxCodepoint) throw FontFormatError("font: glyph code point out of range");
  glyph.advance = in.F32("glyph advance", 0, kMaxLength);
  glyph.left = in.F32("glyph left", -kMaxLength, kMaxLength);
  glyph.top = in.F32("glyph top", -kMaxLength, kMaxLength);
  glyph.width = in.F32("glyph width", 0, kMaxLength);
  glyph.height = in.F32("glyph height", 0, kMaxLength);
  glyph.u0 = in.F32("glyph u0", 0, 1);
  glyph.v0 = in.F32("glyph v0", 0, 1);
  // The lower bound is the edge just read, so a rectangle cannot be reversed: with u0 = 0.5, a u1
  // of 0.25 throws.
  glyph.u1 = in.F32("glyph u1", glyph.u0, 1);
  glyph.v1 = in.F32("glyph v1", glyph.v0, 1);
  return glyph;
}

}  // namespace

std::shared_ptr<const Font> Font::Parse(std::string_view bytes, AtlasLoad load) {
  namespace pf = packed_font;
  if (bytes.size() < pf::kHeaderBytes) throw FontFormatError("font: truncated header");
  if (bytes.substr(0, sizeof pf::kMagic) != std::string_view(pf::kMagic, sizeof pf::kMagic)) {
    throw FontFormatError("font: not a packed font");
  }
  Reader in(bytes.substr(sizeof pf::kMagic));
  const std::uint32_t version = in.U32("version");
  if (version != pf::kVersion) throw FontFormatError("font: unsupported version " + std::to_string(version));

  auto font = std::make_shared<Font>();
  font->ascent_ = in.F32("ascent", 0, kMaxLength);
  font->descent_ = in.F32("descent", 0, kMaxLength);
  font->lineHeight_ = in.F32("line height", 0, kMaxLength);
  font->atlasPixelsPerUnit_ = in.F32("atlas pixels per unit", 0, 1e6f);
  font->atlasPixelsPerEm_ = in.F32("atlas pixels per em", 0, 1e6f);
  if (font->lineHeight_ <= 0 || font->atlasPixelsPerUnit_ <= 0 || font->atlasPixelsPerEm_ <= 0) {
    throw FontFormatError("font: line height and atlas scales must be positive");
  }
  const std::uint32_t width = in.U32("atlas width");
  const std::uint32_t height = in.U32("atlas height");
  const std::uint32_t count = in.U32("glyph count");
  if (width == 0 || height == 0 || width > kMaxAtlasSide || height > kMaxAtlasSide) {
    throw FontFormatError("font: atlas size out of range");
  }
  const std::uint64_t pixelBytes = static_cast<std::uint64_t>(width) * height;
  const std::uint64_t tableBytes = static_cast<std::uint64_t>(count) * pf::kGlyphBytes;
  if (count > kMaxCodepoint + 1 || tableBytes + pixelBytes != in.Rest().size()) {
    throw FontFormatError("font: size does not match its glyph count and atlas size");
  }

  font->glyphs_.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const Glyph glyph = ReadGlyph(in);
    if (!font->glyphs_.empty() && glyph.codepoint <= font->glyphs_.back().codepoint) {
      throw FontFormatError("font: glyphs not sorted by code point");
    }
    font->glyphs_.push_back(glyph);
  }

  font->atlasWidth_ = static_cast<int>(width);
  font->atlasHeight_ = static_cast<int>(height);
  font->storedPixels_ = in.Rest();
  if (load == AtlasLoad::Now) {
    font->DecodeAtlas();
    font->storedPixels_ = {};  // the caller's bytes may go now
  }
  return font;
}

void Font::DecodeAtlas() const {
  auto atlas = std::make_shared<Bitmap>();
  atlas->width = atlasWidth_;
  atlas->height = atlasHeight_;
  atlas->format = PixelFormat::R8;
  atlas->pixels.assign(reinterpret_cast<const std::uint8_t*>(storedPixels_.data()),
                       reinterpret_cast<const std::uint8_t*>(storedPixels_.data()) + storedPixels_.size());
  // Rows after the first are stored as differences from the row above. Added eight bytes at a time, each byte
  // modulo 256 on its own (the low seven bits summed, the top bit set by the two top bits and the carry into
  // it): a word of a row needs only the row above, done before it once rows are eight bytes or more.
  const auto width = static_cast<std::size_t>(atlasWidth_);
  std::uint8_t* const pixels = atlas->pixels.data();
  const std::size_t end = atlas->pixels.size();
  std::size_t i = width;
  if (width >= sizeof(std::uint64_t)) {
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    for (; i + sizeof(std::uint64_t) <= end; i += sizeof(std::uint64_t)) {
      std::uint64_t here = 0, above = 0;
      std::memcpy(&here, pixels + i, sizeof here);
      std::memcpy(&above, pixels + i - width, sizeof above);
      const std::uint64_t sum = ((here & ~kHigh) + (above & ~kHigh)) ^ ((here ^ above) & kHigh);
      std::memcpy(pixels + i, &sum, sizeof sum);
    }
  }
  for (; i < end; ++i) pixels[i] = static_cast<std::uint8_t>(pixels[i] + pixels[i - width]);
  atlas_ = std::move(atlas);
}

const std::shared_ptr<const Bitmap>& Font::Atlas() const {
  if (!atlas_ && !storedPixels_.empty()) DecodeAtlas();
  return atlas_;
}

const Glyph* Font::Find(std::uint32_t codepoint) const {
  // Lands on the first glyph not below the code point, which may be a different one: with 65 and
  // 67 stored, 66 lands on 67 and gives null. The returned pointer is valid only while the Font
  // lives.
  auto found = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                                [](const Glyph& glyph, std::uint32_t value) { return glyph.codepoint < value; });
  return found != glyphs_.end() && found->codepoint == codepoint ? &*found : nullptr;
}

}  // namespace engine
