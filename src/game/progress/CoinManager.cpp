/*
 * Keeps the coin balance in memory and copies each added or removed amount through to the
 * preference store. The new balance is stored before the event is raised, so a handler that reads
 * the store already finds it there.
 */
#include "game/progress/CoinManager.hpp"

#include "engine/runtime/Engine.hpp"
#include "game/instances/SharedInstance.hpp"
#include "game/progress/ClampedSum.hpp"

namespace Marrowen {

CoinManager* CoinManager::Instance() { return SharedInstance<CoinManager>::Get(); }

void CoinManager::OnCreate() { SharedInstance<CoinManager>::Register(*this, DuplicateRemoval::Immediately); }

void CoinManager::Reset() { coins_ = GetEngine().Prefs().GetInt(PPK_COINS, initialCoins); }

void CoinManager::AddCoins(std::int32_t amount) {
  coins_ = ClampedSum(coins_, amount);
  StoreAndAnnounce();
}

void CoinManager::RemoveCoins(std::int32_t amount) {
  // Widened before negating, since -2147483648 has no positive 32-bit counterpart; ClampedSum then
  // limits the result.
  coins_ = ClampedSum(coins_, -static_cast<std::int64_t>(amount));
  StoreAndAnnounce();
}

void CoinManager::StoreAndAnnounce() {
  // The balance is not flushed here: the store reaches storage at its own pace.
  GetEngine().Prefs().SetInt(PPK_COINS, coins_);
  CoinsUpdated.Raise(coins_);
}

}  // namespace Marrowen
