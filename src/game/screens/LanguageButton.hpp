#pragma once
// One choice of the language switch in the settings: a press picks its language (stored, and every label
// follows at once); it shows itself selected while its language is the game's.
#include "engine/core/Event.hpp"
#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen {

class LanguageButton : public engine::ComponentOf<LanguageButton> {
 public:
  Language language = Language::English;
  engine::Color selectedFace, selectedEdge, selectedText;
  engine::Color idleFace, idleEdge, idleText;

  bool Selected() const { return GameLanguage::Current() == language; }

 protected:
  void OnEnable() override;
  void OnDisable() override { pressed_.Reset(); }
  void OnUpdate() override;

 private:
  engine::Subscription pressed_;
};

}  // namespace Marrowen
