#pragma once
// The board coin: any contact collects it (the reward is credited, the coin sound plays and the coin flies
// up). There is no collected mark: each contact before the coin is gone credits again.
#include <cstdint>

#include "engine/core/Handle.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class CoinMovement;

class Coin : public engine::ComponentOf<Coin>, public engine::ContactReceiver {
 public:
  engine::Handle<Marrowen::CoinMovement> coinMovement;
  int32_t RewardAmount = 0;  // set by the spawner

  // The spin speed of the coin's CoinMovement.
  float RotateSpeed() const;
  void SetRotateSpeed(float value);

  void CollisionEnterHandle();
  void OnContactBegin(engine::Node& other) override;

 protected:
  void OnCreate() override;

 private:
  void CreditReward() const;
};

}  // namespace Marrowen
