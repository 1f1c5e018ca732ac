#pragma once
// The board's small textures, drawn procedurally at start-up (crisp at any size, nothing to ship):
// the arrow mark on a tile's top face, the outline of a side slot and the recessed look of a middle cell.
#include <memory>

#include "engine/render/Bitmap.hpp"

namespace engine {
class TextureRegistry;
}

namespace Marrowen {

inline constexpr const char* kArrowTexture = "board.arrow";
inline constexpr const char* kSlotOutlineTexture = "board.slot";
inline constexpr const char* kCellTexture = "board.cell";
inline constexpr const char* kSoftDotTexture = "board.dot";
inline constexpr const char* kMarkRingTexture = "board.ring";
inline constexpr const char* kHaloTexture = "board.halo";

// White arrow pointing to the top of the picture, on transparent; antialiased.
std::shared_ptr<engine::Bitmap> MakeArrowBitmap(int size);
// A white rounded-square outline on transparent.
std::shared_ptr<engine::Bitmap> MakeSlotOutlineBitmap(int size);
// A white rounded square, shaded darker along its top and left inner edges, as if pressed into the board.
std::shared_ptr<engine::Bitmap> MakeCellBitmap(int size);
// A white disc with a soft edge (particles).
std::shared_ptr<engine::Bitmap> MakeSoftDotBitmap(int size);

// A bold white rounded-square ring over a faint fill (none for 0), on transparent: the mark around a tile
// (a failed push; without the fill, the halo of the side a hint points at).
std::shared_ptr<engine::Bitmap> MakeMarkRingBitmap(int size, float fill = 0.3f);

// Adds all of them to the registry under the names above.
void RegisterBoardTextures(engine::TextureRegistry& textures);

}  // namespace Marrowen
