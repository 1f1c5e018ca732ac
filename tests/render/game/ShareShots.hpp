#pragma once
// What the sharing pictures' tests share: the scene's sharer.
#include "game/share/ScreenshotSharer.hpp"

namespace Marrowen::render {

inline ScreenshotSharer& Sharer() { return *ScreenshotSharer::Instance(); }

}  // namespace Marrowen::render
