#pragma once
// Keeps the Label on its node in the game's language: the label shows `text` in the current language, now
// and after every change.
#include "engine/core/Event.hpp"
#include "engine/scene/Component.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen {

class LocalizedText : public engine::ComponentOf<LocalizedText> {
 public:
  LocalText text;

  // Writes the text of the current language into the label.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override { changed_.Reset(); }

 private:
  engine::Subscription changed_;
};

}  // namespace Marrowen
