#pragma once
// CPU-side pixels: what a texture is made from and what a read-back of a rendered frame gives. Rows run from
// the top of the picture down; RGBA8 holds 4 bytes per pixel, R8 one (a glyph atlas's distances), RGB565 two
// (one 16-bit value in the machine's byte order, red in the top 5 bits, green in the next 6, blue in the last
// 5: a read-back made smaller by the GPU, never a texture).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PixelFormat { RGBA8, R8, RGB565 };

struct Bitmap {
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::RGBA8;
  std::vector<std::uint8_t> pixels;

  int BytesPerPixel() const {
    switch (format) {
      case PixelFormat::RGBA8:
        return 4;
      case PixelFormat::RGB565:
        return 2;
      case PixelFormat::R8:
        break;
    }
    return 1;
  }
  bool Empty() const { return width <= 0 || height <= 0; }
  const std::uint8_t* At(int x, int y) const {
    return pixels.data() + (static_cast<std::size_t>(y) * width + x) * BytesPerPixel();
  }
};

// The textures the renderer may draw with, by name. A texture is identified by a small number that stays
// the same for the program's run; replacing its pixels raises its version, so the GPU copy is refreshed.
using TextureId = std::uint32_t;
constexpr TextureId kNoTexture = 0;

// Paints a texture's pixels when they are first needed.
using BitmapPainter = std::function<std::shared_ptr<const Bitmap>()>;

struct TextureEntry {
  std::string name;
  std::shared_ptr<const Bitmap> bitmap;  // null until a painted texture is first asked for
  std::uint32_t version = 0;
  bool smooth = true;   // linear filtering with mipmaps; false: nearest
  BitmapPainter paint;  // set while the pixels are still to be painted
};

class TextureRegistry {
 public:
  // Adds or replaces the named texture; answers its id.
  TextureId Set(const std::string& name, std::shared_ptr<const Bitmap> bitmap, bool smooth = true);
  // Adds or replaces the named texture with one painted by `paint` the first time Get asks for it: a picture
  // nobody draws is never painted (the headless platform draws nothing; a closed panel's art waits).
  TextureId SetPainted(const std::string& name, BitmapPainter paint, bool smooth = true);
  // The id of a name, or kNoTexture.
  // A view, so that looking a name up allocates nothing (a frame looks the font up every time).
  TextureId Find(std::string_view name) const;
  // The entry of an id, or null for kNoTexture and unknown ids; a texture still to be painted is painted now.
  const TextureEntry* Get(TextureId id) const;
  // Whether the texture's pixels have been made (false for a painted texture nobody has asked for yet).
  bool Painted(TextureId id) const;
  // Paints those of `ids` still to be painted side by side, on up to `threads` threads (this one among them),
  // and answers when all are done: a frame that needs several waits for the slowest rather than their sum.
  // A painter that throws leaves its texture without pixels, as Get does, and the first such error is
  // passed on once all are done.
  void PaintTogether(std::span<const TextureId> ids, unsigned threads) const;
  std::size_t Count() const { return entries_.size(); }

 private:
  mutable std::vector<TextureEntry> entries_;  // id = index + 1; Get paints what is still to be painted
  std::map<std::string, TextureId, std::less<>> byName_;
};

}  // namespace engine
