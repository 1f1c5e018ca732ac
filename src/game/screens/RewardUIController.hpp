#pragma once
// The daily reward's presentation on the reward panel: the gift box shakes for two seconds, swells and
// bursts, the amount counts up with a tick per coin, the coins are credited, and the panel celebrates for three
// seconds. While it runs, a second reward and closing the panel are ignored.
//
// A presentation that cannot finish (its panel is switched off or the scene goes away before the count-up
// ends) credits the coins it was showing at once, so a claimed reward is never lost.
#include <cstdint>
#include <optional>

#include "engine/core/Task.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Label.hpp"

namespace Marrowen {

class RewardUIController : public engine::ComponentOf<RewardUIController> {
 public:
  static constexpr float kShakeTime = 2.0f;
  static constexpr float kShakeStep = 0.07f;
  static constexpr float kGrowTime = 0.15f;
  static constexpr float kGrowScale = 20.0f;
  static constexpr float kCountStep = 0.03f;
  static constexpr float kCreditPause = 0.2f;
  static constexpr float kCelebrationTime = 3.0f;
  static constexpr const char* kRewardTrigger = "Reward";

  engine::Handle<engine::Node> animatedGiftBox;
  engine::Handle<engine::Node> congratsText;
  engine::Handle<engine::Node> sunburst;
  engine::Handle<engine::Node> reward;
  engine::Handle<engine::Label> rewardText;
  bool isRewarding = false;

  // Starts the presentation of `rewardValue` coins (ignored while one runs).
  void Reward(int rewardValue);
  // Switches the reward panel (this node) off, unless the presentation runs.
  void Close();

 protected:
  void OnDisable() override;

 private:
  engine::Task CRReward(int rewardValue);
  void Credit();

  std::optional<std::int32_t> uncredited_;  // shown but not yet credited
};

}  // namespace Marrowen
