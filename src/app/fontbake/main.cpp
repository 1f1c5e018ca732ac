// orbul-fontbake --font FILE [--face N] --texts FILE... --out FILE [--size PX] [--padding PX] [--step N]
//                [--png FILE]
// Bakes the characters the game shows into a signed-distance-field atlas: printable ASCII plus every other
// code point found in the text files (read as UTF-8, malformed bytes skipped). A character the font lacks
// is reported and left out. --step N (a power of two) stores each distance rounded to a multiple of N, so the
// outline (128) stays exact: the atlas takes fewer distinct values and compresses smaller, each distance at most
// N * padding / 256 atlas pixels off (N / 64 at the web's padding 4). Writes the packed font
// (engine/text/FontWriter.cpp describes it) only when its bytes change, so an unchanged bake rebuilds nothing; --png
// also writes the atlas as a picture to look at.
#include <stb_image_write.h>
#include <stb_truetype.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ShelfPacker.hpp"
#include "app/WholeNumberOption.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/SafeWrite.hpp"
#include "engine/text/Font.hpp"
#include "engine/text/FontWriter.hpp"
#include "engine/text/Utf8.hpp"

namespace {

constexpr unsigned char kOnEdge = 128;  // the stored distance on the outline
constexpr int kGap = 1;                 // atlas pixels between two glyphs

// An empty file gives an empty string; nullopt means that it could not be opened or read.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The atlas replaces an earlier one only once it is whole, through a temporary file of its own.
bool WriteFile(const std::string& path, const std::string& bytes) {
  const std::filesystem::path target(path);
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  try {
    engine::files::WriteFileSafely(folder, target.filename().string(),
                                   std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                                   engine::files::Existing::Replace);
    return true;
  } catch (const engine::FileError& error) {
    std::fprintf(stderr, "orbul-fontbake: %s\n", error.what());
    return false;
  }
}

// Code points with no picture: C1 controls and the byte-order mark.
bool IsInvisible(std::uint32_t c) { return (c >= 0x80 && c <= 0x9F) || c == 0xFEFF; }

// Each wanted code point and the first file it was seen in (empty for ASCII).
std::map<std::uint32_t, std::string> CollectCodepoints(const std::vector<std::string>& texts, bool& ok) {
  std::map<std::uint32_t, std::string> wanted;
  // ASCII goes in first with an empty file name. The loop below takes only code points from 0x80
  // up, so line breaks and tabs of the texts are not wanted as glyphs.
  for (std::uint32_t c = 0x20; c <= 0x7E; ++c) wanted.emplace(c, std::string());
  for (const std::string& path : texts) {
    const auto bytes = ReadFile(path);
    if (!bytes) {
      std::fprintf(stderr, "orbul-fontbake: cannot read %s\n", path.c_str());
      ok = false;
      // Goes on to the next file so that one run reports every unreadable one; the caller gives up
      // afterwards.
      continue;
    }
    // The loop has no step of its own: DecodeUtf8 moves pos forward, and must do so on malformed
    // bytes too or the loop would not end.
    for (std::size_t pos = 0; pos < bytes->size();) {
      const std::uint32_t c = engine::DecodeUtf8(*bytes, pos);
      // emplace leaves an existing entry alone, which is what keeps the first file's name for a
      // character seen in several.
      if (c != engine::kInvalidCodepoint && c >= 0x80 && !IsInvisible(c)) wanted.emplace(c, path);
    }
  }
  return wanted;
}

// A glyph between rasterizing and packing. The measures inside `glyph` are fractions of an em,
// while width and height count pixels; sdf holds width * height bytes row by row, and stays empty
// for a glyph without an outline.
struct BakedGlyph {
  engine::Glyph glyph;
  int width = 0, height = 0;  // atlas pixels
  std::vector<unsigned char> sdf;
};

// `value` rounded to the nearest multiple of `step`; 255 where that would pass a byte's range.
unsigned char RoundedToStep(unsigned char value, int step) {
  const int rounded = (value + step / 2) / step * step;
  return static_cast<unsigned char>(rounded > 255 ? 255 : rounded);
}

int Bake(const std::string& fontPath, int face, const std::vector<std::string>& texts, const std::string& outPath,
         int size, int padding, int step, const std::string& pngPath) {
  const auto fontBytes = ReadFile(fontPath);
  if (!fontBytes) {
    std::fprintf(stderr, "orbul-fontbake: cannot read %s\n", fontPath.c_str());
    return 1;
  }
  const auto* data = reinterpret_cast<const unsigned char*>(fontBytes->data());
  const int faces = stbtt_GetNumberOfFonts(data);
  stbtt_fontinfo info;
  if (face < 0 || face >= faces || !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, face))) {
    std::fprintf(stderr, "orbul-fontbake: %s has no face %d (faces: %d)\n", fontPath.c_str(), face, faces);
    return 1;
  }
  bool ok = true;
  const auto wanted = CollectCodepoints(texts, ok);
  if (!ok) return 1;

  const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(size));
  const float em = static_cast<float>(size);
  std::vector<BakedGlyph> baked;
  for (const auto& [codepoint, file] : wanted) {
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    if (index == 0) {
      const std::string where = file.empty() ? "printable ASCII" : "first seen in " + file;
      std::fprintf(stderr, "orbul-fontbake: U+%04X (%s) is not in the font; skipped\n", codepoint, where.c_str());
      continue;
    }
    BakedGlyph entry;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    entry.glyph.codepoint = codepoint;
    entry.glyph.advance = static_cast<float>(advance) * scale / em;
    int width = 0, height = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&info, scale, index, padding, kOnEdge,
                          static_cast<float>(kOnEdge) / static_cast<float>(padding), &width, &height, &xoff, &yoff);
    if (sdf) {  // null for a glyph without an outline (a space)
      entry.sdf.assign(sdf, sdf + static_cast<std::size_t>(width) * height);
      for (unsigned char& value : entry.sdf) value = RoundedToStep(value, step);
      stbtt_FreeSDF(sdf, nullptr);
      entry.width = width;
      entry.height = height;
      entry.glyph.left = static_cast<float>(xoff) / em;
      entry.glyph.top = static_cast<float>(yoff) / em;
      entry.glyph.width = static_cast<float>(width) / em;
      entry.glyph.height = static_cast<float>(height) / em;
    }
    baked.push_back(std::move(entry));
  }

  std::vector<fontbake::PackedRect> rects;
  for (const BakedGlyph& entry : baked) {
    rects.push_back({entry.width, entry.height});
  }
  const fontbake::AtlasSize atlasSize = fontbake::PackShelves(rects, kGap);

  engine::FontData font;
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  font.ascent = static_cast<float>(ascent) * scale / em;
  font.descent = static_cast<float>(-descent) * scale / em;
  font.lineHeight = static_cast<float>(ascent - descent + lineGap) * scale / em;
  // A step of 1.0 in the stored value is 255 steps of kOnEdge / padding each.
  font.atlasPixelsPerUnit = 255.0f * static_cast<float>(padding) / static_cast<float>(kOnEdge);
  font.atlasPixelsPerEm = em;
  font.atlas.format = engine::PixelFormat::R8;
  font.atlas.width = atlasSize.width;
  font.atlas.height = atlasSize.height;
  font.atlas.pixels.assign(static_cast<std::size_t>(atlasSize.width) * atlasSize.height, 0);
  const float atlasWidth = static_cast<float>(atlasSize.width), atlasHeight = static_cast<float>(atlasSize.height);
  for (std::size_t i = 0; i < baked.size(); ++i) {
    engine::Glyph glyph = baked[i].glyph;
    const fontbake::PackedRect& rect = rects[i];
    for (int row = 0; row < rect.height; ++row) {
      std::memcpy(&font.atlas.pixels[static_cast<std::size_t>(rect.y + row) * atlasSize.width + rect.x],
                  &baked[i].sdf[static_cast<std::size_t>(row) * rect.width], static_cast<std::size_t>(rect.width));
    }
    if (rect.width > 0 && rect.height > 0) {
      glyph.u0 = static_cast<float>(rect.x) / atlasWidth;
      glyph.v0 = static_cast<float>(rect.y) / atlasHeight;
      glyph.u1 = static_cast<float>(rect.x + rect.width) / atlasWidth;
      glyph.v1 = static_cast<float>(rect.y + rect.height) / atlasHeight;
    }
    font.glyphs.push_back(glyph);
  }

  const std::string bytes = engine::WritePackedFont(font);
  try {
    engine::Font::Parse(bytes);
  } catch (const engine::FontFormatError& error) {
    std::fprintf(stderr, "orbul-fontbake: the baked font does not read back: %s\n", error.what());
    return 1;
  }
  if (ReadFile(outPath) != bytes && !WriteFile(outPath, bytes)) {
    std::fprintf(stderr, "orbul-fontbake: cannot write %s\n", outPath.c_str());
    return 1;
  }
  if (!pngPath.empty() && !stbi_write_png(pngPath.c_str(), atlasSize.width, atlasSize.height, 1,
                                          font.atlas.pixels.data(), atlasSize.width)) {
    std::fprintf(stderr, "orbul-fontbake: cannot write %s\n", pngPath.c_str());
    return 1;
  }
  std::printf("orbul-fontbake: %zu glyphs in a %dx%d atlas\n", font.glyphs.size(), atlasSize.width, atlasSize.height);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Bakes the characters of the game's texts into a signed-distance-field font atlas."};
  std::string fontPath, outPath, pngPath;
  std::vector<std::string> texts;
  int face = 0, size = 64, padding = 8, step = 1;
  app.add_option("--font", fontPath, "The TrueType font or collection")->required();
  app.add_option("--face", face, "The face's index in a collection")->check(Marrowen::WholeNumberAtLeast(0));
  app.add_option("--texts", texts, "Text files (UTF-8) whose characters are baked besides printable ASCII");
  app.add_option("--out", outPath, "The packed font to write")->required();
  app.add_option("--size", size, "Atlas pixels per em")->check(Marrowen::WholeNumberFrom(8, 512));
  app.add_option("--padding", padding, "Atlas pixels of distance around each glyph")
      ->check(Marrowen::WholeNumberFrom(1, 64));
  app.add_option("--step", step, "Store distances rounded to multiples of this")
      ->check(CLI::IsMember({1, 2, 4, 8, 16}));
  app.add_option("--png", pngPath, "Also write the atlas as a PNG");
  CLI11_PARSE(app, argc, argv);
  try {
    return Bake(fontPath, face, texts, outPath, size, padding, step, pngPath);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orbul-fontbake: %s\n", error.what());
    return 1;
  }
}
