#pragma once
// The coin packs the store lists, authored with the scene. A pack is only shown: buying is not part of this
// game, so an entry's button only clicks.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen {

struct CoinPack {
  std::string productName;  // the product's id with a store
  std::string priceString;  // as shown, e.g. "$0.99"
  std::int32_t coinValue = 0;
  LocalText title;  // the entry's name in both languages
};

class InAppPurchaser : public engine::ComponentOf<InAppPurchaser> {
 public:
  static InAppPurchaser* Instance();

  std::vector<CoinPack> coinPacks;
  // Whether this platform can buy anything: no purchase service is attached on any platform the game runs on
  // today, so the store draws its price buttons unavailable and says so when one is pressed.
  bool purchasesAvailable = false;

 protected:
  void OnCreate() override;
};

}  // namespace Marrowen
