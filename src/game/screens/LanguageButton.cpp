/*
 * Turns a click into a stored language choice and repaints the Image and Label on each update by
 * comparing its own language with the current one, so the buttons need not tell each other about a
 * change.
 */
#include "game/screens/LanguageButton.hpp"

#include "engine/runtime/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/sound/SoundManager.hpp"

namespace Marrowen {

void LanguageButton::OnEnable() {
  if (auto* button = GetComponent<engine::Button>()) {
    pressed_ = button->onClick.Subscribe([this] {
      SoundManager::ButtonClickSound();
      GameLanguage::Choose(language, GetEngine().Prefs());
    });
  }
  // Sets the colours on enabling instead of leaving them to the next update.
  OnUpdate();
}

void LanguageButton::OnUpdate() {
  const bool selected = Selected();
  if (auto* image = GetComponent<engine::Image>()) {
    image->color = selected ? selectedFace : idleFace;
    image->edgeColor = selected ? selectedEdge : idleEdge;
  }
  if (auto* caption = GetNode().GetComponentInChildren<engine::Label>()) {
    caption->color = selected ? selectedText : idleText;
  }
}

}  // namespace Marrowen
