#include "game/scene/CharacterSelectionScene.hpp"

#include <cmath>
#include <string>

#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiGroup.hpp"
#include "game/characters/Character.hpp"
#include "game/look/BoardTextures.hpp"
#include "game/look/TileLook.hpp"
#include "game/scene/CharacterTextures.hpp"
#include "game/scene/SceneTemplates.hpp"
#include "game/scene/ScreensScene.hpp"
#include "game/screens/PlayOnEnable.hpp"
#include "game/screens/ScreenKit.hpp"
#include "game/texts/GameTexts.hpp"

namespace Marrowen {

namespace {

// Turns degrees into radians, which std::tan expects.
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
const LocalText& kSelectText = Tr("skins.select");
const LocalText& kInUseText = Tr("skins.inUse");

using engine::RectSettings;
using engine::Vec2;
using Kit::ButtonKind;
using Kit::Palette;

// A placement in the landscape box of the whole screen (1920 × 1080): centred on `position` from `anchor`.
constexpr RectSettings Landscape(Vec2 anchor, Vec2 position, Vec2 size) {
  return {anchor, anchor, position, size, {0.5f, 0.5f}};
}

// The landscape arrangement: the close button, the title and the balance along the top; the centred
// character's name and colours under it in the board's column (clear of the banner's strip at that column's
// foot); the price and the one button in the right column, the button lowest, where the thumb rests.
constexpr float kLandscapeRight = -(48 + 180);  // the right column's centre, from the right edge
constexpr RectSettings kLandscapeClose = Landscape({0, 0}, {48 + 68, 48 + 68}, {136, 136});
constexpr RectSettings kLandscapeTitle = Landscape({0.5f, 0}, {0, 116}, {700, 150});
constexpr RectSettings kLandscapeBalance = Landscape({1, 0}, {-48 - 130, 116}, {260, 100});
constexpr RectSettings kLandscapeName = Landscape({0.5f, 0}, {0, 700}, {900, 100});
constexpr RectSettings kLandscapeColours = Landscape({0.5f, 0}, {0, 800}, {4 * 72 + 3 * 28, 72});
constexpr RectSettings kLandscapePrice = Landscape({1, 0}, {kLandscapeRight, 792}, {240, 96});
constexpr RectSettings kLandscapeButton = Landscape({1, 0}, {kLandscapeRight, 1080 - 48 - 80}, {360, 160});
constexpr RectSettings kLandscapeRibbon = Landscape({0.5f, 0}, {0, 260}, {620, 112});

// A white pill holding a coin icon and a number: the balance and the price tag.
engine::Image& AddCoinPill(engine::Node& parent, const char* name, const Palette& colours, Vec2 anchor, Vec2 position,
                           Vec2 size, const RectSettings& landscape, engine::Label*& number) {
  engine::Image& pill = Kit::Picture(parent, name, nullptr, anchor, position, size, colours.secondary);
  Kit::Surface(pill.GetNode(), colours.secondary, size.y * 0.5f, colours, colours.secondaryEdge);
  pill.edgeHeight = 4.0f;
  pill.GetComponent<engine::RectTransform>()->landscape = landscape;
  const float icon = size.y - 28.0f;
  Kit::Picture(pill.GetNode(), "CoinIcon", kCoinIconTexture, {0.0f, 0.5f}, {14.0f + icon * 0.5f, 0.0f}, {icon, icon});
  const float textLeft = 14.0f + icon + 12.0f;
  const float textWidth = size.x - textLeft - 24.0f;
  number = &Kit::Text(pill.GetNode(), "Amount", "", Kit::kLabel, colours.text, {0.0f, 0.5f},
                      {textLeft + textWidth * 0.5f, 0.0f}, {textWidth, size.y});
  return pill;
}

// One of the three buttons under the carousel (only one shows at a time).
engine::Button& AddChoice(engine::Node& panel, const char* name, ButtonKind kind, const Palette& colours,
                          std::string_view caption, Vec2 position, Vec2 size, std::vector<engine::Key> keys) {
  engine::Button& button = caption.empty()
                               ? Kit::MakeButton(panel, name, kind, colours, {0.5f, 0}, position, size, std::move(keys))
                               : Kit::CaptionButton(panel, name, kind, colours, caption, Kit::kCaption, {0.5f, 0},
                                                    position, size, std::move(keys));
  button.GetComponent<engine::RectTransform>()->landscape = kLandscapeButton;
  if (kind == ButtonKind::Primary) button.GetComponent<engine::Image>()->cornerRadius = Kit::kBigRadius;
  return button;
}

// Places a camera tilted down by kTilt so that `model` appears kModelScreenHeight down the screen,
// `distance` away along the line of sight (perspective) or the view axis (orthographic).
void FrameModel(engine::Node& cameraNode, const engine::Camera& camera, engine::Vec3 model, float distance) {
  const engine::Quat rotation = engine::Quat::Euler(kTilt, 0.0f, 0.0f);
  cameraNode.SetLocalRotation(rotation);
  const engine::Vec3 forward = rotation.Rotate({0, 0, 1});
  const engine::Vec3 up = rotation.Rotate({0, 1, 0});
  // The centre of the view is 0.5 down the screen and the model belongs at 0.40, so it sits 0.2 of
  // the half height above the centre.
  const float above = (0.5f - kModelScreenHeight) * 2.0f;  // of the half height
  if (camera.Orthographic()) {
    // Orthographic lines of sight are parallel, so the camera itself moves: stepping down along
    // its own up axis raises the model on the screen by the same amount.
    cameraNode.SetLocalPosition(model - forward * distance - up * (above * camera.orthographicSize));
  } else {
    // In perspective the offset is an angle. At unit depth the half height is tan(15°), about
    // 0.268, so the line of sight rises by 0.2 of that, about 0.054, and the camera is placed back
    // along that line. The model's depth along the view axis is therefore slightly less than
    // distance.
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
  static_cast<CharacterScrollerSettings&>(scroller) = s;
  scroller.centerPoint = {0, 0, 0};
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
      s.scrollerStyle == ScrollerStyle::Circle ? engine::Vec3{0, 0, -s.characterScrollerRadius} : engine::Vec3{0, 0, 0};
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
  camera.SetOrthographic(s.scrollerStyle == ScrollerStyle::Line);
  const float distance =
      viewWidth / (2.0f * std::tan(kFieldOfView * 0.5f * kDegrees) * kPortraitAspect);  // perspective
  FrameModel(cameraNode, camera, front, camera.Orthographic() ? 20.0f : distance);
  scroller.characterScrollerCamera = &cameraNode;

  // The backdrop: a wall facing the camera far behind the models, covering the whole view at any shape of
  // screen, in the background's colours with a soft light behind the centred model.
  const float behind = (s.scrollerStyle == ScrollerStyle::Circle ? s.characterScrollerRadius : 0.0f) + 8.0f;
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
    // Each template is a full movable tile wearing the entry's skin, with the Character record
    // added on top. The nodes belong to the returned list and are not placed in the scene here.
    std::shared_ptr<engine::Node> node = MakeMovableTileTemplate(config.look, entry.skin);
    node->SetName(entry.name);
    auto& record = node->AddComponent<Character>();
    // The number is the position in the settings list, starting at 0, so reordering that list
    // renumbers the characters.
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

  const Palette colours = ScreenColours(look);

  // --- the header: close, title, balance
  engine::Button& close = Kit::IconButton(panel, "CloseButton", colours, kCloseIconTexture, {0, 0}, {48 + 68, 64 + 68},
                                          {engine::Key::Escape});
  auto& closeRect = *close.GetComponent<engine::RectTransform>();
  closeRect.sizeDelta = {136, 136};
  closeRect.landscape = kLandscapeClose;
  close.GetComponent<engine::Image>()->cornerRadius = 68;
  Kit::Words(panel, "Title", "skins.title", Kit::kTitle, colours.text, {0.5f, 0}, {0, 132}, {560, 160})
      .GetComponent<engine::RectTransform>()
      ->landscape = kLandscapeTitle;
  engine::Label* balance = nullptr;
  AddCoinPill(panel, "Balance", colours, {1.0f, 0}, {-48.0f - 130.0f, 132.0f}, {260.0f, 100.0f}, kLandscapeBalance,
              balance);
  scroller.totalCoins = balance;

  // --- the centred character: name, colours, price
  engine::Label& name =
      Kit::Text(panel, "CharacterName", "", Kit::kBigCaption, colours.text, {0.5f, 0}, {0, 1228}, {900, 110});
  name.GetComponent<engine::RectTransform>()->landscape = kLandscapeName;
  name.outlineColor = {1, 1, 1, 0.8f};
  name.outlineWidth = 4.0f;
  scroller.characterTitle = &name;
  engine::Node& swatchRow = panel.AddChild("Colours");
  Kit::Place(swatchRow, {0.5f, 0}, {0, 1338.0f}, {4 * 72.0f + 3 * 28.0f, 72.0f}).landscape = kLandscapeColours;
  auto& swatches = swatchRow.AddComponent<SkinSwatches>();
  swatches.scroller = &scroller;
  const char* swatchNames[4] = {"Top", "Bottom", "Left", "Right"};
  for (int i = 0; i < 4; ++i) {
    engine::Image& swatch = Kit::Picture(swatchRow, swatchNames[i], nullptr, {0, 0.5f},
                                         {36.0f + static_cast<float>(i) * 100.0f, -3.0f}, {72.0f, 66.0f});
    swatch.cornerRadius = 20.0f;
    swatch.edgeHeight = 6.0f;
    swatches.swatches[static_cast<std::size_t>(i)] = &swatch;
  }
  engine::Label* price = nullptr;
  engine::Image& tag =
      AddCoinPill(panel, "PriceTag", colours, {0.5f, 0}, {0, 1452.0f}, {240.0f, 96.0f}, kLandscapePrice, price);
  scroller.priceText = price;
  scroller.priceImg = &tag;

  // --- one of three buttons
  const Vec2 buttonAt{0, 1612.0f};
  const Vec2 buttonSize{600.0f, 160.0f};
  engine::Button& select = AddChoice(panel, "SelectButton", ButtonKind::Primary, colours, {}, buttonAt, buttonSize,
                                     {engine::Key::Enter, engine::Key::Space});
  engine::Label& selectCaption = Kit::Text(select.GetNode(), "Caption", kSelectText.Now(), Kit::kCaption,
                                           colours.onColour, {0.5f, 0.5f}, {0, -3}, buttonSize);
  scroller.selectCaption = &selectCaption;
  scroller.selectButon = &select;
  scroller.unlockButton = &AddChoice(panel, "UnlockButton", ButtonKind::Primary, colours, "skins.unlock", buttonAt,
                                     buttonSize, {engine::Key::Enter, engine::Key::Space});
  engine::Button& locked =
      AddChoice(panel, "LockButton", ButtonKind::Secondary, colours, "skins.locked", buttonAt, buttonSize, {});
  locked.interactable = false;
  scroller.lockButton = &locked;
  select.GetNode().SetActive(false);
  scroller.unlockButton->GetNode().SetActive(false);
  locked.GetNode().SetActive(false);

  // The character in use: the select button turns into a flat tinted pill with nothing to press.
  scroller.inUseFace = Kit::WithAlpha(colours.primary, 0.16f);
  scroller.inUseCaption = colours.primaryEdge;

  // An unlock: a ribbon pops up over the character and fades, while the balance counts down.
  engine::Image& ribbon =
      Kit::Picture(panel, "UnlockCelebration", nullptr, {0.5f, 0}, {0, 420.0f}, {620.0f, 112.0f}, colours.gold);
  ribbon.GetComponent<engine::RectTransform>()->landscape = kLandscapeRibbon;
  ribbon.cornerRadius = 56.0f;
  ribbon.edgeColor = colours.goldEdge;
  ribbon.edgeHeight = 6.0f;
  Kit::Words(ribbon.GetNode(), "Caption", "skins.unlocked", 64.0f, colours.text, {0.5f, 0.5f}, {0, -4.0f},
             {600.0f, 100.0f});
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
    swatch->edgeColor = Kit::Darken(tileLook->palette.sides[i], 0.22f);
  }
}

}  // namespace Marrowen
