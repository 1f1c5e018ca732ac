#include "game/scene/CharacterSelectionScene.hpp"

#include <cmath>
#include <string>

#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/KeyShortcut.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiGroup.hpp"
#include "game/characters/Character.hpp"
#include "game/look/BoardTextures.hpp"
#include "game/look/TileLook.hpp"
#include "game/scene/CharacterTextures.hpp"
#include "game/scene/SceneTemplates.hpp"
#include "game/screens/PlayOnEnable.hpp"
#include "game/texts/GameTexts.hpp"
#include "game/texts/LocalizedText.hpp"

namespace Marrowen {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Where the carousel stands in the world: far below the board, out of every other view.
const engine::Vec3 kCarouselPlace{0.0f, -40.0f, 0.0f};
// The carousel camera's view: its field of view (perspective), its downward tilt, and where on the screen
// (a fraction of its height from the top) the centred model appears.
constexpr float kFieldOfView = 30.0f;
constexpr float kTilt = 22.0f;
constexpr float kModelScreenHeight = 0.40f;
// Portrait canvas: the share of the view's height its width has.
constexpr float kPortraitAspect = 1080.0f / 1920.0f;

// --- the panel's texts, Chinese and English
const LocalText& kTitleText = Tr("skins.title");
const LocalText& kSelectText = Tr("skins.select");
const LocalText& kInUseText = Tr("skins.inUse");
const LocalText& kUnlockText = Tr("skins.unlock");
const LocalText& kUnlockedText = Tr("skins.unlocked");
const LocalText& kLockedText = Tr("skins.locked");

engine::RectTransform& AddRect(engine::Node& node, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  auto& rect = node.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

engine::Label& AddLabel(engine::Node& parent, const char* name, float size, engine::Color colour, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Vec2 box) {
  engine::Node& node = parent.AddChild(name);
  AddRect(node, anchor, position, box);
  auto& label = node.AddComponent<engine::Label>();
  label.fontSize = size;
  label.color = colour;
  return label;
}

// A label whose text follows the game's language.
engine::Label& AddText(engine::Node& parent, const char* name, const LocalText& text, float size, engine::Color colour,
                       engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 box) {
  engine::Label& label = AddLabel(parent, name, size, colour, anchor, position, box);
  label.text = text.Now();
  label.GetNode().AddComponent<LocalizedText>().text = text;
  return label;
}

engine::Image& AddImage(engine::Node& parent, const char* name, engine::Color colour, float radius, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Vec2 size) {
  engine::Node& node = parent.AddChild(name);
  AddRect(node, anchor, position, size);
  auto& image = node.AddComponent<engine::Image>();
  image.color = colour;
  image.cornerRadius = radius;
  image.raycastTarget = false;
  return image;
}

engine::Color Darker(engine::Color c, float keep) { return {c.r * keep, c.g * keep, c.b * keep, c.a}; }

struct ButtonLook {
  engine::Color face, edge, caption;
  float radius;
};

// A rounded button with a darker lower edge, a soft shadow and a caption (nullptr: no caption).
engine::Button& AddButton(engine::Node& parent, const char* name, const ButtonLook& look, const LocalText* caption,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                          std::vector<engine::Key> keys) {
  engine::Node& node = parent.AddChild(name);
  AddRect(node, anchor, position, size);
  auto& image = node.AddComponent<engine::Image>();
  image.color = look.face;
  image.edgeColor = look.edge;
  image.edgeHeight = 6.0f;
  image.cornerRadius = look.radius;
  image.shadowColor = {0.12f, 0.16f, 0.22f, 0.18f};
  image.shadowSoftness = 18.0f;
  image.shadowOffset = {0.0f, 10.0f};
  auto& button = node.AddComponent<engine::Button>();
  if (caption) {
    engine::Label& label = AddText(node, "Caption", *caption, 56.0f, look.caption, {0.5f, 0.5f}, {0, 0}, size);
    label.align = engine::TextAlign::Center;
  }
  if (!keys.empty()) node.AddComponent<engine::KeyShortcut>().keys = std::move(keys);
  return button;
}

// A white pill holding a coin icon and a number: the balance and the price tag.
engine::Image& AddCoinPill(engine::Node& parent, const char* name, const GameConfig::Look& look, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, engine::Label*& number) {
  engine::Image& pill = AddImage(parent, name, look.secondaryButton, size.y * 0.5f, anchor, position, size);
  pill.edgeColor = look.secondaryButtonEdge;
  pill.edgeHeight = 4.0f;
  pill.shadowColor = {0.12f, 0.16f, 0.22f, 0.14f};
  pill.shadowSoftness = 14.0f;
  pill.shadowOffset = {0.0f, 6.0f};
  const float icon = size.y - 28.0f;
  engine::Image& coin = AddImage(pill.GetNode(), "CoinIcon", engine::Color::White(), 0.0f, {0.0f, 0.5f},
                                 {14.0f + icon * 0.5f, 0.0f}, {icon, icon});
  coin.sprite = kCoinIconTexture;
  const float textLeft = 14.0f + icon + 12.0f;
  number = &AddLabel(pill.GetNode(), "Amount", 48.0f, look.text, {0.0f, 0.5f},
                     {textLeft + (size.x - textLeft - 24.0f) * 0.5f, 0.0f}, {size.x - textLeft - 24.0f, size.y});
  number->align = engine::TextAlign::Center;
  return pill;
}

// Places a camera tilted down by kTilt so that `model` appears kModelScreenHeight down the screen,
// `distance` away along the line of sight (perspective) or the view axis (orthographic).
void FrameModel(engine::Node& cameraNode, const engine::Camera& camera, engine::Vec3 model, float distance) {
  const engine::Quat rotation = engine::Quat::Euler(kTilt, 0.0f, 0.0f);
  cameraNode.SetLocalRotation(rotation);
  const engine::Vec3 forward = rotation.Rotate({0, 0, 1});
  const engine::Vec3 up = rotation.Rotate({0, 1, 0});
  const float above = (0.5f - kModelScreenHeight) * 2.0f;  // of the half height
  if (camera.Orthographic()) {
    cameraNode.SetLocalPosition(model - forward * distance - up * (above * camera.orthographicSize));
  } else {
    const float halfHeight = std::tan(camera.fieldOfView * 0.5f * kDegrees);
    const engine::Vec3 sight = engine::Normalized(forward + up * (above * halfHeight));
    cameraNode.SetLocalPosition(model - sight * distance);
  }
}

// The carousel: the scroller with its models, their camera, the backdrop with its soft light behind them.
CharacterScroller& BuildCarousel(engine::Node& panel, const GameConfig& config, int layer) {
  const CharacterScrollerSettings& s = config.characters.scroller;
  engine::Node& carousel = panel.AddChild("Carousel");
  carousel.SetLocalPosition(kCarouselPlace);

  engine::Node& scrollerNode = carousel.AddChild("CharacterScroller");
  auto& scroller = scrollerNode.AddComponent<CharacterScroller>();
  scroller.minScale = s.minScale;
  scroller.maxScale = s.maxScale;
  scroller.characterSpace = s.characterSpace;
  scroller.moveForwardAmount = s.moveForwardAmount;
  scroller.swipeThresholdX = s.swipeThresholdX;
  scroller.rotateSpeed = s.rotateSpeed;
  scroller.snapTime = s.snapTime;
  scroller.resetRotateSpeed = s.resetRotateSpeed;
  scroller.scrollerStyle = s.style;
  scroller.characterScrollerRadius = s.characterScrollerRadius;
  scroller.scrollSpeedFactor = s.scrollSpeedFactor;
  scroller.centerPoint = {0, 0, 0};
  scroller.originalScale = s.originalScale;
  scroller.originalRotation = s.originalRotation;
  // Each skin in its first (Top) colour: the warm colours of the skins tell them apart best at a glance.
  scroller.showcaseSide = LayoutPosition::Top;
  scroller.selectText = kSelectText;
  scroller.inUseText = kInUseText;

  // A soft round shadow under every model.
  auto shadow = std::make_shared<engine::Node>("Shadow");
  shadow->SetLocalPosition({0.0f, -0.5f - 0.03f, 0.0f});
  shadow->SetLocalRotation(TileLook::FlatOnTop(0));
  shadow->SetLocalScale({1.7f, 1.7f, 1.0f});
  auto& shade = shadow->AddComponent<engine::MeshRenderer>();
  shade.mesh = engine::PrimitiveMesh::Quad;
  shade.material.texture = kSoftDotTexture;
  shade.material.color = {0.16f, 0.22f, 0.32f, 0.3f};
  shade.material.unlit = true;
  shade.castShadows = false;
  scroller.modelDecoration = shadow;

  // The centred model, where the camera looks: in front of the centre for the circle, at it for the row.
  const float largest = s.maxScale * std::max(s.originalScale.x, s.originalScale.z);
  const engine::Vec3 front =
      s.style == ScrollerStyle::Circle ? engine::Vec3{0, 0, -s.characterScrollerRadius} : engine::Vec3{0, 0, 0};
  engine::Node& cameraNode = carousel.AddChild("CarouselCamera");
  auto& camera = cameraNode.AddComponent<engine::Camera>();
  camera.depth = 10;
  camera.clearMode = engine::ClearMode::DepthOnly;
  camera.cullingMask = engine::LayerRegistry::Bit(layer);
  camera.fieldOfView = kFieldOfView;
  camera.nearClipPlane = 0.3f;
  camera.farClipPlane = 80.0f;
  // The centred model takes about half the width of a portrait screen, its neighbours showing at the sides.
  const float viewWidth = largest * 2.7f;
  camera.orthographicSize = viewWidth / kPortraitAspect * 0.5f;
  camera.SetOrthographic(s.style == ScrollerStyle::Line);
  const float distance =
      viewWidth / (2.0f * std::tan(kFieldOfView * 0.5f * kDegrees) * kPortraitAspect);  // perspective
  FrameModel(cameraNode, camera, front, camera.Orthographic() ? 20.0f : distance);
  scroller.characterScrollerCamera = &cameraNode;

  // The backdrop: a wall facing the camera far behind the models, covering the whole view at any shape of
  // screen, in the background's colours with a soft light behind the centred model.
  const float behind = (s.style == ScrollerStyle::Circle ? s.characterScrollerRadius : 0.0f) + 8.0f;
  const engine::Vec3 eye = cameraNode.LocalPosition();
  const engine::Quat view = cameraNode.LocalRotation();
  const engine::Vec3 forward = view.Rotate({0, 0, 1});
  const float depth = engine::Dot(front - eye, forward) + behind;
  const float height =
      camera.Orthographic() ? camera.orthographicSize * 2.0f : 2.0f * depth * std::tan(kFieldOfView * 0.5f * kDegrees);
  engine::Node& backdrop = carousel.AddChild("Backdrop");
  backdrop.SetLocalPosition(eye + forward * depth);
  backdrop.SetLocalRotation(view);
  backdrop.SetLocalScale({height * 3.0f, height * 1.2f, 1.0f});
  auto& wall = backdrop.AddComponent<engine::MeshRenderer>();
  wall.mesh = engine::PrimitiveMesh::Quad;
  wall.material.texture = kBackdropTexture;
  wall.material.unlit = true;
  wall.castShadows = false;
  backdrop.SetLayer(layer);

  return scroller;
}

}  // namespace

std::vector<NodeTemplate> MakeCharacterTemplates(const GameConfig& config) {
  std::vector<NodeTemplate> templates;
  const auto& list = config.characters.list;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const CharacterEntry& entry = list[i];
    std::shared_ptr<engine::Node> node = MakeMovableTileTemplate(config.look, entry.skin);
    node->SetName(entry.name);
    auto& record = node->AddComponent<Character>();
    record.characterSequenceNumber = static_cast<std::int32_t>(i);
    record.characterName = entry.name;
    record.price = entry.price;
    record.isFree = entry.isFree;
    record.title = entry.title;
    templates.push_back(std::move(node));
  }
  return templates;
}

CharacterSelectionHandles BuildCharacterSelection(engine::Node& uiParent, const GameConfig& config,
                                                  BoardSetting& boardSetting) {
  engine::Scene& scene = *uiParent.GetScene();
  engine::Engine& engine = scene.GetEngine();
  const GameConfig::Look& look = config.look;
  RegisterSkinTextures(engine.Textures());
  RegisterPanelTextures(engine.Textures(), look.backgroundTop, look.backgroundBottom, {1, 1, 1, 0.85f}, look.coinFace,
                        look.coinRim);
  const int layer = engine.Layers().Define(CharacterScroller::kLayerName);
  // No camera but the carousel's shows the carousel.
  std::vector<engine::Camera*> cameras;
  for (const auto& root : scene.Roots()) root->GetComponentsInChildren(cameras);
  for (engine::Camera* camera : cameras) camera->cullingMask &= ~engine::LayerRegistry::Bit(layer);

  auto& manager = scene.CreateNode("CharacterManager").AddComponent<CharacterManager>();
  manager.characters = MakeCharacterTemplates(config);
  manager.boardSetting = &boardSetting;

  engine::Node& panel = uiParent.AddChild("CharacterSelectionUI");
  panel.AddComponent<engine::RectTransform>().Stretch();
  panel.AddComponent<engine::UiGroup>();
  // Clear, but it takes the presses: nothing behind the open panel can be tapped.
  auto& blocker = panel.AddComponent<engine::Panel>();
  blocker.color = engine::Color::Clear();
  blocker.coversScreen = true;

  CharacterScroller& scroller = BuildCarousel(panel, config, layer);
  scroller.characterManager = &manager;

  // --- the header: close, title, balance
  const ButtonLook secondary{look.secondaryButton, look.secondaryButtonEdge, look.text, 32.0f};
  const ButtonLook primary{look.primaryButton, look.primaryButtonEdge, look.textOnColour, 48.0f};
  engine::Button& close = AddButton(panel, "CloseButton", secondary, nullptr, {0, 0}, {48.0f + 60.0f, 72.0f + 60.0f},
                                    {120.0f, 120.0f}, {engine::Key::Escape});
  engine::Image& cross = AddImage(close.GetNode(), "Icon", look.text, 0.0f, {0.5f, 0.5f}, {0, 0}, {52.0f, 52.0f});
  cross.sprite = kCloseIconTexture;
  AddText(panel, "Title", kTitleText, 120.0f, look.text, {0.5f, 0}, {0, 132.0f}, {560.0f, 160.0f});
  engine::Label* balance = nullptr;
  AddCoinPill(panel, "Balance", look, {1.0f, 0}, {-48.0f - 130.0f, 132.0f}, {260.0f, 100.0f}, balance);
  scroller.totalCoins = balance;

  // --- the centred character: name, colours, price
  engine::Label& name = AddLabel(panel, "CharacterName", 72.0f, look.text, {0.5f, 0}, {0, 1228.0f}, {900.0f, 110.0f});
  name.outlineColor = {1, 1, 1, 0.8f};
  name.outlineWidth = 4.0f;
  scroller.characterTitle = &name;
  engine::Node& swatchRow = panel.AddChild("Colours");
  AddRect(swatchRow, {0.5f, 0}, {0, 1338.0f}, {4 * 72.0f + 3 * 28.0f, 72.0f});
  auto& swatches = swatchRow.AddComponent<SkinSwatches>();
  swatches.scroller = &scroller;
  const char* swatchNames[4] = {"Top", "Bottom", "Left", "Right"};
  for (int i = 0; i < 4; ++i) {
    engine::Image& swatch = AddImage(swatchRow, swatchNames[i], engine::Color::White(), 20.0f, {0, 0.5f},
                                     {36.0f + static_cast<float>(i) * 100.0f, -3.0f}, {72.0f, 66.0f});
    swatch.edgeHeight = 6.0f;
    swatches.swatches[static_cast<std::size_t>(i)] = &swatch;
  }
  engine::Label* price = nullptr;
  engine::Image& tag = AddCoinPill(panel, "PriceTag", look, {0.5f, 0}, {0, 1452.0f}, {240.0f, 96.0f}, price);
  scroller.priceText = price;
  scroller.priceImg = &tag;

  // --- one of three buttons
  const engine::Vec2 buttonAt{0, 1612.0f};
  const engine::Vec2 buttonSize{600.0f, 160.0f};
  engine::Button& select = AddButton(panel, "SelectButton", primary, nullptr, {0.5f, 0}, buttonAt, buttonSize,
                                     {engine::Key::Enter, engine::Key::Space});
  engine::Label& selectCaption =
      AddLabel(select.GetNode(), "Caption", 56.0f, look.textOnColour, {0.5f, 0.5f}, {0, 0}, buttonSize);
  selectCaption.text = kSelectText.Now();
  scroller.selectCaption = &selectCaption;
  scroller.selectButon = &select;
  scroller.unlockButton = &AddButton(panel, "UnlockButton", primary, &kUnlockText, {0.5f, 0}, buttonAt, buttonSize,
                                     {engine::Key::Enter, engine::Key::Space});
  engine::Button& locked = AddButton(panel, "LockButton", secondary, &kLockedText, {0.5f, 0}, buttonAt, buttonSize, {});
  locked.interactable = false;
  scroller.lockButton = &locked;
  select.GetNode().SetActive(false);
  scroller.unlockButton->GetNode().SetActive(false);
  locked.GetNode().SetActive(false);

  // The character in use: the select button turns into a flat tinted pill with nothing to press.
  scroller.inUseFace = {look.primaryButton.r, look.primaryButton.g, look.primaryButton.b, 0.16f};
  scroller.inUseCaption = look.primaryButtonEdge;

  // An unlock: a ribbon pops up over the character and fades, while the balance counts down.
  engine::Image& ribbon =
      AddImage(panel, "UnlockCelebration", look.coinFace, 56.0f, {0.5f, 0}, {0, 420.0f}, {620.0f, 112.0f});
  ribbon.edgeColor = look.coinRim;
  ribbon.edgeHeight = 6.0f;
  ribbon.raycastTarget = false;
  AddText(ribbon.GetNode(), "Caption", kUnlockedText, 64.0f, look.text, {0.5f, 0.5f}, {0, -4.0f}, {600.0f, 100.0f})
      .align = engine::TextAlign::Center;
  ribbon.GetNode().AddComponent<engine::UiGroup>();
  ribbon.GetNode().AddComponent<engine::Animator>().AddState(
      "Celebrate", {engine::Tween::Pop(0.4f, 0.3f), engine::Tween::Fade(1, 0, 0.3f, 0.9f)});
  ribbon.GetNode().AddComponent<PlayOnEnable>().state = "Celebrate";
  ribbon.GetNode().SetActive(false);
  scroller.unlockCelebration = &ribbon.GetNode();

  panel.SetActive(false);
  return {&panel, &close, &scroller, &manager};
}

void SkinSwatches::OnUpdate() {
  const CharacterScroller* carousel = scroller.Get();
  const engine::Node* model = carousel ? carousel->currentCharacter.Get() : nullptr;
  const TileLook* tileLook = model ? model->GetComponent<TileLook>() : nullptr;
  if (!tileLook) return;
  for (std::size_t i = 0; i < swatches.size(); ++i) {
    engine::Image* swatch = swatches[i].Get();
    if (!swatch) continue;
    swatch->color = tileLook->palette.sides[i];
    swatch->edgeColor = Darker(tileLook->palette.sides[i], 0.78f);
  }
}

}  // namespace Marrowen
