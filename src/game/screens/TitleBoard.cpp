/*
 * Poses the board purely from the seconds into the loop: OnEnable sets time_ to zero, OnUpdate
 * advances and wraps it, and Pose works out the tile positions and the layer's alpha afresh from
 * it.
 */
#include "game/screens/TitleBoard.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/runtime/Engine.hpp"

namespace Marrowen {

float TitleBoard::Progress(int index, float time) {
  // The last piece, index 3, starts at 0.6 + 3 * 0.7 = 2.7 and rests by 3.0, well before the fade
  // at 3.9.
  const float start = kFirstPush + kBetweenPushes * static_cast<float>(index);
  const float t = std::clamp((time - start) / kSlide, 0.0f, 1.0f);
  return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);  // eases out, as a tile's slide settles
}

float TitleBoard::Alpha(float time) {
  if (time < kFadeAt) return std::clamp(time / kFade, 0.0f, 1.0f);
  // Reaches 0 at 4.3 and stays there until the loop wraps at 4.6.
  return std::clamp(1.0f - (time - kFadeAt) / kFade, 0.0f, 1.0f);
}

void TitleBoard::Pose(float time) {
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    const Piece& piece = pieces[static_cast<std::size_t>(i)];
    if (engine::RectTransform* rect = piece.tile.Get()) {
      const float p = Progress(i, time);
      rect->anchoredPosition = {piece.from.x + (piece.to.x - piece.from.x) * p,
                                piece.from.y + (piece.to.y - piece.from.y) * p};
    }
  }
  if (engine::UiGroup* group = tiles.Get()) group->alpha = Alpha(time);
}

void TitleBoard::OnEnable() {
  time_ = 0;
  Pose(time_);
}

void TitleBoard::OnUpdate() {
  time_ = std::fmod(time_ + GetEngine().GetTime().UnscaledDeltaTime(), kLoop);
  Pose(time_);
}

}  // namespace Marrowen
