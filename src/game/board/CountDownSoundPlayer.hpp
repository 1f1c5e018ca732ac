#pragma once
// One tick sound per counted second of the board's countdown.
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class MiscSetting;

class CountDownSoundPlayer : public engine::ComponentOf<CountDownSoundPlayer> {
 public:
  engine::Handle<MiscSetting> miscSetting;

 protected:
  void OnCreate() override;

 private:
  engine::Subscription secondPassedSubscription_;
};

}  // namespace Marrowen
