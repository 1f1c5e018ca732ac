#pragma once
// A short vibration when a push fails, on devices that have a motor (a phone's browser through the engine's
// Vibrate). It follows the sound setting: with the sound off the device stays still too.
#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class BoardSetting;

class FailedPushBuzz : public engine::ComponentOf<FailedPushBuzz> {
 public:
  static constexpr int kDefaultMilliseconds = 60;

  engine::Handle<BoardSetting> boardSetting;
  int milliseconds = kDefaultMilliseconds;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Subscription pushed_;
};

}  // namespace Marrowen
