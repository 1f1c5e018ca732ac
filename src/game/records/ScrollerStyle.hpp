#pragma once
// How the carousel lays out its characters: a straight row, or around a circle.

namespace Marrowen {

enum class ScrollerStyle { Line = 0, Circle = 1 };

}  // namespace Marrowen
