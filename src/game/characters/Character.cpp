#include "game/characters/Character.hpp"

#include "engine/runtime/Engine.hpp"
#include "game/progress/CoinManager.hpp"

namespace Marrowen {

void Character::OnCreate() { characterName = UpperCase(characterName); }

bool Character::IsUnlocked() const { return isFree || engine::Engine::Current().Prefs().GetInt(characterName, 0) == 1; }

bool Character::Unlock() {
  if (isFree) return true;
  engine::PreferenceStore& prefs = engine::Engine::Current().Prefs();
  if (prefs.GetInt(characterName, 0) == 1) return true;
  CoinManager* coins = CoinManager::Instance();
  // A balance equal to the price is enough; with no coin manager the purchase fails and nothing is
  // written.
  if (!coins || coins->Coins() < price) return false;
  prefs.SetInt(characterName, 1);
  coins->RemoveCoins(price);
  // One flush for both: the unlock and the spent coins reach storage together.
  prefs.Flush();
  return true;
}

}  // namespace Marrowen
