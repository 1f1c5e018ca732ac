#include "game/board/Coin.hpp"

#include "game/board/CoinMovement.hpp"
#include "game/progress/CoinManager.hpp"
#include "game/sound/SoundManager.hpp"

namespace Marrowen {

void Coin::OnCreate() {
  // A clone's reference still points into the template it came from: take the clone's own animation.
  const CoinMovement* linked = coinMovement.Get();
  const bool own = linked && (&linked->GetNode() == &GetNode() || linked->GetNode().IsDescendantOf(GetNode()));
  if (!own) coinMovement = GetNode().GetComponentInChildren<CoinMovement>();
}

float Coin::RotateSpeed() const { return coinMovement->RotateSpeed; }

void Coin::SetRotateSpeed(float value) { coinMovement->RotateSpeed = value; }

void Coin::OnContactBegin(engine::Node&) { CollisionEnterHandle(); }

void Coin::CollisionEnterHandle() {
  coinMovement->stop = true;
  coinMovement->StartTask(coinMovement->Up());
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(sound->earnedCoin, false, true, 1.0f);
  CreditReward();
}

// The one place where a collected coin reaches the balance.
void Coin::CreditReward() const {
  if (CoinManager* coins = CoinManager::Instance()) coins->AddCoins(RewardAmount);
}

}  // namespace Marrowen
