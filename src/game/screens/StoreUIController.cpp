/*
 * Fills the store's list once, at start: each of the purchaser's coin packs gets a clone of the
 * template, with its texts set and its button's press subscribed. Without a purchaser, template or
 * list, nothing is built.
 */
#include "game/screens/StoreUIController.hpp"

#include <string>

#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/screens/InAppPurchaser.hpp"
#include "game/screens/UIManager.hpp"
#include "game/sound/SoundManager.hpp"
#include "game/texts/LocalizedText.hpp"

namespace Marrowen {

namespace {

// A missing child, or one without a Label, is passed over silently, so the paths must match the
// template's node names.
void SetText(engine::Node& entry, const char* path, const std::string& text) {
  if (engine::Node* child = entry.Find(path)) {
    if (auto* label = child->GetComponent<engine::Label>()) label->text = text;
  }
}

}  // namespace

void StoreUIController::OnStart() {
  const InAppPurchaser* purchaser = InAppPurchaser::Instance();
  engine::Node* list = productList.Get();
  if (!purchaser || !coinPackTemplate || !list) return;
  engine::Scene& scene = *GetNode().GetScene();
  for (const CoinPack& pack : purchaser->coinPacks) {
    engine::Node& entry = scene.Instantiate(*coinPackTemplate, engine::Vec3{0, 0, 0});
    entry.SetRotation(engine::Quat{});
    SetText(entry, "CoinValue", std::to_string(pack.coinValue));
    SetText(entry, "Button/PriceString", pack.priceString);
    if (engine::Node* title = entry.Find("Title")) {
      if (auto* localized = title->GetComponent<LocalizedText>()) {
        localized->text = pack.title;
        // Shows the new title at once, in place of the template's.
        localized->Refresh();
      }
    }
    entry.SetParent(list, true);
    // Comes after SetParent, so whatever scale the move left is replaced by 1.
    entry.SetLocalScale({1, 1, 1});
    if (engine::Node* button = entry.Find("Button")) {
      const bool available = purchaser->purchasesAvailable;
      if (!available && unavailableLook) unavailableLook(*button);
      if (auto* press = button->GetComponent<engine::Button>()) {
        // `available` is captured as it was when the entry was built; a later change reaches
        // neither the look nor this handler. The UIManager, in contrast, is looked up at each
        // press, and no toast appears if it is gone.
        entryPresses_.push_back(press->onClick.Subscribe([this, available] {
          SoundManager::ButtonClickSound();
          if (available) return;
          if (UIManager* ui = screens.Get()) ui->ShowToast(unavailableText);
        }));
      }
    }
  }
}

}  // namespace Marrowen
