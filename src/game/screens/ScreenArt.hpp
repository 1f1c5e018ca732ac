#pragma once
// The screens' pictures, drawn procedurally at start-up from distance functions (crisp at any size, nothing to
// ship): white icons on transparent, tinted by the Image that shows them, and a few pictures in colour (the
// coin, the gift box, the sunburst).
#include <memory>

#include "engine/render/Bitmap.hpp"

namespace engine {
class TextureRegistry;
}

namespace Marrowen::ScreenArt {

// White icons, tinted by their Image's colour.
inline constexpr const char* kTrophy = "screens.trophy";
inline constexpr const char* kGear = "screens.gear";
inline constexpr const char* kSoundOn = "screens.sound-on";
inline constexpr const char* kSoundOff = "screens.sound-off";
inline constexpr const char* kMusicOn = "screens.music-on";
inline constexpr const char* kMusicOff = "screens.music-off";
inline constexpr const char* kCharacter = "screens.character";
inline constexpr const char* kBag = "screens.bag";
inline constexpr const char* kGiftIcon = "screens.gift-icon";
inline constexpr const char* kShare = "screens.share";
inline constexpr const char* kPlay = "screens.play";
inline constexpr const char* kRestart = "screens.restart";
inline constexpr const char* kClose = "screens.close";
inline constexpr const char* kStar = "screens.star";
inline constexpr const char* kGlobe = "screens.globe";
inline constexpr const char* kHeart = "screens.heart";
// Arrows pointing up, down, left and right (a tile's push in the how-to-play picture).
inline constexpr const char* kArrowUp = "screens.arrow-up";
inline constexpr const char* kArrowDown = "screens.arrow-down";
inline constexpr const char* kArrowLeft = "screens.arrow-left";
inline constexpr const char* kArrowRight = "screens.arrow-right";
// In colour: shown with a white Image colour.
inline constexpr const char* kCoin = "screens.coin";
inline constexpr const char* kGift = "screens.gift";
inline constexpr const char* kCoinPile = "screens.coin-pile";
// White rays fading outwards, tinted.
inline constexpr const char* kSunburst = "screens.sunburst";

// How a picture's shapes are asked for their distances: near their edges only (the squares of pixels that lie
// wholly inside or outside a shape are told by one distance), or at every pixel, which gives the same picture
// slowly.
enum class Asking { NearEdges, EveryPixel };

// The picture of one of the names above, at `size` × `size` pixels (null for an unknown name).
std::shared_ptr<engine::Bitmap> Make(const char* name, int size, Asking asking = Asking::NearEdges);

// Adds every picture to the registry under its name (once per run).
void Register(engine::TextureRegistry& textures);

}  // namespace Marrowen::ScreenArt
