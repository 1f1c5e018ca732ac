#pragma once
// Short names of the sides for tables of board cases.
#include "game/puzzle/LayoutPosition.hpp"

namespace Marrowen::testing {

inline constexpr LayoutPosition L = LayoutPosition::Left, R = LayoutPosition::Right, T = LayoutPosition::Top,
                                B = LayoutPosition::Bottom, M = LayoutPosition::Middle;

}  // namespace Marrowen::testing
