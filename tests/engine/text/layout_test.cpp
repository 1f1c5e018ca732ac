/*
 * Checks LayoutText by the positions of the glyphs it places, using fonts made in memory. The
 * fixture holds a font, a text size and a box, and Lay runs a layout with them. Its helpers turn a
 * placed quad back into a pen position or a baseline by taking off the glyph's own offsets, so
 * that expected places can be worked out from the font's metrics. Where line breaks matter,
 * LinesOf turns the placed glyphs back into strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Font.hpp"
#include "support/TestFont.hpp"

namespace engine {
namespace {

using testing::LinesOf;
using testing::MakeFont;
using testing::StandardGlyphs;

class LayoutTest : public ::testing::Test {
 protected:
  // Must stay declared before the font, which is made from it: members are initialised in the
  // order of their declaration.
  const std::vector<testing::TestGlyph> glyphs = StandardGlyphs();
  const std::shared_ptr<const Font> font = MakeFont(glyphs);

  // The result of Find is used unchecked here and in the helpers below, so the character must be
  // one the font has.
  float Advance(std::uint32_t c) const { return font->Find(c)->advance * size; }
  float Left(std::uint32_t c) const { return font->Find(c)->left * size; }
  // The pen position before a placed glyph of `c`.
  float PenBefore(const PlacedGlyph& placed, std::uint32_t c) const { return placed.x - Left(c); }
  // The baseline of a placed glyph of `c`.
  float Baseline(const PlacedGlyph& placed, std::uint32_t c) const { return placed.y - font->Find(c)->top * size; }

  // The size in the options is overwritten with the fixture's, so a test that needs another size
  // has to call LayoutText itself.
  std::vector<PlacedGlyph> Lay(std::string_view text, TextLayoutOptions options, float width = 400) const {
    options.size = size;
    return LayoutText(*font, text, boxX, boxY, width, boxHeight, options);
  }

  const float size = 40;
  const float boxX = 10, boxY = 20, boxHeight = 300;
};

TEST_F(LayoutTest, AlignsEachLineInsideTheBox) {
  struct Case {
    TextAlign align;
    float share;  // of the room left on the line
  };
  const Case cases[] = {{TextAlign::Left, 0}, {TextAlign::Center, 0.5f}, {TextAlign::Right, 1}};
  const float width = 400;
  for (const Case& c : cases) {
    TextLayoutOptions options;
    options.align = c.align;
    // The line break places no glyph, so indexes 0 and 1 are the first line and 2 to 4 the second.
    const auto placed = Lay("ab\nWWa", options, width);
    ASSERT_EQ(5u, placed.size());
    // 'a' and 'b' are equally wide: 0.5 em, or 20 at size 40. The line is thus 40 wide, and
    // centred its pen starts at 10 + (400 - 40) / 2 = 190.
    const float first = 2 * Advance('a');
    const float second = 2 * Advance('W') + Advance('a');
    EXPECT_FLOAT_EQ(boxX + (width - first) * c.share, PenBefore(placed[0], 'a'));
    EXPECT_FLOAT_EQ(PenBefore(placed[0], 'a') + Advance('a'), PenBefore(placed[1], 'b'));
    EXPECT_FLOAT_EQ(boxX + (width - second) * c.share, PenBefore(placed[2], 'W'));
    EXPECT_FLOAT_EQ(PenBefore(placed[2], 'W') + 2 * Advance('W'), PenBefore(placed[4], 'a'));
    // Each quad is the glyph's em box scaled to the text size.
    EXPECT_FLOAT_EQ(font->Find('W')->width * size, placed[2].width);
    EXPECT_FLOAT_EQ(font->Find('W')->height * size, placed[2].height);
    EXPECT_EQ(font->Find('W')->u0, placed[2].u0);
  }
}

TEST_F(LayoutTest, VerticalAlignmentPlacesTheSpanFromFirstAscentToLastDescent) {
  struct Case {
    TextVerticalAlign align;
    const char* text;
    float lineSpacing;
    float share;  // of the room left in the box, above the block
  };
  const Case cases[] = {
      {TextVerticalAlign::Top, "a", 1.0f, 0},
      {TextVerticalAlign::Middle, "a", 1.0f, 0.5f},
      {TextVerticalAlign::Bottom, "a", 1.0f, 1},
      {TextVerticalAlign::Top, "a\nb\nc", 1.5f, 0},
      {TextVerticalAlign::Middle, "a\nb\nc", 1.5f, 0.5f},
      {TextVerticalAlign::Bottom, "a\nb\nc", 0.8f, 1},
      {TextVerticalAlign::Bottom, "a\n", 1.0f, 1},  // a final '\n' starts an empty last line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextLayoutOptions options;
    options.verticalAlign = c.align;
    options.lineSpacing = c.lineSpacing;
    const auto placed = Lay(c.text, options);
    const std::string text = c.text;
    // Counted from the text and not from the placed glyphs, because "a\n" has two lines but places
    // one glyph.
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const float step = font->LineHeight() * size * c.lineSpacing;
    // Line spacing stretches only the steps between baselines, so the height of a single line does
    // not depend on it.
    const float block = (font->Ascent() + font->Descent()) * size + (lines - 1) * step;
    const float blockTop = boxY + (boxHeight - block) * c.share;
    ASSERT_FALSE(placed.empty());
    EXPECT_FLOAT_EQ(blockTop + font->Ascent() * size, Baseline(placed[0], 'a'));
    for (std::size_t i = 1; i < placed.size(); ++i) {
      // With one letter to a line, glyph i stands on line i: 'b' for 1 and 'c' for 2.
      EXPECT_FLOAT_EQ(Baseline(placed[0], 'a') + static_cast<float>(i) * step, Baseline(placed[i], 'b' + i - 1));
      EXPECT_FLOAT_EQ(boxX, PenBefore(placed[i], 'b' + i - 1));  // every line starts at the box's left
    }
  }
}

// "ab cd" measures 4 * 0.5 + 0.3 = 2.3 em, so it just fits a box of 2.3 and must break at 2.2. In
// "你好，世界" at 2 em the first two characters would fit, but the comma would then start the next
// line, so '好' moves down with it.
TEST_F(LayoutTest, WrapsAtSpacesAndBetweenCjkCharactersOnly) {
  struct Case {
    const char* text;
    float widthEm;
    bool wrap;
    std::vector<std::string> lines;
  };
  // Letters are 0.5 em, a space 0.3 em, CJK characters and their punctuation 1 em.
  const Case cases[] = {
      {"ab cd ef", 2.3f, true, {"ab cd", "ef"}},
      {"ab cd ef", 2.2f, true, {"ab", "cd", "ef"}},
      {"ab cdef", 2.1f, true, {"ab", "cdef"}},          // not "ab c" + "def"
      {"abcdef", 1.6f, true, {"abc", "def"}},           // a word wider than the box breaks inside
      {"ab abcdef", 2.1f, true, {"ab", "abcd", "ef"}},  // ... but only once alone on its line
      {"ab   cd", 1.2f, true, {"ab", "cd"}},            // the spaces at a break vanish
      {"你好世界", 3.0f, true, {"你好世", "界"}},
      {"你好，世界", 2.0f, true, {"你", "好，", "世界"}},  // '，' never starts a line
      {"得分 100", 2.5f, true, {"得分", "100"}},
      {"得分100", 2.5f, true, {"得分", "100"}},
      {"ab\ncd ef", 2.3f, true, {"ab", "cd ef"}},
      {"ab cd ef", 1.0f, false, {"ab cd ef"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextLayoutOptions options;
    options.wrap = c.wrap;
    // Lets each digit keep its own advance, so the widths are the font's plain ones.
    options.tabularDigits = false;
    const auto placed = Lay(c.text, options, c.widthEm * size);
    EXPECT_EQ(c.lines, LinesOf(*font, glyphs, placed, size));
    for (std::size_t i = 1; i < placed.size(); ++i) {
      // A change of y marks a new line. Both y and x belong to the quads and not to the pen, so
      // this relies on the glyphs having equal top and left offsets.
      if (placed[i].y != placed[i - 1].y) {
        EXPECT_FLOAT_EQ(placed[0].x, placed[i].x);  // each line starts at the box's left
      }
    }
  }
}

TEST_F(LayoutTest, TabularDigitsTakeTheWidestDigitsAdvanceWithTheGlyphCentred) {
  const float widest = Advance('8');
  // If '1' were as wide as '8', both modes would give the same widths and the test would tell
  // nothing.
  ASSERT_LT(Advance('1'), widest);
  for (bool tabular : {true, false}) {
    TextLayoutOptions options;
    options.tabularDigits = tabular;
    // The pen before the trailing 'a' measures the number.
    const auto width = [&](const char* text) {
      const auto placed = Lay(text, options);
      return PenBefore(placed.back(), 'a') - boxX;
    };
    if (tabular) {
      EXPECT_FLOAT_EQ(3 * widest, width("111a"));
      EXPECT_FLOAT_EQ(3 * widest, width("888a"));
      const auto placed = Lay("1", options);
      ASSERT_EQ(1u, placed.size());
      // Half of the spare width goes on each side: in a slot of 24, a digit 16 wide would start 4
      // further right.
      EXPECT_FLOAT_EQ(boxX + (widest - Advance('1')) / 2, PenBefore(placed[0], '1'));
    } else {
      EXPECT_FLOAT_EQ(3 * Advance('1'), width("111a"));
      EXPECT_FLOAT_EQ(3 * widest, width("888a"));
    }
  }
}

TEST_F(LayoutTest, MissingGlyphIsDrawnAsQuestionMarkOrSkipped) {
  for (bool withQuestionMark : {true, false}) {
    const auto fontGlyphs = StandardGlyphs(withQuestionMark);
    const auto used = MakeFont(fontGlyphs);
    TextLayoutOptions options;
    options.size = size;
    // The literal is split because a hex escape takes in all hex digits that follow, so 'b' would
    // become part of \x80. The malformed texts in the next test are split for the same reason.
    const auto placed = LayoutText(*used,
                                   "a\xE4\xB8\x80"
                                   "b",
                                   boxX, boxY, 400, 100, options);  // U+4E00 is absent
    const std::vector<std::string> expected{withQuestionMark ? "a?b" : "ab"};
    EXPECT_EQ(expected, LinesOf(*used, fontGlyphs, placed, size));
    // The question mark pushes 'b' on by its advance, whereas a skipped character leaves no gap.
    // Comparing quads instead of pens works because 'a' and 'b' share the same left offset.
    const float gap = withQuestionMark ? used->Find('?')->advance * size : 0;
    EXPECT_FLOAT_EQ(placed[0].x + used->Find('a')->advance * size + gap, placed.back().x);
  }
}

TEST_F(LayoutTest, MalformedUtf8IsSkippedByteByByte) {
  const std::string malformed[] = {
      "a\xFF"
      "b",  // not a lead byte
      "a\x80\xBF"
      "b",  // stray continuation bytes
      "a\xE4\xBD"
      "b",  // a sequence cut short
      "a\xC0\xAF"
      "b",  // overlong
      "a\xED\xA0\x80"
      "b",  // a surrogate
      "a\xF4\x90\x80\x80"
      "b",  // past U+10FFFF
      "a\x01"
      "b",  // a control character draws nothing
  };
  // The plain text is the reference: the bad bytes must neither place a glyph nor move the pen.
  const auto expected = Lay("ab", {});
  ASSERT_EQ(2u, expected.size());
  for (const std::string& text : malformed) {
    const auto placed = Lay(text, {});
    ASSERT_EQ(expected.size(), placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_FLOAT_EQ(expected[i].x, placed[i].x);
      EXPECT_EQ(expected[i].u0, placed[i].u0);
    }
  }
  // 0xE4 announces a sequence of three bytes, but the line break after it is no continuation byte.
  // Only the lead byte may be skipped, so the line still breaks.
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), LinesOf(*font, glyphs,
                                                          Lay("a\xE4"
                                                              "\nb",
                                                              {}),
                                                          size));
}

}  // namespace
}  // namespace engine
