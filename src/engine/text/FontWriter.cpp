// The packed font: a glyph atlas of signed distances with its metrics, read by Font::Parse.
//
// All numbers are little-endian; f32 is an IEEE-754 single. Lengths are in em unless said otherwise.
//
//   offset  size  field
//        0     4  magic "OSDF"
//        4     4  u32 version (2)
//        8     4  f32 ascent, above the baseline (positive)
//       12     4  f32 descent, below the baseline (positive)
//       16     4  f32 line height, baseline to baseline
//       20     4  f32 atlas pixels spanned by a step of 1.0 in the stored distance (stored 0..255 = 0..1)
//       24     4  f32 atlas pixels per em (the size the glyphs were baked at)
//       28     4  u32 atlas width in pixels
//       32     4  u32 atlas height in pixels
//       36     4  u32 glyph count N
//       40  N*40  glyphs, by rising code point, each:
//                   u32 code point
//                   f32 advance
//                   f32 left, top: the quad's top-left corner from the pen on the baseline (y grows down)
//                   f32 width, height: the quad's size
//                   f32 u0, v0, u1, v1: the quad's rectangle in the atlas, 0..1 (v = 0 is the top row)
//      ...   W*H  atlas pixels, one byte each, rows from the top; 128 is the outline, more is inside. Each row
//                 after the first is stored as its bytes minus the row above's (modulo 256): distances change
//                 smoothly, so the differences are mostly small and repeat: an eighth smaller once gzipped.
//
// Nothing follows the pixels.
#include "engine/text/FontWriter.hpp"

#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

void PutU32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

void PutF32(std::string& out, float value) {
  static_assert(sizeof(float) == sizeof(std::uint32_t));
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  PutU32(out, bits);
}

}  // namespace

std::string WritePackedFont(const FontData& font) {
  const Bitmap& atlas = font.atlas;
  if (atlas.format != PixelFormat::R8) throw std::invalid_argument("the font atlas must be R8");
  if (atlas.width < 0 || atlas.height < 0 ||
      atlas.pixels.size() != static_cast<std::size_t>(atlas.width) * static_cast<std::size_t>(atlas.height)) {
    throw std::invalid_argument("the font atlas's pixel count does not match its size");
  }
  std::string out;
  out.reserve(packed_font::kHeaderBytes + font.glyphs.size() * packed_font::kGlyphBytes + atlas.pixels.size());
  out.append(packed_font::kMagic, sizeof packed_font::kMagic);
  PutU32(out, packed_font::kVersion);
  PutF32(out, font.ascent);
  PutF32(out, font.descent);
  PutF32(out, font.lineHeight);
  PutF32(out, font.atlasPixelsPerUnit);
  PutF32(out, font.atlasPixelsPerEm);
  PutU32(out, static_cast<std::uint32_t>(atlas.width));
  PutU32(out, static_cast<std::uint32_t>(atlas.height));
  PutU32(out, static_cast<std::uint32_t>(font.glyphs.size()));
  for (const Glyph& glyph : font.glyphs) {
    PutU32(out, glyph.codepoint);
    for (float value :
         {glyph.advance, glyph.left, glyph.top, glyph.width, glyph.height, glyph.u0, glyph.v0, glyph.u1, glyph.v1}) {
      PutF32(out, value);
    }
  }
  const auto width = static_cast<std::size_t>(atlas.width);
  for (std::size_t i = 0; i < atlas.pixels.size(); ++i) {
    const std::uint8_t above = i >= width ? atlas.pixels[i - width] : 0;
    out.push_back(static_cast<char>(static_cast<std::uint8_t>(atlas.pixels[i] - above)));
  }
  return out;
}

}  // namespace engine
