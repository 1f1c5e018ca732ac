#pragma once
// Writes the packed form of a font that Font::Parse reads (the layout is described in FontWriter.cpp). The
// bake tool writes its atlas with it; tests build small fonts of known metrics with it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Bitmap.hpp"
#include "engine/text/Font.hpp"

namespace engine {

namespace packed_font {
inline constexpr char kMagic[4] = {'O', 'S', 'D', 'F'};
inline constexpr std::uint32_t kVersion = 2;  // 2: atlas rows stored as differences from the row above
inline constexpr std::size_t kHeaderBytes = 40;
inline constexpr std::size_t kGlyphBytes = 40;
}  // namespace packed_font

struct FontData {
  float ascent = 0, descent = 0, lineHeight = 0;  // em
  float atlasPixelsPerUnit = 1;
  float atlasPixelsPerEm = 1;
  std::vector<Glyph> glyphs;  // sorted by code point
  Bitmap atlas;               // R8
};

// The packed bytes of `font`, written as given (the reader is the one that checks). Throws
// std::invalid_argument when the atlas is not R8 or its pixel count does not match its size.
std::string WritePackedFont(const FontData& font);

}  // namespace engine
