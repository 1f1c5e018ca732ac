/*
 * Subscribes before the first write, and enabling always rewrites the label, so changes made while
 * disabled are caught up.
 */
#include "game/texts/LocalizedText.hpp"

#include "engine/ui/Label.hpp"

namespace Marrowen {

void LocalizedText::OnEnable() {
  changed_ = GameLanguage::Changed.Subscribe([this](Language) { Refresh(); });
  Refresh();
}

void LocalizedText::Refresh() {
  if (auto* label = GetComponent<engine::Label>()) label->text = text.Now();
}

}  // namespace Marrowen
