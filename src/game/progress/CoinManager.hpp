#pragma once
// The player's coin balance, kept in the preference store.
#include <cstdint>

#include "engine/core/Event.hpp"
#include "engine/scene/Component.hpp"
#include "game/records/PreferenceKeys.hpp"
#include "game/records/ProgressSettings.hpp"

namespace Marrowen {

// Its setting is CoinSettings: initialCoins, the balance of a player who has no stored balance yet.
class CoinManager : public engine::ComponentOf<CoinManager>, public CoinSettings {
 public:
  static constexpr const char* PPK_COINS = PreferenceKeys::kCoins;

  static CoinManager* Instance();
  static inline engine::Event<std::int32_t> CoinsUpdated;

  std::int32_t Coins() const { return coins_; }
  // Sets the balance in memory only: nothing is stored or raised.
  void SetCoins(std::int32_t coins) { coins_ = coins; }

  // Loads the stored balance (initialCoins when none is stored).
  void Reset();
  // Both store the new balance and raise CoinsUpdated. Neither checks the sign of the amount nor keeps the
  // balance above zero: spenders check the balance first.
  void AddCoins(std::int32_t amount);
  void RemoveCoins(std::int32_t amount);

 protected:
  void OnCreate() override;
  void OnStart() override { Reset(); }

 private:
  void StoreAndAnnounce();

  std::int32_t coins_ = 0;
};

}  // namespace Marrowen
