#pragma once
// The small pictures of the skins and the character panel, drawn procedurally at start-up: the chevrons
// mark and the face of some skins, the carousel's backdrop with its soft light, the coin icon of the
// balance and the price tag, and the close cross.
#include <memory>

#include "engine/render/Bitmap.hpp"
#include "engine/render/Color.hpp"

namespace engine {
class TextureRegistry;
}

namespace Marrowen {

inline constexpr const char* kChevronsTexture = "characters.chevrons";
inline constexpr const char* kFaceTexture = "characters.face";
inline constexpr const char* kBackdropTexture = "characters.backdrop";
inline constexpr const char* kCoinIconTexture = "characters.coin";
inline constexpr const char* kCloseIconTexture = "characters.close";

// Two stacked chevrons pointing to the top of the picture, white on transparent (an arrow mark).
std::shared_ptr<engine::Bitmap> MakeChevronsBitmap(int size);
// Two eyes and a smile, white on transparent.
std::shared_ptr<engine::Bitmap> MakeFaceBitmap(int size);
// A vertical gradient from `top` to `bottom` with a soft round light of `glow` behind the middle, a little
// above the centre (width × height pixels, opaque).
std::shared_ptr<engine::Bitmap> MakeBackdropBitmap(int width, int height, engine::Color top, engine::Color bottom,
                                                   engine::Color glow);
// A coin seen face on: `face` inside a `rim` ring, with a star pressed into it.
std::shared_ptr<engine::Bitmap> MakeCoinIconBitmap(int size, engine::Color face, engine::Color rim);
// A cross of two round-capped strokes, white on transparent.
std::shared_ptr<engine::Bitmap> MakeCloseIconBitmap(int size);

// Adds the marks of the skins (once per run; the board's tiles use them).
void RegisterSkinTextures(engine::TextureRegistry& textures);
// Adds the panel's pictures, in the given colours (once per run).
void RegisterPanelTextures(engine::TextureRegistry& textures, engine::Color backdropTop, engine::Color backdropBottom,
                           engine::Color glow, engine::Color coinFace, engine::Color coinRim);

}  // namespace Marrowen
