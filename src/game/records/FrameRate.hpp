#pragma once
// GameManager's authored frame rate, with its default.

namespace Marrowen {

// The frame rate GameManager asks for when nothing else is authored (-1: the display's rate).
inline constexpr int kDefaultTargetFrameRate = 30;

}  // namespace Marrowen
