#pragma once
// The screenshot sharing of the authored scene: the sharer and the premium switch (long-lived services),
// and the share panel the screens open and close.
//
// The panel (closed when built): a dimmed backdrop that takes every tap, and on it a card with the title,
// a close button, the frame with the picture (or a message when there is none, or when the GIF format is
// picked), and a toolbar with the PNG/GIF switch and the share button. The card follows the frame's size,
// which the controller fits to the picture's shape. The screens hand the picture to the controller
// (controller->ImgTex) and activate `shareUI` to open it, and wire `closeButton` to close it.
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/config/GameConfig.hpp"
#include "game/share/ShareUIController.hpp"

namespace Marrowen {

struct SharePanel {
  engine::Handle<engine::Node> shareUI;
  engine::Handle<ShareUIController> controller;
  engine::Handle<engine::Button> closeButton;
};

// The screenshot sharer, the clip recorder and PremiumFeaturesManager (premium features on), each on a node of
// its own.
void BuildScreenshotSharing(engine::Scene& scene);

// Builds the share panel, inactive, under `parent` (it fills the parent's rectangle, or the canvas when the
// parent is no UI element).
SharePanel BuildSharePanel(engine::Node& parent, const GameConfig::Look& look);

// The panel's own buttons: PNG and GIF pick their format (a press on the one already picked changes
// nothing), share shares; each press clicks.
class SharePanelButtons : public engine::ComponentOf<SharePanelButtons> {
 public:
  engine::Handle<ShareUIController> controller;
  engine::Handle<engine::Button> pngButton;
  engine::Handle<engine::Button> gifButton;
  engine::Handle<engine::Button> shareButton;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Pick(ImageFormat format);

  engine::Subscription png_, gif_, share_;
};

// Keeps the card around the frame: its size is the frame's plus the room of the title and the toolbar. In
// landscape the card is as tall as its box, the picture at its left (the frame drawn scaled to fit, at its
// own layout size, so the controller's fitting holds on every shape) and the title, close button and toolbar
// in a column at its right.
class SharePanelFit : public engine::ComponentOf<SharePanelFit> {
 public:
  engine::Handle<engine::RectTransform> card;
  engine::Handle<engine::RectTransform> frame;
  engine::Vec2 extra{};    // added to the frame's size
  float minimumWidth = 0;  // the card is never narrower
  // Parts of the frame drawn at full size whatever the frame's scale in landscape (its messages).
  std::vector<engine::Handle<engine::Node>> fullSize;

  void Fit();

 protected:
  void OnEnable() override { Fit(); }
  void OnUpdate() override { Fit(); }

 private:
  static void SetScale(engine::Node& node, float scale);
};

}  // namespace Marrowen
