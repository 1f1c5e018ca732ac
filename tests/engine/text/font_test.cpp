/*
 * Checks parsed fonts from three sources: the built-in packed font, fonts baked for the tests, and
 * small ones written in memory by WritePackedFont. The baked ones are checked for the characters
 * they hold, the rounding of their distances and the placing of cells in the atlas. The written
 * ones are checked for an exact round trip and for the rejection of spoiled bytes. The last test
 * covers LoadFont, which answers trouble with null and a log line where Font::Parse throws.
 */
#include "engine/text/Font.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/text/FontResource.hpp"
#include "engine/text/FontWriter.hpp"
#include "engine/text/Utf8.hpp"
#include "support/FileContents.hpp"
#include "support/TestFont.hpp"

namespace engine {
namespace {

// A file the test needs, which must be there.
std::string ReadFile(const std::filesystem::path& path) {
  // An ASSERT cannot be used in a function that returns a value, so a missing file is recorded as
  // a failure and the read still goes ahead.
  EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
  return test_support::ReadFile(path);
}

// The code points above ASCII in some text (the bake leaves out controls and the byte-order mark).
void CollectNonAscii(const std::string& text, std::set<std::uint32_t>& out) {
  for (std::size_t pos = 0; pos < text.size();) {
    // DecodeUtf8 moves pos past what it read, which is why the loop has no step of its own.
    const std::uint32_t c = DecodeUtf8(text, pos);
    // The bound of 0x9F drops ASCII and the control characters from 0x80 on, so U+00A0, the
    // no-break space, is the first one kept.
    if (c != kInvalidCodepoint && c > 0x9F && c != 0xFEFF) out.insert(c);
  }
}

// The game's texts, as the build collects them: the texts table and the authored settings (skin and
// coin-pack names).
std::set<std::uint32_t> GameTextCodepoints() {
  const std::filesystem::path root = ORBUL_SOURCE_DIR;
  std::set<std::uint32_t> found;
  CollectNonAscii(ReadFile(root / "assets/texts.json"), found);
  CollectNonAscii(ReadFile(root / "assets/game.json"), found);
  return found;
}

// LoadFont answers null when the font is absent or malformed, so callers check the result before
// they use it.
std::shared_ptr<const Font> PackedFont() {
  Resources resources;
  RegisterPackedFont(resources);
  return LoadFont(resources);
}

// Unlike PackedFont, a malformed file throws here.
std::shared_ptr<const Font> TestBakedFont() { return Font::Parse(ReadFile(ORBUL_TEST_FONT)); }

// The two loops show that no character is missing, and the count then shows that there is none
// besides. Printable ASCII makes 0x7E - 0x20 + 1 = 95 glyphs, so the set must hold none of it, or
// those would be counted twice.
void ExpectHoldsExactly(const Font& font, const std::set<std::uint32_t>& nonAscii) {
  for (std::uint32_t c = 0x20; c <= 0x7E; ++c) EXPECT_NE(nullptr, font.Find(c)) << "U+" << std::hex << c;
  for (std::uint32_t c : nonAscii) EXPECT_NE(nullptr, font.Find(c)) << "U+" << std::hex << c;
  EXPECT_EQ(95 + nonAscii.size(), font.GlyphCount());  // nothing else: the atlas holds the used characters only
}

TEST(PackedFont, HoldsPrintableAsciiAndEveryCharacterOfTheGamesTexts) {
  const auto font = PackedFont();
  ASSERT_NE(nullptr, font);
  ExpectHoldsExactly(*font, GameTextCodepoints());
}

TEST(PackedFont, BakesTheChineseCharactersOfItsTextFiles) {
  const auto font = TestBakedFont();
  std::set<std::uint32_t> nonAscii;
  CollectNonAscii(ReadFile(ORBUL_TEST_TEXTS), nonAscii);
  // Guards against a nearly empty text file, with which the check below would pass on little more
  // than ASCII.
  ASSERT_GT(nonAscii.size(), 15u);
  ExpectHoldsExactly(*font, nonAscii);
}

// Rounded distances: each a multiple of the step (or 255, the byte's end), at most half a step from the exact
// bake, the outline (128) where it was; the built-in font holds the rounding this build bakes with.
TEST(PackedFont, RoundedDistancesStayWithinHalfAStep) {
  const auto exact = TestBakedFont();
  const auto rounded = Font::Parse(ReadFile(ORBUL_TEST_FONT_STEP4));
  ASSERT_NE(nullptr, exact);
  ASSERT_NE(nullptr, rounded);
  const Bitmap& a = *exact->Atlas();
  const Bitmap& b = *rounded->Atlas();
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  int changed = 0;
  // The equal sizes asserted above let one index name the same pixel in both atlases.
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    // With a step of 4, an exact 130 may become 128 or 132, each 2 away. Near the top 255 stands
    // in for 256, which does not fit in a byte.
    ASSERT_TRUE(b.pixels[i] % 4 == 0 || b.pixels[i] == 255) << i;
    ASSERT_LE(std::abs(static_cast<int>(a.pixels[i]) - static_cast<int>(b.pixels[i])), 2) << i;
    if (a.pixels[i] == 128) {
      ASSERT_EQ(128, b.pixels[i]) << i;
    }
    changed += a.pixels[i] != b.pixels[i] ? 1 : 0;
  }
  // If no pixel differed, both files could be the same bake and the loop above would have shown
  // nothing.
  EXPECT_GT(changed, 0);
  const auto packed = PackedFont();  // holds the atlas while it is read
  ASSERT_NE(nullptr, packed);
  const Bitmap& builtIn = *packed->Atlas();
  // Only the step can be checked here, as the test has no unrounded bake of the built-in font to
  // compare with.
  for (std::size_t i = 0; i < builtIn.pixels.size(); ++i) {
    ASSERT_TRUE(builtIn.pixels[i] % ORBUL_FONT_STEP == 0 || builtIn.pixels[i] == 255) << i;
  }
}

// Every glyph's cell lies inside the atlas, overlaps no other, matches its quad's size, holds ink and
// fades to outside the outline on its border (the padding leaves room for the whole distance ramp).
TEST(PackedFont, GlyphCellsAreInsideDisjointAndUnclipped) {
  for (const auto& font : {PackedFont(), TestBakedFont()}) {
    ASSERT_NE(nullptr, font);
    const Bitmap& atlas = *font->Atlas();
    ASSERT_EQ(PixelFormat::R8, atlas.format);
    // True only for a power of two (or zero): 512 & 511 is 0, while 768 & 767 is 512.
    EXPECT_EQ(0, atlas.width & (atlas.width - 1)) << atlas.width;
    EXPECT_GT(font->LineHeight(), font->Ascent());
    struct Cell {
      int x0, y0, x1, y1;
    };
    std::vector<Cell> cells;
    // Tries each code point from the space to the end of the Basic Multilingual Plane, passing
    // over those the font lacks.
    for (std::uint32_t c = 0x20; c < 0x10000; ++c) {
      const Glyph* glyph = font->Find(c);
      if (!glyph) continue;
      EXPECT_GT(glyph->advance, 0) << c;
      if (glyph->width == 0) {
        EXPECT_TRUE(c == ' ' || c == 0xA0 || c == 0x3000) << c;  // only spaces have no outline
        continue;
      }
      // The texture coordinates are fractions of the atlas: a u0 of 0.25 in an atlas 512 wide is
      // column 128. Rounding is needed because a product just under a whole number would be cut to
      // the one below by a plain cast.
      const Cell cell{static_cast<int>(std::lround(glyph->u0 * atlas.width)),
                      static_cast<int>(std::lround(glyph->v0 * atlas.height)),
                      static_cast<int>(std::lround(glyph->u1 * atlas.width)),
                      static_cast<int>(std::lround(glyph->v1 * atlas.height))};
      // Glyph sizes are in ems, so multiplying by the pixels per em must give the cell's own size;
      // otherwise the quad would show its texels stretched.
      EXPECT_FLOAT_EQ(glyph->width * font->AtlasPixelsPerEm(), static_cast<float>(cell.x1 - cell.x0)) << c;
      EXPECT_FLOAT_EQ(glyph->height * font->AtlasPixelsPerEm(), static_cast<float>(cell.y1 - cell.y0)) << c;
      ASSERT_TRUE(cell.x0 >= 0 && cell.y0 >= 0 && cell.x1 <= atlas.width && cell.y1 <= atlas.height) << c;
      for (const Cell& other : cells) {
        // The right and bottom edges are exclusive, so cells may touch. Two are apart when one
        // ends at or before the other's start on either axis, and testing against the earlier
        // cells covers each pair once.
        EXPECT_TRUE(cell.x1 <= other.x0 || other.x1 <= cell.x0 || cell.y1 <= other.y0 || other.y1 <= cell.y0) << c;
      }
      cells.push_back(cell);
      int inside = 0, borderMax = 0;
      for (int y = cell.y0; y < cell.y1; ++y) {
        for (int x = cell.x0; x < cell.x1; ++x) {
          const int value = *atlas.At(x, y);
          if (value > 128) ++inside;
          const bool border = x == cell.x0 || y == cell.y0 || x == cell.x1 - 1 || y == cell.y1 - 1;
          if (border) borderMax = std::max(borderMax, value);
        }
      }
      EXPECT_GT(inside, 0) << c;
      // 64 is half of the outline's 128, so the border must be well outside the shape and not
      // merely past its edge.
      EXPECT_LT(borderMax, 64) << c;
    }
  }
}

TEST(FontParse, ReadsBackWhatWasWrittenAndFindsByCodepoint) {
  const FontData data = testing::MakeFontData(testing::StandardGlyphs());
  // The packed string is a temporary that is gone after this statement, so by default the font
  // must not depend on its bytes later.
  const auto font = Font::Parse(WritePackedFont(data));
  // The floats are compared without tolerance, because writing and reading must not change them.
  EXPECT_EQ(data.ascent, font->Ascent());
  EXPECT_EQ(data.descent, font->Descent());
  EXPECT_EQ(data.lineHeight, font->LineHeight());
  EXPECT_EQ(data.atlasPixelsPerUnit, font->AtlasPixelsPerUnit());
  EXPECT_EQ(data.atlasPixelsPerEm, font->AtlasPixelsPerEm());
  EXPECT_EQ(data.atlas.width, font->Atlas()->width);
  EXPECT_EQ(data.atlas.height, font->Atlas()->height);
  EXPECT_EQ(data.atlas.pixels, font->Atlas()->pixels);
  ASSERT_EQ(data.glyphs.size(), font->GlyphCount());
  std::set<std::uint32_t> present;
  for (const Glyph& expected : data.glyphs) {
    present.insert(expected.codepoint);
    const Glyph* glyph = font->Find(expected.codepoint);
    ASSERT_NE(nullptr, glyph);
    // Compares all fields at once; padding bytes in Glyph, if it had some, would be compared too.
    EXPECT_EQ(0, std::memcmp(&expected, glyph, sizeof(Glyph))) << expected.codepoint;
  }
  // The probes sit at the edges, such as 0x1F just below the space, 0x7B just past 'z' and
  // 0x10FFFF as the last code point. What is expected comes from the written set, so the list of
  // standard glyphs may change.
  for (std::uint32_t c : {0u, 0x1Fu, 0x21u, 0x7Bu, 0x4E00u, 0xFFFFu, 0x10FFFFu}) {
    EXPECT_EQ(present.count(c) == 0, font->Find(c) == nullptr) << c;
  }
}

// Writes the lowest byte first, so 0x110000 becomes 00 00 11 00. All four bytes must already lie
// inside the string.
void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
// Copies the bit pattern, so NaN and infinity reach the file unchanged.
void PutF32(std::string& bytes, std::size_t at, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  PutU32(bytes, at, bits);
}

// Decoded when first asked for (from bytes that outlive the font), the atlas is the one written, and the
// metrics are there before it.
TEST(FontParse, AnAtlasDecodedWhenDrawnIsTheOneWritten) {
  const FontData data = testing::MakeFontData(testing::StandardGlyphs());
  const std::string packed = WritePackedFont(data);
  // The string is declared before the font and so destroyed after it; a temporary, as in the test
  // above, would be gone by the first call of Atlas.
  const auto font = Font::Parse(packed, Font::AtlasLoad::WhenDrawn);
  ASSERT_NE(nullptr, font->Find('a'));
  EXPECT_EQ(data.lineHeight, font->LineHeight());
  ASSERT_NE(nullptr, font->Atlas());
  EXPECT_EQ(data.atlas.width, font->Atlas()->width);
  EXPECT_EQ(data.atlas.height, font->Atlas()->height);
  EXPECT_EQ(data.atlas.pixels, font->Atlas()->pixels);
  EXPECT_EQ(font->Atlas().get(), font->Atlas().get()) << "decoded once";
}

TEST(FontParse, RejectsMalformedFiles) {
  const FontData data = testing::MakeFontData({{'a', 0.5f}, {'b', 0.5f}, {'c', 0.5f}});
  const std::string valid = WritePackedFont(data);
  // Shows that the unspoiled file parses, so a throw further down comes from the spoiling alone.
  ASSERT_NO_THROW(Font::Parse(valid));
  // Glyph records follow the header back to back. Within a record the cases below rely on the code
  // point at 0, the advance at 4, left at 8, width at 16, v0 at 28, u1 at 32 and v1 at 36.
  constexpr std::size_t kGlyph0 = packed_font::kHeaderBytes, kGlyph1 = kGlyph0 + packed_font::kGlyphBytes;
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::function<void(std::string&)> spoil;
  };
  const Case cases[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"magic", [](std::string& b) { b[0] = 'X'; }},
      {"version", [](std::string& b) { PutU32(b, 4, 3); }},
      {"the older version, rows not differenced", [](std::string& b) { PutU32(b, 4, 1); }},
      {"NaN ascent", [&](std::string& b) { PutF32(b, 8, nan); }},
      {"negative descent", [](std::string& b) { PutF32(b, 12, -0.2f); }},
      {"zero line height", [](std::string& b) { PutF32(b, 16, 0); }},
      {"infinite pixels per unit", [&](std::string& b) { PutF32(b, 20, inf); }},
      {"zero pixels per em", [](std::string& b) { PutF32(b, 24, 0); }},
      {"zero atlas width", [](std::string& b) { PutU32(b, 28, 0); }},
      {"atlas wider than the pixels", [](std::string& b) { PutU32(b, 28, 13); }},
      {"atlas of 2^32 squared",
       [](std::string& b) {
         // In 32 bits the product of these two sides wraps to 1, so a size check made that way
         // would take the atlas for a single pixel.
         PutU32(b, 28, 0xFFFFFFFF);
         PutU32(b, 32, 0xFFFFFFFF);
       }},
      {"more glyphs than written", [](std::string& b) { PutU32(b, 36, 4); }},
      {"glyph count wrapping the size", [](std::string& b) { PutU32(b, 36, 0x80000000u); }},
      {"fewer glyphs than written", [](std::string& b) { PutU32(b, 36, 2); }},
      {"a trailing byte", [](std::string& b) { b.push_back('\0'); }},
      {"a pixel missing", [](std::string& b) { b.pop_back(); }},
      {"unsorted glyphs", [](std::string& b) { PutU32(b, kGlyph1, 'a' - 1); }},
      {"a repeated code point", [](std::string& b) { PutU32(b, kGlyph1, 'a'); }},
      {"a code point past U+10FFFF", [](std::string& b) { PutU32(b, kGlyph1 + packed_font::kGlyphBytes, 0x110000); }},
      {"NaN advance", [&](std::string& b) { PutF32(b, kGlyph0 + 4, nan); }},
      {"negative width", [](std::string& b) { PutF32(b, kGlyph0 + 16, -1); }},
      {"huge left", [](std::string& b) { PutF32(b, kGlyph0 + 8, 1e30f); }},
      {"u1 past the atlas", [](std::string& b) { PutF32(b, kGlyph0 + 32, 1.5f); }},
      {"v1 above v0",
       [](std::string& b) {
         // Both values lie within 0 to 1, so only their order can cause the rejection.
         PutF32(b, kGlyph0 + 28, 0.9f);
         PutF32(b, kGlyph0 + 36, 0.1f);
       }},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so spoilings do not add up.
    std::string bytes = valid;
    c.spoil(bytes);
    EXPECT_THROW(Font::Parse(bytes), FontFormatError) << c.what;
  }
}

TEST(FontParse, EveryTruncationThrows) {
  const std::string valid = WritePackedFont(testing::MakeFontData({{'a', 0.5f}, {' ', 0.3f}}));
  // Runs from the empty input, where the vector's data may be null, to one byte short of the whole
  // file.
  for (std::size_t length = 0; length < valid.size(); ++length) {
    // A copy of exactly `length` bytes, so a read past its end shows under the address sanitizer.
    const std::vector<char> prefix(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THROW(Font::Parse(std::string_view(prefix.data(), prefix.size())), FontFormatError) << length;
  }
}

TEST(LoadFont, AnswersNullWithOneErrorLineWhenAbsentOrMalformed) {
  Resources resources;
  // Begins with the right magic but ends inside the header, which gives the "truncated header"
  // text expected below.
  resources.Add("broken.sdf", "OSDF\x01");
  resources.Add("good.sdf", WritePackedFont(testing::MakeFontData({{'a', 0.5f}})));
  struct Case {
    const char* name;
    const char* error;  // null: loads
  };
  const Case cases[] = {
      {"missing.sdf", "Font resource 'missing.sdf' not found"},
      {"broken.sdf", "Font resource 'broken.sdf' is malformed: font: truncated header"},
      {"good.sdf", nullptr},
  };
  for (const Case& c : cases) {
    // One capture for each case keeps its lines apart from those of the others.
    LogCapture capture;
    const auto font = LoadFont(resources, c.name);
    EXPECT_EQ(c.error == nullptr, font != nullptr) << c.name;
    // Comparing the whole list also shows that a good font logs nothing and a bad one logs its
    // line once.
    const std::vector<LogLine> expected =
        c.error ? std::vector<LogLine>{{LogLevel::Error, c.error}} : std::vector<LogLine>{};
    EXPECT_EQ(expected, capture.Lines()) << c.name;
  }
}

}  // namespace
}  // namespace engine
