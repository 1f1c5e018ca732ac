#pragma once
// A font baked at build time into a signed-distance-field glyph atlas (the tool in src/app/fontbake writes
// the packed form that Parse reads). Metrics are in "em" units: multiply by the text size in pixels.
//
// The atlas is one R8 bitmap of distances to the glyph's outline: 0.5 (stored 128) on the edge, larger
// inside, smaller outside; AtlasPixelsPerUnit() says how many atlas pixels a step of 1.0 in the stored
// value (0..1) spans.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.hpp"

namespace engine {

class FontFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Glyph {
  std::uint32_t codepoint = 0;
  float advance = 0;                     // em
  float left = 0, top = 0;               // em: the quad's top-left corner from the pen on the baseline
  float width = 0, height = 0;           // em: the quad's size (y grows downwards)
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas rectangle, 0..1
};

class Font {
 public:
  // When the atlas's pixels are decoded: at once, or at the first call of Atlas(), from `bytes`, which must
  // then outlive the font (a resource built into the program): a program that draws nothing, such as the
  // headless platform, never holds them.
  enum class AtlasLoad { Now, WhenDrawn };
  // Reads the packed form; throws FontFormatError on anything malformed.
  static std::shared_ptr<const Font> Parse(std::string_view bytes, AtlasLoad load = AtlasLoad::Now);

  // The glyph of a code point, or null when the atlas lacks it.
  const Glyph* Find(std::uint32_t codepoint) const;
  float Ascent() const { return ascent_; }          // em, above the baseline (positive)
  float Descent() const { return descent_; }        // em, below the baseline (positive)
  float LineHeight() const { return lineHeight_; }  // em, baseline to baseline
  // Atlas pixels spanned by a step of 1.0 in the stored distance value.
  float AtlasPixelsPerUnit() const { return atlasPixelsPerUnit_; }
  // Atlas pixels per em (the size the glyphs were baked at).
  float AtlasPixelsPerEm() const { return atlasPixelsPerEm_; }
  // Decodes the atlas first with AtlasLoad::WhenDrawn (call it from the thread that draws).
  const std::shared_ptr<const Bitmap>& Atlas() const;
  std::size_t GlyphCount() const { return glyphs_.size(); }

 private:
  std::vector<Glyph> glyphs_;  // sorted by code point
  float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
  float atlasPixelsPerUnit_ = 1, atlasPixelsPerEm_ = 1;
  void DecodeAtlas() const;

  mutable std::shared_ptr<const Bitmap> atlas_;
  std::string_view storedPixels_;  // the atlas as packed, until decoded (AtlasLoad::WhenDrawn)
  int atlasWidth_ = 0, atlasHeight_ = 0;
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextLayoutOptions {
  float size = 48;  // pixels per em
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wrap = false;          // break lines (at spaces, or between CJK characters) to fit the box's width
  float lineSpacing = 1.0f;   // times the font's line height
  bool tabularDigits = true;  // digits take the widest digit's advance, so a changing number keeps still
};

struct PlacedGlyph {
  float x = 0, y = 0, width = 0, height = 0;  // pixels, top-left origin
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// Lays out UTF-8 text inside a box (x, y, width, height in pixels). '\n' breaks a line; a code point the
// atlas lacks is drawn as '?' when it has one and skipped otherwise; malformed UTF-8 is skipped byte by byte.
std::vector<PlacedGlyph> LayoutText(const Font& font, std::string_view utf8, float boxX, float boxY, float boxWidth,
                                    float boxHeight, const TextLayoutOptions& options);

}  // namespace engine
