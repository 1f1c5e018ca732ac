#pragma once
// A small font for the label tests, read back through the packed form.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/text/Font.hpp"
#include "engine/text/FontWriter.hpp"

namespace engine::testing {

// The given characters, each half an em wide with its own atlas cell; 64 atlas pixels per em and 16 atlas
// pixels per unit of stored distance.
inline std::shared_ptr<const Font> MakeTestFont(const std::string& characters = "AB?") {
  FontData data;
  data.ascent = 0.8f;
  data.descent = 0.2f;
  data.lineHeight = 1.25f;
  data.atlasPixelsPerUnit = 16;
  data.atlasPixelsPerEm = 64;
  const int count = static_cast<int>(characters.size());
  data.atlas.format = PixelFormat::R8;
  data.atlas.width = 4 * count;
  data.atlas.height = 4;
  data.atlas.pixels.assign(static_cast<std::size_t>(data.atlas.width * data.atlas.height), 128);
  std::string sorted = characters;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < count; ++i) {
    Glyph glyph;
    glyph.codepoint = static_cast<unsigned char>(sorted[static_cast<std::size_t>(i)]);
    glyph.advance = 0.5f;
    glyph.left = 0.05f;
    glyph.top = -0.75f;
    glyph.width = 0.4f;
    glyph.height = 0.9f;
    glyph.u0 = static_cast<float>(i) / static_cast<float>(count);
    glyph.u1 = static_cast<float>(i + 1) / static_cast<float>(count);
    glyph.v1 = 1;
    data.glyphs.push_back(glyph);
  }
  return Font::Parse(WritePackedFont(data));
}

}  // namespace engine::testing
