#pragma once
// The start screen's decoration: a small 2×2 board drawn in the UI whose four side tiles slide in one after
// another, each as far as it can go, until the grid is full; then they fade and the loop begins again. It is
// a picture only: it reads no game state, raises no event and writes nothing.
#include <array>

#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiGroup.hpp"

namespace Marrowen {

class TitleBoard : public engine::ComponentOf<TitleBoard> {
 public:
  static constexpr float kFirstPush = 0.6f;  // seconds into the loop
  static constexpr float kBetweenPushes = 0.7f;
  static constexpr float kSlide = 0.3f;
  static constexpr float kFadeAt = 3.9f;
  static constexpr float kFade = 0.4f;
  static constexpr float kLoop = 4.6f;

  struct Piece {
    engine::Handle<engine::RectTransform> tile;
    engine::Vec2 from, to;  // waiting on its side, and where its push stops
  };
  std::array<Piece, 4> pieces;            // in the order they are pushed
  engine::Handle<engine::UiGroup> tiles;  // the tiles' layer, faded at the end of the loop

  // Where piece `index` is `time` seconds into the loop, and the tiles' alpha then.
  static float Progress(int index, float time);
  static float Alpha(float time);

  // Places everything as at `time` seconds into the loop.
  void Pose(float time);

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  float time_ = 0;
};

}  // namespace Marrowen
