#include "game/scene/SharePanelScene.hpp"

#include <algorithm>

#include "engine/input/Input.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/ScreenZones.hpp"
#include "game/scene/ScreenShapesScene.hpp"
#include "game/scene/ScreensScene.hpp"
#include "game/screens/ScreenArt.hpp"
#include "game/screens/ScreenKit.hpp"
#include "game/share/ClipRecorder.hpp"
#include "game/share/PremiumFeaturesManager.hpp"
#include "game/share/ScreenshotSharer.hpp"
#include "game/sound/SoundManager.hpp"

namespace Marrowen {

namespace {

using engine::RectSettings;
using engine::Vec2;
using Kit::ButtonKind;
using Kit::Palette;

// The card's layout, in reference pixels.
constexpr float kCardWidth = 800;
constexpr float kFrameWidth = 640;
constexpr float kFrameHeight = 1138;  // a 9:16 picture at the frame's width
constexpr float kFrameTop = 204;      // below the title row
constexpr float kButtonHeight = 128;  // every button: at least 44 points tall on the narrowest phone
constexpr float kToolbarHeight = 136;
constexpr float kToolbarGap = 40;
constexpr float kBottomPadding = 48;
constexpr float kPictureRadius = 24;
constexpr float kCloseSize = 136;
// The card sits in the middle of the canvas above the banner's strip (the bottom 150 reference pixels).
constexpr float kCardCentreY = -75;

// Landscape: the picture on the left, fitted into kLandscapePicture, and a column on the right with the title
// and the close button at its top and the toolbar at its foot, in a card as tall as the landscape box.
constexpr float kLandscapePadding = 48;
constexpr float kLandscapeColumn = kFrameWidth;  // the toolbar's width
constexpr Vec2 kLandscapePicture{900, kShareCardBox.y - 2 * kLandscapePadding};
constexpr float kLandscapeMostGrowth = 1.4f;
// The messages in the frame keep within the narrowest frame landscape gives a portrait picture.
constexpr float kMessageWidth = 420;

// A right-column placement in the landscape card: pinned to its top (y ≥ 0) or its foot (y < 0).
constexpr RectSettings Column(Vec2 pivot, Vec2 position, Vec2 size) {
  const Vec2 anchor{1, pivot.y};
  return {anchor, anchor, position, size, pivot};
}

// A label whose text follows the game's language, filling its parent.
engine::Label& FillWords(engine::Node& parent, const char* name, std::string_view key, float size,
                         engine::Color colour) {
  engine::Label& label = Kit::Words(parent, name, key, size, colour, {0.5f, 0.5f}, {0, 0}, {0, 0});
  label.GetComponent<engine::RectTransform>()->Stretch();
  return label;
}

// One segment of the format switch: a flat face whose colour the controller sets, and a caption.
engine::Button& AddSegment(engine::Node& track, const char* name, std::string_view caption, const Palette& colours,
                           Vec2 anchor, Vec2 position) {
  engine::Node& node = track.AddChild(name);
  Kit::Place(node, anchor, position, {140, kButtonHeight}, anchor);
  Kit::Surface(node, colours.secondary, 26, colours).shadowColor = engine::Color::Clear();
  auto& button = node.AddComponent<engine::Button>();
  FillWords(node, "Caption", caption, Kit::kLabel, colours.text);
  return button;
}

// The game's mark: four small tiles in the side colours on a rounded tile.
void AddMark(engine::Node& parent, const Palette& colours, Vec2 position, float size) {
  engine::Image& mark = Kit::Picture(parent, "Mark", nullptr, {0.5f, 0.5f}, position, {size, size}, colours.boardEdge);
  mark.GetComponent<engine::RectTransform>()->pivot = {0.5f, 1.0f};
  mark.cornerRadius = size * 0.25f;
  const float tile = size * 0.36f;
  const float step = size * 0.21f;
  const struct {
    const char* name;
    int side;
    float x, y;
  } tiles[] = {
      {"Top", 0, -step, -step}, {"Right", 3, step, -step}, {"Left", 2, -step, step}, {"Bottom", 1, step, step}};
  for (const auto& t : tiles) {
    const engine::Color colour = colours.sides[t.side];
    engine::Image& face =
        Kit::Picture(mark.GetNode(), t.name, nullptr, {0.5f, 0.5f}, {t.x, t.y - 2.0f}, {tile, tile}, colour);
    face.cornerRadius = tile * 0.24f;
    face.edgeColor = Kit::Darken(colour, 0.22f);
    face.edgeHeight = 4.0f;
  }
}

// A message over the whole frame: the game's mark, a heading and a line of small print, on a light face.
engine::Node& AddFrameMessage(engine::Node& parent, const char* name, std::string_view heading, std::string_view detail,
                              const Palette& colours, engine::Color face) {
  engine::Node& message = Kit::Stretched(parent, name);
  auto& back = message.AddComponent<engine::Image>();
  back.color = face;
  back.cornerRadius = kPictureRadius;
  back.raycastTarget = false;
  AddMark(message, colours, {0.0f, -112.0f}, 128.0f);
  Kit::Words(message, "Heading", heading, Kit::kCaption, colours.text, {0.5f, 0.5f}, {0, -8}, {kMessageWidth, 72})
      .GetComponent<engine::RectTransform>()
      ->pivot = {0.5f, 1.0f};
  engine::Label& small =
      Kit::Words(message, "Detail", detail, Kit::kSmall, colours.muted, {0.5f, 0.5f}, {0, 12}, {kMessageWidth, 120});
  small.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.0f};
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
  const Palette colours = ScreenColours(look);
  engine::Node& root = Kit::Stretched(parent, "ShareUI");
  // The backdrop dims the game and keeps every tap from reaching it.
  auto& backdrop = root.AddComponent<engine::Panel>();
  backdrop.color = Kit::WithAlpha(colours.backdrop, 0.55f);
  backdrop.coversScreen = true;
  auto& controller = root.AddComponent<ShareUIController>();
  auto& buttons = root.AddComponent<SharePanelButtons>();

  engine::Node& card = root.AddChild("Card");
  auto& cardRect = Kit::Place(card, {0.5f, 0.5f}, {0.0f, kCardCentreY},
                              {kCardWidth, kFrameTop + kFrameHeight + kToolbarGap + kToolbarHeight + kBottomPadding});
  engine::Image& cardFace = Kit::Surface(card, colours.secondary, Kit::kRadius, colours);
  cardFace.shadowSoftness = 40.0f;
  cardFace.shadowOffset = {0.0f, 16.0f};

  const float titleLeft = (kCardWidth - kFrameWidth) * 0.5f;
  engine::Label& title = Kit::Words(card, "Title", "share.title", Kit::kPanelTitle, colours.text, {0, 0},
                                    {titleLeft, 52}, {500, 120}, engine::TextAlign::Left);
  auto& titleRect = *title.GetComponent<engine::RectTransform>();
  titleRect.pivot = {0, 0};
  titleRect.landscape =
      Column({0, 0}, {-(kLandscapePadding + kLandscapeColumn), 56}, {kLandscapeColumn - kCloseSize - 24, 124});

  engine::Button& close =
      Kit::IconButton(card, "CloseButton", colours, ScreenArt::kClose, {1, 0}, {-36, 40}, {engine::Key::Escape});
  auto& closeRect = *close.GetComponent<engine::RectTransform>();
  closeRect.pivot = {1, 0};
  closeRect.sizeDelta = {kCloseSize, kCloseSize};
  close.GetComponent<engine::Image>()->cornerRadius = kCloseSize / 2;
  closeRect.landscape = Column({1, 0}, {-40, 40}, {kCloseSize, kCloseSize});

  // The frame: the picture fills it once the controller has fitted it to the picture's shape. In landscape
  // SharePanelFit gives it its place and its scale.
  engine::Node& frame = card.AddChild("Frame");
  auto& frameRect = Kit::Place(frame, {0.5f, 0.0f}, {0.0f, kFrameTop}, {kFrameWidth, kFrameHeight}, {0.5f, 0.0f});
  engine::Image& frameFace = Kit::Surface(frame, colours.boardEdge, kPictureRadius, colours);
  frameFace.raycastTarget = false;
  frameFace.shadowSoftness = 14.0f;
  frameFace.shadowOffset = {0.0f, 6.0f};
  engine::Node& mask = Kit::Stretched(frame, "Mask");
  engine::Image& staticImage = Kit::Picture(mask, "StaticImage", nullptr, {0.5f, 0.5f}, {0, 0},
                                            {kFrameWidth, kFrameHeight}, engine::Color::White());
  staticImage.cornerRadius = kPictureRadius;
  engine::Node& noImage =
      AddFrameMessage(mask, "NoImageMsg", "share.noImage", "share.noImageHint", colours, look.backgroundTop);
  engine::Image& clipFace =
      Kit::Picture(mask, "ClipPlayer", nullptr, {0.5f, 0.5f}, {0, 0}, {kFrameWidth, kFrameHeight}, look.backgroundTop);
  clipFace.cornerRadius = kPictureRadius;
  engine::Node& clip = clipFace.GetNode();
  // The clip's frames, shown by the controller at their rate.
  engine::Image& clipImage = Kit::Picture(clip, "ClipImage", nullptr, {0.5f, 0.5f}, {0, 0}, {kFrameWidth, kFrameHeight},
                                          engine::Color::White());
  clipImage.cornerRadius = kPictureRadius;
  clipImage.GetNode().SetActive(false);
  engine::Node& noClip =
      AddFrameMessage(clip, "NoClipMsg", "share.noClip", "share.noClipHint", colours, look.backgroundTop);
  engine::Image& logoFace =
      Kit::Picture(frame, "GiphyLogo", nullptr, {1, 1}, {-16, -16}, {96, 48}, Kit::WithAlpha(colours.text, 0.6f));
  logoFace.cornerRadius = 12.0f;
  logoFace.GetComponent<engine::RectTransform>()->pivot = {1, 1};
  engine::Node& logo = logoFace.GetNode();
  FillWords(logo, "Text", "share.gif", Kit::kSmall, colours.onColour);

  // The toolbar: the format switch on the left, the share button on the right; in landscape at the foot of
  // the right column.
  const RectSettings landscapeFoot =
      Column({1, 1}, {-kLandscapePadding, -kLandscapePadding}, {kLandscapeColumn, kToolbarHeight});
  engine::Node& toolbar = card.AddChild("Toolbar");
  Kit::Place(toolbar, {0.5f, 1.0f}, {0.0f, -kBottomPadding}, {kFrameWidth, kToolbarHeight}, {0.5f, 1.0f}).landscape =
      landscapeFoot;
  engine::Image& track =
      Kit::Picture(toolbar, "FormatSwitch", nullptr, {0, 0.5f}, {0, 0}, {296, kToolbarHeight}, colours.boardEdge);
  track.GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
  track.cornerRadius = Kit::kRadius;
  engine::Button& png = AddSegment(track.GetNode(), "PngButton", "share.png", colours, {0.0f, 0.5f}, {4, 0});
  engine::Button& gif = AddSegment(track.GetNode(), "GifButton", "share.gif", colours, {1.0f, 0.5f}, {-4, 0});
  engine::Button& share =
      Kit::CaptionButton(toolbar, "ShareButton", ButtonKind::Primary, colours, "share.share", Kit::kCaption, {1, 0.5f},
                         {0, -3}, {320, kButtonHeight}, {engine::Key::Enter});
  share.GetComponent<engine::RectTransform>()->pivot = {1, 0.5f};

  // The status bar takes the toolbar's place while a clip is made (never, in this game).
  engine::Node& status = card.AddChild("Statusbar");
  Kit::Place(status, {0.5f, 1.0f}, {0.0f, -kBottomPadding}, {kFrameWidth, kToolbarHeight}, {0.5f, 1.0f}).landscape =
      landscapeFoot;
  engine::Label& statusText = Kit::Words(status, "StatusText", "share.makingClip", Kit::kSmall, colours.text, {0.5f, 0},
                                         {0, 8}, {kFrameWidth, 56});
  statusText.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0};
  engine::Image& progressTrack =
      Kit::Picture(status, "ProgressTrack", nullptr, {0.5f, 1.0f}, {0, -24}, {kFrameWidth, 24}, look.timeBarTrack);
  progressTrack.GetComponent<engine::RectTransform>()->pivot = {0.5f, 1.0f};
  progressTrack.cornerRadius = 12.0f;
  engine::Node& progressFill = Kit::Stretched(progressTrack.GetNode(), "ProgressBar");
  auto& progress = progressFill.AddComponent<engine::Image>();
  progress.color = look.timeBarPlenty;
  progress.cornerRadius = 12.0f;
  progress.raycastTarget = false;
  progress.type = engine::ImageType::Filled;
  progress.fillMethod = engine::FillMethod::Horizontal;
  progress.SetFillAmount(0.0f);

  // A notice over the whole panel while a share is under way (never, without a sharing service).
  engine::Node& modal = Kit::Stretched(root, "Modal");
  auto& dim = modal.AddComponent<engine::Panel>();
  dim.color = Kit::WithAlpha(colours.backdrop, 0.35f);
  dim.coversScreen = true;
  engine::Node& notice = modal.AddChild("Notice");
  Kit::Place(notice, {0.5f, 0.5f}, {0.0f, kCardCentreY}, {560.0f, 200.0f});
  Kit::Surface(notice, colours.secondary, Kit::kRadius, colours);
  FillWords(notice, "Text", "share.sharing", Kit::kLabel, colours.text);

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
  fit.fullSize = {&noImage, &noClip};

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

// Ends the subscriptions whose callbacks hold a pointer to this component, so that a closed panel
// does not react to its buttons.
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
  // The frame's own size (the picture's shape at the frame's width): the controller fits the picture to it.
  const Vec2 size = frameRect->sizeDelta;
  cardRect->sizeDelta = {std::max(minimumWidth, size.x + extra.x), size.y + extra.y};
  // In landscape the frame keeps that size but is drawn scaled into the picture's place at the card's left,
  // and the card is as tall as its box and as wide as the picture and the column need.
  engine::Node& frameNode = frameRect->GetNode();
  const bool sideways = engine::UiScreen::OfEngine(GetEngine()).shape == engine::ScreenShape::Landscape;
  float scale = 1;
  if (sideways && size.x > 0 && size.y > 0) {
    scale = std::min({kLandscapeMostGrowth, kLandscapePicture.x / size.x, kLandscapePicture.y / size.y});
  }
  frameRect->landscape = RectSettings{{0, 0.5f}, {0, 0.5f}, {kLandscapePadding, 0}, size, {0, 0.5f}};
  const float width = kLandscapePadding + size.x * scale + kLandscapePadding + kLandscapeColumn + kLandscapePadding;
  cardRect->landscape = RectSettings{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, kShareCardBox.y}, {0.5f, 0.5f}};
  SetScale(frameNode, scale);
  // The messages over the frame keep their full size: laid out in the frame's drawn size, unscaled.
  for (const engine::Handle<engine::Node>& part : fullSize) {
    engine::Node* node = part.Get();
    auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    rect->landscape = RectSettings{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size.x * scale, size.y * scale}, {0.5f, 0.5f}};
    SetScale(*node, 1 / scale);
  }
}

void SharePanelFit::SetScale(engine::Node& node, float scale) {
  const engine::Vec3 now = node.LocalScale();
  if (now.x != scale || now.y != scale) node.SetLocalScale({scale, scale, now.z});
}

}  // namespace Marrowen
