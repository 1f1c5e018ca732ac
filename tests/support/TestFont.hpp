#pragma once
// Small fonts of chosen advances for the text and label tests, always read back through the packed form.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Font.hpp"
#include "engine/text/FontWriter.hpp"

namespace engine::testing {

struct TestGlyph {
  std::uint32_t codepoint;
  float advance;
};

// Every glyph has its own atlas cell, so a placed glyph's uv tells which character it is; quads start a
// little right of the pen and reach from above the ascent to the baseline's descent.
inline FontData MakeFontData(std::vector<TestGlyph> glyphs) {
  std::sort(glyphs.begin(), glyphs.end(),
            [](const TestGlyph& a, const TestGlyph& b) { return a.codepoint < b.codepoint; });
  FontData data;
  data.ascent = 0.8f;
  data.descent = 0.25f;
  data.lineHeight = 1.25f;
  data.atlasPixelsPerUnit = 16;
  data.atlasPixelsPerEm = 64;
  const int cells = static_cast<int>(glyphs.size());
  data.atlas.format = PixelFormat::R8;
  data.atlas.width = 4 * cells;
  data.atlas.height = 4;
  data.atlas.pixels.assign(static_cast<std::size_t>(data.atlas.width) * 4, 0);
  for (int i = 0; i < cells; ++i) {
    Glyph glyph;
    glyph.codepoint = glyphs[i].codepoint;
    glyph.advance = glyphs[i].advance;
    if (glyph.codepoint != ' ') {
      glyph.left = 0.05f;
      glyph.top = -0.9f;
      glyph.width = glyph.advance * 0.8f;
      glyph.height = 1.1f;
      glyph.u0 = static_cast<float>(i) / static_cast<float>(cells);
      glyph.u1 = (static_cast<float>(i) + 1.0f) / static_cast<float>(cells);
      glyph.v1 = 1.0f;
    }
    data.glyphs.push_back(glyph);
  }
  return data;
}

inline std::shared_ptr<const Font> MakeFont(const std::vector<TestGlyph>& glyphs) {
  return Font::Parse(WritePackedFont(MakeFontData(glyphs)));
}

// A font of the given characters, each half an em wide (the label tests' font).
inline std::shared_ptr<const Font> MakeTestFont(const std::string& characters = "AB?") {
  std::vector<TestGlyph> glyphs;
  for (const char c : characters) glyphs.push_back({static_cast<unsigned char>(c), 0.5f});
  return MakeFont(glyphs);
}

// Letters of 0.5 em, a wide 'W', narrow punctuation, digits of different widths ('1' narrowest, '8'
// widest) and a few CJK characters of a full em.
inline std::vector<TestGlyph> StandardGlyphs(bool withQuestionMark = true) {
  std::vector<TestGlyph> glyphs{{' ', 0.3f}, {',', 0.25f}, {'.', 0.25f}, {'W', 0.9f}};
  if (withQuestionMark) glyphs.push_back({'?', 0.55f});
  for (std::uint32_t c = 'a'; c <= 'z'; ++c) glyphs.push_back({c, 0.5f});
  for (std::uint32_t c = '0'; c <= '9'; ++c) glyphs.push_back({c, c == '1' ? 0.3f : c == '8' ? 0.6f : 0.5f});
  for (std::uint32_t c : {0x4F60u, 0x597Du, 0x4E16u, 0x754Cu, 0x5F97u, 0x5206u, 0x3002u, 0xFF0Cu}) {
    glyphs.push_back({c, 1.0f});  // 你 好 世 界 得 分 。 ，
  }
  return glyphs;
}

inline std::string EncodeUtf8(std::uint32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The text of glyphs laid out at `size` without tabular digits, one string per line (the glyphs of a line
// share their y in these fonts); the spaces between glyphs are read from the gaps.
inline std::vector<std::string> LinesOf(const Font& font, const std::vector<TestGlyph>& glyphs,
                                        const std::vector<PlacedGlyph>& placed, float size) {
  std::map<float, std::uint32_t> byU0;
  for (const TestGlyph& glyph : glyphs) {
    if (const Glyph* found = font.Find(glyph.codepoint); found && found->width > 0) byU0[found->u0] = glyph.codepoint;
  }
  const float space = font.Find(' ') ? font.Find(' ')->advance * size : 1;
  std::vector<std::string> lines;
  float penAfter = 0;  // where the previous glyph's advance ends
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const PlacedGlyph& glyph = placed[i];
    if (i == 0 || glyph.y != placed[i - 1].y) {
      lines.emplace_back();
    } else {
      for (int n = static_cast<int>(std::lround((glyph.x - penAfter) / space)); n > 0; --n) lines.back() += ' ';
    }
    const auto found = byU0.find(glyph.u0);
    if (found == byU0.end()) {
      lines.back() += "<unknown>";
      continue;
    }
    lines.back() += EncodeUtf8(found->second);
    penAfter = glyph.x + font.Find(found->second)->advance * size;
  }
  return lines;
}

}  // namespace engine::testing
