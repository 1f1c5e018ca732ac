#pragma once
// The picture a player shares: a 1080 × 1350 card with the game's name, the game view as it was when the game
// ended, the score of that game, the best score (with a "new best" badge when the game set it) and a line
// inviting others to play, in the player's language. It is a small UI of its own, kept out of sight under an
// inactive node, and drawn offscreen by the platform's renderer (DeviceServices::CaptureUi).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.hpp"
#include "engine/render/Bitmap.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/share/CapturedImage.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen {

struct ShareCardTexts {
  std::string title;
  std::string scoreCaption;
  std::string score;
  std::string bestCaption;
  std::string best;
  std::string badge;  // empty: no new best
  std::string invite;
};

// The card's texts for a game of `score` with the best `best`, in `language`.
ShareCardTexts ShareCardTextsFor(Language language, std::int32_t score, std::int32_t best, bool newBest);

// The line that goes with a shared file: the sharer's message with [score], [AppName] and [#AppName] filled
// in for English, its Chinese counterpart for Chinese.
std::string ShareMessageFor(Language language, const std::string& englishMessage, std::int32_t score);

class ShareCard : public engine::ComponentOf<ShareCard> {
 public:
  static constexpr int kWidth = 1080;
  static constexpr int kHeight = 1350;
  static constexpr const char* kViewTexture = "share.card.view";
  // Where the game view goes on the card (reference pixels).
  static constexpr float kViewWidth = 936;
  static constexpr float kViewHeight = 820;

  // Builds the card under `parent` in a holder node that stays inactive; answers the card's component.
  static ShareCard& Build(engine::Node& parent);

  // Shows `texts` and `view` (the captured game view, cropped to the card's window on it) and draws the card;
  // none when the platform cannot draw offscreen.
  std::optional<engine::Bitmap> Compose(const engine::Bitmap& view, const ShareCardTexts& texts);

  // The part of a view of width × height that the card shows: its window's shape, centred.
  static void CropFor(int width, int height, int& x, int& y, int& cropWidth, int& cropHeight);

  engine::Handle<engine::Label> title, scoreCaption, score, bestCaption, best, badge, invite;
  engine::Handle<engine::Node> badgeNode;
  engine::Handle<engine::Image> view;

 private:
  std::shared_ptr<CapturedImage> viewImage_;
};

}  // namespace Marrowen
