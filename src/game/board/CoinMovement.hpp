#pragma once
// The board coin's animation: a spin about its local x axis from its start, an optional bob, and the rise
// that carries a collected coin away and removes it.
#include "engine/core/Task.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class CoinMovement : public engine::ComponentOf<CoinMovement> {
 public:
  float RotateSpeed = 0;  // degrees per frame
  bool stop = false;      // set when the coin is collected; ends Bounce

  virtual engine::Task Rotate();
  virtual engine::Task Bounce();
  virtual engine::Task Up();
  void GoUp();

 protected:
  void OnStart() override;
};

}  // namespace Marrowen
