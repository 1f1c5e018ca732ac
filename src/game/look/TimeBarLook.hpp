#pragma once
// Colours the time bar by the time left: calm while more than a third remains, then turning to amber and
// finally red as the countdown runs out.
#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class TimeBarLook : public engine::ComponentOf<TimeBarLook> {
 public:
  engine::Color plenty{0.17f, 0.71f, 0.45f, 1.0f};
  engine::Color hurry{0.95f, 0.66f, 0.0f, 1.0f};
  engine::Color late{0.90f, 0.28f, 0.30f, 1.0f};

  // The colour for a fill amount (1 = all the time left, 0 = none).
  engine::Color ColourFor(float fill) const;

 protected:
  void OnUpdate() override;
};

}  // namespace Marrowen
