// Text layout: lines are measured one at a time (breaking at '\n' and, when wrapping, at the last break
// opportunity that fits), then their glyphs are placed at the line's aligned start. The only allocation is
// the output vector.
#include <cstddef>
#include <string_view>

#include "engine/text/Font.hpp"
#include "engine/text/Utf8.hpp"

namespace engine {

namespace {

constexpr float kFitSlack = 0.01f;  // pixels: a line exactly as wide as the box still fits

bool IsSpace(std::uint32_t c) { return c == ' ' || c == '\t'; }

// Characters set without spaces, where a line may break between any two of them.
bool IsCjk(std::uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK symbols and punctuation, kana, ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

// Punctuation that must not start a line, and punctuation that must not end one.
constexpr std::u32string_view kClosing =
    U"!),.:;?]}%\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D\u300F\u3011"
    U"\u3015\u3017\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D";
constexpr std::u32string_view kOpening = U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\uFF08\uFF3B\uFF5B";

bool IsClosing(std::uint32_t c) { return kClosing.find(static_cast<char32_t>(c)) != std::u32string_view::npos; }
bool IsOpening(std::uint32_t c) { return kOpening.find(static_cast<char32_t>(c)) != std::u32string_view::npos; }

bool MayBreakBetween(std::uint32_t before, std::uint32_t after) {
  return (IsCjk(before) || IsCjk(after)) && !IsClosing(after) && !IsOpening(before);
}

// What one code point draws: its glyph (null: nothing), its advance and the shift of its quad, in pixels.
struct Item {
  const Glyph* glyph = nullptr;
  float advance = 0;
  float shift = 0;
};

class Layout {
 public:
  Layout(const Font& font, std::string_view text, const TextLayoutOptions& options)
      : font_(font), text_(text), size_(options.size), fallback_(font.Find('?')) {
    if (options.tabularDigits) {
      for (std::uint32_t digit = '0'; digit <= '9'; ++digit) {
        if (const Glyph* glyph = font.Find(digit); glyph && glyph->advance > digitAdvance_) {
          digitAdvance_ = glyph->advance;
        }
      }
    }
  }

  Item Resolve(std::uint32_t c) const {
    if (c == '\t') c = ' ';
    if (c < 0x20 || c == 0x7F) return {};
    const Glyph* glyph = font_.Find(c);
    if (!glyph) {
      if (!fallback_ || c == ' ') return {};
      return {fallback_, fallback_->advance * size_, 0};
    }
    if (digitAdvance_ > 0 && c >= '0' && c <= '9') {
      return {glyph, digitAdvance_ * size_, (digitAdvance_ - glyph->advance) * 0.5f * size_};
    }
    return {glyph, glyph->advance * size_, 0};
  }

  struct Line {
    std::size_t end = 0;   // byte after the line's last drawn character (trailing spaces excluded)
    std::size_t next = 0;  // where the next line starts (past the spaces of a wrap)
    float width = 0;       // pixels, trailing spaces excluded
    bool newline = false;  // ended by '\n'
  };

  // The line starting at `begin`; with a max width, broken at the last opportunity that fits.
  Line Measure(std::size_t begin, bool wrap, float maxWidth) const {
    Line line{begin, text_.size(), 0, false};
    Line lastBreak;
    bool canBreak = false;
    float pen = 0;
    std::uint32_t previous = 0;
    for (std::size_t pos = begin; pos < text_.size();) {
      const std::size_t start = pos;
      const std::uint32_t c = DecodeUtf8(text_, pos);
      if (c == kInvalidCodepoint) continue;
      if (c == '\n') {
        line.next = pos;
        line.newline = true;
        return line;
      }
      const Item item = Resolve(c);
      const bool hasContent = line.end > begin;
      if (IsSpace(c)) {
        pen += item.advance;
        if (wrap && hasContent) {
          lastBreak = {line.end, pos, line.width, false};
          canBreak = true;
        }
        previous = c;
        continue;
      }
      if (!item.glyph) continue;
      if (wrap && hasContent && !IsSpace(previous) && MayBreakBetween(previous, c)) {
        lastBreak = {line.end, start, line.width, false};
        canBreak = true;
      }
      if (wrap && hasContent && pen + item.advance > maxWidth + kFitSlack) {
        if (canBreak) return lastBreak;
        line.next = start;  // a word wider than the box: break inside it
        return line;
      }
      pen += item.advance;
      line.end = pos;
      line.width = pen;
      previous = c;
    }
    return line;
  }

  // Places the glyphs of [begin, end) from the pen at (x, baseline).
  void Place(std::size_t begin, std::size_t end, float x, float baseline, std::vector<PlacedGlyph>& out) const {
    for (std::size_t pos = begin; pos < end;) {
      const std::uint32_t c = DecodeUtf8(text_, pos);
      if (c == kInvalidCodepoint) continue;
      const Item item = Resolve(c);
      if (!item.glyph) continue;
      const Glyph& g = *item.glyph;
      if (g.width > 0 && g.height > 0) {
        out.push_back({x + item.shift + g.left * size_, baseline + g.top * size_, g.width * size_, g.height * size_,
                       g.u0, g.v0, g.u1, g.v1});
      }
      x += item.advance;
    }
  }

 private:
  const Font& font_;
  std::string_view text_;
  float size_;
  const Glyph* fallback_;
  float digitAdvance_ = 0;  // em; 0 without tabular digits
};

}  // namespace

std::vector<PlacedGlyph> LayoutText(const Font& font, std::string_view utf8, float boxX, float boxY, float boxWidth,
                                    float boxHeight, const TextLayoutOptions& options) {
  std::vector<PlacedGlyph> out;
  if (utf8.empty() || !(options.size > 0)) return out;
  out.reserve(utf8.size());
  const Layout layout(font, utf8, options);
  const float size = options.size;
  const float lineAdvance = font.LineHeight() * size * options.lineSpacing;

  int lines = 0;
  for (std::size_t pos = 0;;) {
    const auto line = layout.Measure(pos, options.wrap, boxWidth);
    float x = boxX;
    if (options.align == TextAlign::Center) x += (boxWidth - line.width) * 0.5f;
    if (options.align == TextAlign::Right) x += boxWidth - line.width;
    layout.Place(pos, line.end, x, font.Ascent() * size + lines * lineAdvance, out);
    ++lines;
    if (line.next >= utf8.size() && !line.newline) break;
    pos = line.next;
  }

  // Lines were placed from the box's top; the vertical alignment moves the block of lines as a whole. Its
  // span runs from the first line's ascent to the last line's descent.
  const float blockHeight = (font.Ascent() + font.Descent()) * size + (lines - 1) * lineAdvance;
  float top = boxY;
  if (options.verticalAlign == TextVerticalAlign::Middle) top += (boxHeight - blockHeight) * 0.5f;
  if (options.verticalAlign == TextVerticalAlign::Bottom) top += boxHeight - blockHeight;
  for (PlacedGlyph& glyph : out) glyph.y += top;
  return out;
}

}  // namespace engine
