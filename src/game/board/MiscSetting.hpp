#pragma once
// The references and values of the countdown, the board coin and the first-play tutorial.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Image.hpp"
#include "game/records/MiscSettingValues.hpp"

namespace Marrowen {

class CountDownTimer;
class Coin;

// Its tuning values are MiscSettingValues.
class MiscSetting : public engine::ComponentOf<MiscSetting>, public MiscSettingValues {
 public:
  engine::Handle<Marrowen::CountDownTimer> countDownTimer;
  engine::Handle<engine::Image> timeSlider;          // the bar that shows the time left
  std::shared_ptr<const engine::Node> coinTemplate;  // root carries a Coin
  engine::Handle<engine::Node> tutorialPanel;

  const engine::Handle<Marrowen::CountDownTimer>& CountDownTimer() const { return countDownTimer; }
  const engine::Handle<engine::Image>& TimeSlider() const { return timeSlider; }
  const std::shared_ptr<const engine::Node>& CoinTemplate() const { return coinTemplate; }
  int32_t RewardAmount() const { return rewardAmount; }
  float CoinSpawnRate() const { return coinSpawnRate; }
  float RotateSpeed() const { return rotateSpeed; }
  const std::string& FirstTimePlayKey() const { return firstTimePlayKey; }
  const engine::Handle<engine::Node>& TutorialPanel() const { return tutorialPanel; }
};

}  // namespace Marrowen
