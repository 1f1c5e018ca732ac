#pragma once
// The store panel's list: on start, one entry per coin pack of the shared InAppPurchaser, cloned from the
// entry template (children "CoinValue", "Button/PriceString" and "Button"; a "Title" child, when the template
// has one, shows the pack's name in the game's language). An entry's button only plays the click.
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class StoreUIController : public engine::ComponentOf<StoreUIController> {
 public:
  std::shared_ptr<const engine::Node> coinPackTemplate;
  engine::Handle<engine::Node> productList;

 protected:
  void OnStart() override;

 private:
  std::vector<engine::Subscription> entryPresses_;
};

}  // namespace Marrowen
