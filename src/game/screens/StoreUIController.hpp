#pragma once
// The store panel's list: on start, one entry per coin pack of the shared InAppPurchaser, cloned from the
// entry template (children "CoinValue", "Button/PriceString" and "Button"; a "Title" child, when the template
// has one, shows the pack's name in the game's language). An entry's button only plays the click; where the
// platform has no purchases the button is drawn unavailable (`unavailableLook`) and a press also shows the
// toast `unavailableText` (a key of the texts table) through the screens.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/scene/Component.hpp"

namespace Marrowen {

class UIManager;

class StoreUIController : public engine::ComponentOf<StoreUIController> {
 public:
  std::shared_ptr<const engine::Node> coinPackTemplate;
  engine::Handle<engine::Node> productList;
  engine::Handle<UIManager> screens;
  std::function<void(engine::Node& button)> unavailableLook;  // repaints an entry's button
  std::string unavailableText = "store.unavailable";

 protected:
  void OnStart() override;

 private:
  std::vector<engine::Subscription> entryPresses_;
};

}  // namespace Marrowen
