#include "game/scene/SharePanelScene.hpp"

#include <algorithm>

#include "engine/input/Input.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/KeyShortcut.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Panel.hpp"
#include "game/share/ClipRecorder.hpp"
#include "game/share/PremiumFeaturesManager.hpp"
#include "game/share/ScreenshotSharer.hpp"
#include "game/sound/SoundManager.hpp"
#include "game/texts/GameTexts.hpp"
#include "game/texts/LocalizedText.hpp"

namespace Marrowen {

namespace {

// The card's layout, in reference pixels.
constexpr float kCardWidth = 800;
constexpr float kFrameWidth = 640;
constexpr float kFrameHeight = 1138;  // a 9:16 picture at the frame's width
constexpr float kFrameTop = 204;      // below the title row
constexpr float kToolbarHeight = 136;
constexpr float kToolbarGap = 40;
constexpr float kBottomPadding = 48;
constexpr float kRadius = 32;
constexpr float kPictureRadius = 24;
// The card sits in the middle of the canvas above the banner's strip (the bottom 150 reference pixels).
constexpr float kCardCentreY = -75;

engine::RectTransform& Place(engine::Node& node, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position,
                             engine::Vec2 size) {
  auto& rect = node.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

engine::Node& Filling(engine::Node& parent, const char* name) {
  engine::Node& node = parent.AddChild(name);
  node.AddComponent<engine::RectTransform>().Stretch();
  return node;
}

engine::Image& Paint(engine::Node& node, engine::Color colour, float radius, bool takesTaps = false) {
  auto& image = node.AddComponent<engine::Image>();
  image.color = colour;
  image.cornerRadius = radius;
  image.raycastTarget = takesTaps;
  return image;
}

engine::Label& Write(engine::Node& node, const LocalText& text, float size, engine::Color colour,
                     engine::TextAlign align = engine::TextAlign::Center) {
  auto& label = node.AddComponent<engine::Label>();
  label.fontSize = size;
  label.color = colour;
  label.align = align;
  label.text = text.Now();
  node.AddComponent<LocalizedText>().text = text;
  return label;
}

engine::Color WithAlpha(engine::Color colour, float alpha) {
  colour.a = alpha;
  return colour;
}

// A rounded button with a darker lower edge, a soft shadow and a caption.
engine::Button& AddButton(engine::Node& parent, const char* name, const LocalText& caption, bool primary,
                          const GameConfig::Look& look, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position,
                          engine::Vec2 size, float radius) {
  engine::Node& node = parent.AddChild(name);
  Place(node, anchor, pivot, position, size);
  engine::Image& face = Paint(node, primary ? look.primaryButton : look.secondaryButton, radius, true);
  face.edgeColor = primary ? look.primaryButtonEdge : look.secondaryButtonEdge;
  face.edgeHeight = 6.0f;
  face.shadowColor = {0.12f, 0.16f, 0.22f, 0.16f};
  face.shadowSoftness = 16.0f;
  face.shadowOffset = {0.0f, 8.0f};
  auto& button = node.AddComponent<engine::Button>();
  Write(Filling(node, "Caption"), caption, 56.0f, primary ? look.textOnColour : look.text);
  return button;
}

// One segment of the format switch: a flat face whose colour the controller sets, and a caption.
engine::Button& AddSegment(engine::Node& track, const char* name, const char* caption, const GameConfig::Look& look,
                           engine::Vec2 anchor, engine::Vec2 position) {
  engine::Node& node = track.AddChild(name);
  Place(node, anchor, anchor, position, {140.0f, 120.0f});
  Paint(node, look.secondaryButton, 26.0f, true);
  auto& button = node.AddComponent<engine::Button>();
  Write(Filling(node, "Caption"), {caption, caption}, 48.0f, look.text);
  return button;
}

// The game's mark: four small tiles in the side colours on a rounded tile.
void AddMark(engine::Node& parent, const GameConfig::Look& look, engine::Vec2 position, float size) {
  engine::Node& mark = parent.AddChild("Mark");
  Place(mark, {0.5f, 0.5f}, {0.5f, 1.0f}, position, {size, size});
  Paint(mark, look.boardEdge, size * 0.25f);
  const float tile = size * 0.36f;
  const float step = size * 0.21f;
  const struct {
    const char* name;
    engine::Color colour;
    float x, y;
  } tiles[] = {{"Top", look.top, -step, -step},
               {"Right", look.right, step, -step},
               {"Left", look.left, -step, step},
               {"Bottom", look.bottom, step, step}};
  for (const auto& t : tiles) {
    engine::Node& node = mark.AddChild(t.name);
    Place(node, {0.5f, 0.5f}, {0.5f, 0.5f}, {t.x, t.y - 2.0f}, {tile, tile});
    engine::Image& face = Paint(node, t.colour, tile * 0.24f);
    face.edgeColor = {t.colour.r * 0.78f, t.colour.g * 0.78f, t.colour.b * 0.78f, 1.0f};
    face.edgeHeight = 4.0f;
  }
}

// A message over the whole frame: the game's mark, a heading and a line of small print, on a light face.
engine::Node& AddFrameMessage(engine::Node& parent, const char* name, const LocalText& heading, const LocalText& detail,
                              const GameConfig::Look& look, engine::Color face) {
  engine::Node& message = Filling(parent, name);
  Paint(message, face, kPictureRadius);
  AddMark(message, look, {0.0f, -112.0f}, 128.0f);
  engine::Node& title = message.AddChild("Heading");
  Place(title, {0.5f, 0.5f}, {0.5f, 1.0f}, {0.0f, -8.0f}, {540.0f, 72.0f});
  Write(title, heading, 56.0f, look.text);
  engine::Node& line = message.AddChild("Detail");
  Place(line, {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 12.0f}, {540.0f, 110.0f});
  engine::Label& small = Write(line, detail, 36.0f, WithAlpha(look.text, 0.62f));
  small.wrap = true;
  small.verticalAlign = engine::TextVerticalAlign::Top;
  return message;
}

}  // namespace

void BuildScreenshotSharing(engine::Scene& scene) {
  scene.CreateNode("PremiumFeaturesManager").AddComponent<PremiumFeaturesManager>().enablePremiumFeatures = true;
  scene.CreateNode("ScreenshotSharer").AddComponent<ScreenshotSharer>();
  scene.CreateNode("ClipRecorder").AddComponent<ClipRecorder>();
}

SharePanel BuildSharePanel(engine::Node& parent, const GameConfig::Look& look) {
  engine::Node& root = Filling(parent, "ShareUI");
  // The backdrop dims the game and keeps every tap from reaching it.
  auto& backdrop = root.AddComponent<engine::Panel>();
  backdrop.color = WithAlpha(look.text, 0.55f);
  backdrop.coversScreen = true;
  auto& controller = root.AddComponent<ShareUIController>();
  auto& buttons = root.AddComponent<SharePanelButtons>();

  engine::Node& card = root.AddChild("Card");
  auto& cardRect = Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, kCardCentreY},
                         {kCardWidth, kFrameTop + kFrameHeight + kToolbarGap + kToolbarHeight + kBottomPadding});
  engine::Image& cardFace = Paint(card, look.secondaryButton, kRadius, true);
  cardFace.shadowColor = {0.12f, 0.16f, 0.22f, 0.28f};
  cardFace.shadowSoftness = 40.0f;
  cardFace.shadowOffset = {0.0f, 16.0f};

  engine::Node& title = card.AddChild("Title");
  Place(title, {0.0f, 0.0f}, {0.0f, 0.0f}, {(kCardWidth - kFrameWidth) * 0.5f, 40.0f}, {500.0f, 140.0f});
  Write(title, Tr("share.title"), 120.0f, look.text, engine::TextAlign::Left);

  engine::Button& close = AddButton(card, "CloseButton", Tr("button.close"), false, look, {1.0f, 0.0f}, {1.0f, 0.0f},
                                    {-36.0f, 48.0f}, {120.0f, 120.0f}, 60.0f);
  close.GetNode().AddComponent<engine::KeyShortcut>().keys = {engine::Key::Escape};
  if (auto* caption = close.GetNode().Find("Caption")) caption->GetComponent<engine::Label>()->fontSize = 72.0f;

  // The frame: the picture fills it once the controller has fitted it to the picture's shape.
  engine::Node& frame = card.AddChild("Frame");
  auto& frameRect = Place(frame, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kFrameTop}, {kFrameWidth, kFrameHeight});
  engine::Image& frameFace = Paint(frame, look.boardEdge, kPictureRadius);
  frameFace.shadowColor = {0.12f, 0.16f, 0.22f, 0.18f};
  frameFace.shadowSoftness = 14.0f;
  frameFace.shadowOffset = {0.0f, 6.0f};
  engine::Node& mask = Filling(frame, "Mask");
  engine::Node& picture = mask.AddChild("StaticImage");
  Place(picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kFrameWidth, kFrameHeight});
  engine::Image& staticImage = Paint(picture, engine::Color::White(), kPictureRadius);
  engine::Node& noImage =
      AddFrameMessage(mask, "NoImageMsg", Tr("share.noImage"), Tr("share.noImageHint"), look, look.backgroundTop);
  engine::Node& clip = mask.AddChild("ClipPlayer");
  Place(clip, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kFrameWidth, kFrameHeight});
  Paint(clip, look.backgroundTop, kPictureRadius);
  // The clip's frames, shown by the controller at their rate.
  engine::Node& clipFrame = clip.AddChild("ClipImage");
  Place(clipFrame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kFrameWidth, kFrameHeight});
  engine::Image& clipImage = Paint(clipFrame, engine::Color::White(), kPictureRadius);
  clipFrame.SetActive(false);
  engine::Node& noClip =
      AddFrameMessage(clip, "NoClipMsg", Tr("share.noClip"), Tr("share.noClipHint"), look, look.backgroundTop);
  engine::Node& logo = frame.AddChild("GiphyLogo");
  Place(logo, {1.0f, 1.0f}, {1.0f, 1.0f}, {-16.0f, -16.0f}, {96.0f, 48.0f});
  Paint(logo, WithAlpha(look.text, 0.6f), 12.0f);
  Write(Filling(logo, "Text"), Tr("share.gif"), 36.0f, look.textOnColour);

  // The toolbar: the format switch on the left, the share button on the right.
  engine::Node& toolbar = card.AddChild("Toolbar");
  Place(toolbar, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kBottomPadding}, {kFrameWidth, kToolbarHeight});
  engine::Node& track = toolbar.AddChild("FormatSwitch");
  Place(track, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {296.0f, kToolbarHeight});
  Paint(track, look.boardEdge, kRadius);
  engine::Button& png = AddSegment(track, "PngButton", "PNG", look, {0.0f, 0.5f}, {8.0f, 0.0f});
  engine::Button& gif = AddSegment(track, "GifButton", "GIF", look, {1.0f, 0.5f}, {-8.0f, 0.0f});
  engine::Button& share = AddButton(toolbar, "ShareButton", Tr("share.share"), true, look, {1.0f, 0.5f}, {1.0f, 0.5f},
                                    {0.0f, -3.0f}, {320.0f, 120.0f}, kRadius);
  share.GetNode().AddComponent<engine::KeyShortcut>().keys = {engine::Key::Enter};

  // The status bar takes the toolbar's place while a clip is made (never, in this game).
  engine::Node& status = card.AddChild("Statusbar");
  Place(status, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kBottomPadding}, {kFrameWidth, kToolbarHeight});
  engine::Node& statusLine = status.AddChild("StatusText");
  Place(statusLine, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 8.0f}, {kFrameWidth, 56.0f});
  engine::Label& statusText = Write(statusLine, Tr("share.makingClip"), 36.0f, look.text);
  engine::Node& progressTrack = status.AddChild("ProgressTrack");
  Place(progressTrack, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -24.0f}, {kFrameWidth, 24.0f});
  Paint(progressTrack, look.timeBarTrack, 12.0f);
  engine::Node& progressFill = Filling(progressTrack, "ProgressBar");
  engine::Image& progress = Paint(progressFill, look.timeBarPlenty, 12.0f);
  progress.type = engine::ImageType::Filled;
  progress.fillMethod = engine::FillMethod::Horizontal;
  progress.SetFillAmount(0.0f);

  // A notice over the whole panel while a share is under way (never, without a sharing service).
  engine::Node& modal = Filling(root, "Modal");
  auto& dim = modal.AddComponent<engine::Panel>();
  dim.color = WithAlpha(look.text, 0.35f);
  dim.coversScreen = true;
  engine::Node& notice = modal.AddChild("Notice");
  Place(notice, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, kCardCentreY}, {560.0f, 200.0f});
  Paint(notice, look.secondaryButton, kRadius, true);
  Write(Filling(notice, "Text"), Tr("share.sharing"), 48.0f, look.text);

  controller.container = &frame;
  controller.modal = &modal;
  controller.mask = &mask;
  controller.staticImage = &staticImage;
  controller.noImageMsg = &noImage;
  controller.clipPlayer = &clip;
  controller.noClipMsg = &noClip;
  controller.toolbar = &toolbar;
  controller.statusbar = &status;
  controller.statusText = &statusText;
  controller.progressBar = &progress;
  controller.gifButton = &gif;
  controller.pngButton = &png;
  controller.giphyLogo = &logo;
  controller.shareButton = &share;
  controller.clipImage = &clipImage;
  controller.scaleMode = ScaleMode::AutoHeight;
  controller.buttonEnableColor = look.secondaryButton;
  controller.buttonDisableColor = look.boardEdge;
  controller.pictureCornerRadius = kPictureRadius;

  buttons.controller = &controller;
  buttons.pngButton = &png;
  buttons.gifButton = &gif;
  buttons.shareButton = &share;

  auto& fit = card.AddComponent<SharePanelFit>();
  fit.card = &cardRect;
  fit.frame = &frameRect;
  fit.extra = {kCardWidth - kFrameWidth, kFrameTop + kToolbarGap + kToolbarHeight + kBottomPadding};
  fit.minimumWidth = kCardWidth;

  root.SetActive(false);
  return {&root, &controller, &close};
}

void SharePanelButtons::OnEnable() {
  if (engine::Button* button = pngButton.Get()) png_ = button->onClick.Subscribe([this] { Pick(ImageFormat::PNG); });
  if (engine::Button* button = gifButton.Get()) gif_ = button->onClick.Subscribe([this] { Pick(ImageFormat::GIF); });
  if (engine::Button* button = shareButton.Get()) {
    share_ = button->onClick.Subscribe([this] {
      SoundManager::ButtonClickSound();
      if (ShareUIController* panel = controller.Get()) panel->Share();
    });
  }
}

void SharePanelButtons::OnDisable() {
  png_.Reset();
  gif_.Reset();
  share_.Reset();
}

void SharePanelButtons::Pick(ImageFormat format) {
  SoundManager::ButtonClickSound();
  ShareUIController* panel = controller.Get();
  if (panel && panel->ImageType != format) panel->SwitchFormat();
}

void SharePanelFit::Fit() {
  engine::RectTransform* cardRect = card.Get();
  engine::RectTransform* frameRect = frame.Get();
  if (!cardRect || !frameRect) return;
  const engine::Vec2 size = frameRect->Size();
  cardRect->sizeDelta = {std::max(minimumWidth, size.x + extra.x), size.y + extra.y};
}

}  // namespace Marrowen
