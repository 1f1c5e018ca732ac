/*
 * Builds the screens' nodes, buttons and overlays in code. The larger builders stand on the
 * smaller ones: CaptionButton and IconCaptionButton start from MakeButton, which draws its face
 * through Surface, and their captions pass through Words and Localise. Colours are taken from the
 * Palette while building, and Paint recolours a finished button. A button built here does nothing
 * on the UIManager until Wire is called on it. PopsIn and MakeOverlay pair an Animator state with
 * a PlayOnEnable, so switching the node on is what starts the motion.
 */
#include "game/screens/ScreenKit.hpp"

#include <utility>

#include "engine/ui/Animator.hpp"
#include "engine/ui/KeyShortcut.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/UiGroup.hpp"
#include "game/screens/IconCaption.hpp"
#include "game/screens/PlayOnEnable.hpp"
#include "game/screens/PressLook.hpp"
#include "game/screens/UIManager.hpp"
#include "game/texts/GameTexts.hpp"
#include "game/texts/LocalizedText.hpp"

namespace Marrowen::Kit {

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
// Scales the channels by what is left: 0.5 darkened by 0.08 gives 0.46. The share is not clamped,
// so a value above 1 would make the channels negative.
Color Darken(Color c, float share) { return {c.r * (1 - share), c.g * (1 - share), c.b * (1 - share), c.a}; }

// Both anchors get the same point, so `size` is the node's own size whatever its parent measures.
// A RectTransform already on the node is reused, which lets a second call move or resize it.
engine::RectTransform& Place(engine::Node& node, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
  auto* rect = node.GetComponent<engine::RectTransform>();
  if (!rect) rect = &node.AddComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = anchor;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  rect->pivot = pivot;
  return *rect;
}

engine::Node& Stretched(engine::Node& parent, const char* name) {
  engine::Node& node = parent.AddChild(name);
  node.AddComponent<engine::RectTransform>().Stretch();
  return node;
}

engine::Label& Text(engine::Node& parent, const char* name, const std::string& text, float size, Color colour,
                    Vec2 anchor, Vec2 position, Vec2 box, engine::TextAlign align) {
  engine::Node& node = parent.AddChild(name);
  Place(node, anchor, position, box);
  auto& label = node.AddComponent<engine::Label>();
  label.text = text;
  label.fontSize = size;
  label.color = colour;
  label.align = align;
  return label;
}

// Sets the words at once and leaves the entry with a LocalizedText for later language changes. An
// existing LocalizedText is given the new entry instead of a second one being added, so two of
// them never compete for the same label.
void Localise(engine::Label& label, std::string_view key) {
  const LocalText& text = GameTexts::Get(key);
  label.text = text.Now();
  auto* localized = label.GetNode().GetComponent<LocalizedText>();
  if (!localized) localized = &label.GetNode().AddComponent<LocalizedText>();
  localized->text = text;
}

engine::Label& Words(engine::Node& parent, const char* name, std::string_view key, float size, Color colour,
                     Vec2 anchor, Vec2 position, Vec2 box, engine::TextAlign align) {
  engine::Label& label = Text(parent, name, "", size, colour, anchor, position, box, align);
  Localise(label, key);
  return label;
}

engine::Image& Picture(engine::Node& parent, const char* name, const char* sprite, Vec2 anchor, Vec2 position,
                       Vec2 size, Color colour) {
  engine::Node& node = parent.AddChild(name);
  Place(node, anchor, position, size);
  auto& image = node.AddComponent<engine::Image>();
  if (sprite) image.sprite = sprite;
  image.color = colour;
  // An icon lies on top of its button's face; if it took taps, it would catch those meant for the
  // button.
  image.raycastTarget = false;
  return image;
}

void PairUp(engine::Node& owner, engine::Image& icon, engine::Label& caption, float gap) {
  auto& pair = owner.AddComponent<IconCaption>();
  pair.icon = icon.GetComponent<engine::RectTransform>();
  pair.caption = &caption;
  pair.gap = gap;
}

engine::Image& Surface(engine::Node& node, Color face, float radius, const Palette& colours, Color edge) {
  auto* found = node.GetComponent<engine::Image>();
  auto& image = found ? *found : node.AddComponent<engine::Image>();
  image.color = face;
  image.cornerRadius = radius;
  image.shadowColor = colours.shadow;
  image.shadowSoftness = 22;
  image.shadowOffset = {0, 10};
  // With a fully transparent edge, the default, the edge fields are not touched. Calling this
  // again without an edge therefore does not remove one set earlier.
  if (edge.a > 0) {
    image.edgeColor = edge;
    image.edgeHeight = kEdge;
  }
  return image;
}

ButtonStyle StyleOf(ButtonKind kind, const Palette& colours) {
  if (kind == ButtonKind::Primary) return {colours.primary, colours.primaryEdge, colours.onColour, kRadius};
  return {colours.secondary, colours.secondaryEdge, colours.text, kRadius};
}

// The caption keeps the text colour at 45 % opacity. This is only a look: the button still takes
// presses, which lets it say why it cannot work.
ButtonStyle UnavailableStyle(const Palette& colours) {
  return {colours.off, colours.offEdge, WithAlpha(colours.text, 0.45f), kRadius};
}

engine::Button& MakeButton(engine::Node& parent, const char* name, ButtonKind kind, const Palette& colours, Vec2 anchor,
                           Vec2 position, Vec2 size, std::vector<engine::Key> keys) {
  const ButtonStyle style = StyleOf(kind, colours);
  engine::Node& node = parent.AddChild(name);
  Place(node, anchor, position, size);
  Surface(node, style.face, style.radius, colours, style.edge);
  auto& button = node.AddComponent<engine::Button>();
  auto& press = node.AddComponent<PressLook>();
  press.drop = kPressDrop;
  press.darken = kPressDarken;
  // Without keys no KeyShortcut is added. The list is moved from here, so `keys` must not be read
  // afterwards.
  if (!keys.empty()) node.AddComponent<engine::KeyShortcut>().keys = std::move(keys);
  return button;
}

engine::Button& CaptionButton(engine::Node& parent, const char* name, ButtonKind kind, const Palette& colours,
                              std::string_view key, float captionSize, Vec2 anchor, Vec2 position, Vec2 size,
                              std::vector<engine::Key> keys) {
  engine::Button& button = MakeButton(parent, name, kind, colours, anchor, position, size, std::move(keys));
  // The caption's colour comes from the same kind as the face. Its box stays inside the button, 16
  // narrower and 8 lower: a 400 × 120 button leaves 384 × 112. The offset of -3 lifts it, as y
  // grows downwards.
  Words(button.GetNode(), "Caption", key, captionSize, StyleOf(kind, colours).caption, {0.5f, 0.5f}, {0, -3},
        {size.x - 2 * kGrid, size.y - kGrid});
  return button;
}

engine::Button& IconCaptionButton(engine::Node& parent, const char* name, ButtonKind kind, const Palette& colours,
                                  const char* icon, std::string_view key, float captionSize, Vec2 anchor, Vec2 position,
                                  Vec2 size, std::vector<engine::Key> keys) {
  engine::Button& button = MakeButton(parent, name, kind, colours, anchor, position, size, std::move(keys));
  engine::Node& node = button.GetNode();
  const Color caption = StyleOf(kind, colours).caption;
  // Icon and gap follow the caption's size: at 72 the icon is 75.6 and the gap 28.8, which leaves
  // 495.6 for the caption on a button 600 wide. Both children start at the centre, and PairUp then
  // keeps them side by side.
  const float iconSize = captionSize * 1.05f;
  const float gap = captionSize * 0.4f;
  engine::Image& picture = Picture(node, "Icon", icon, {0.5f, 0.5f}, {0, 0}, {iconSize, iconSize}, caption);
  engine::Label& label =
      Words(node, "Caption", key, captionSize, caption, {0.5f, 0.5f}, {0, -4}, {size.x - iconSize - gap, size.y});
  PairUp(node, picture, label, gap);
  return button;
}

engine::Button& IconButton(engine::Node& parent, const char* name, const Palette& colours, const char* icon,
                           Vec2 anchor, Vec2 position, std::vector<engine::Key> keys) {
  engine::Button& button =
      MakeButton(parent, name, ButtonKind::Secondary, colours, anchor, position, {kMinHit, kMinHit}, std::move(keys));
  // Half the side, 60 of 120, turns the square into a circle. The Image is there without a check
  // because MakeButton has put one on the node through Surface.
  button.GetNode().GetComponent<engine::Image>()->cornerRadius = kMinHit / 2;
  Picture(button.GetNode(), "Icon", icon, {0.5f, 0.5f}, {0, 0}, {56, 56}, colours.text);
  return button;
}

// Changes colours only: the style's radius is not applied, so a round icon button stays round, and
// the edge keeps its height. Only direct children are visited, not deeper ones.
void Paint(engine::Button& button, const ButtonStyle& style) {
  engine::Node& node = button.GetNode();
  if (auto* face = node.GetComponent<engine::Image>()) {
    face->color = style.face;
    face->edgeColor = style.edge;
  }
  for (const auto& child : node.Children()) {
    if (auto* label = child->GetComponent<engine::Label>()) label->color = style.caption;
    // Pictures are matched by the name "Icon", which the builders above give theirs. A picture
    // under another name, such as a coin in colour, keeps its own tint.
    if (auto* icon = child->GetComponent<engine::Image>(); icon && child->Name() == "Icon") icon->color = style.caption;
  }
}

// Each call adds another ScreenButton, so call it once per button.
void Wire(engine::Button& button, UIManager& screens, ScreenButton::Operation operation) {
  auto& wiring = button.GetNode().AddComponent<ScreenButton>();
  wiring.screens = &screens;
  wiring.operation = operation;
}

// The state's name must be the same in the Animator and in PlayOnEnable, or the pop is not found
// when the node is switched on.
void PopsIn(engine::Node& node, float from, float time) {
  node.AddComponent<engine::Animator>().AddState("Open", {engine::Tween::Pop(from, time)});
  node.AddComponent<PlayOnEnable>().state = "Open";
}

Overlay MakeOverlay(engine::Node& root, const char* name, const Palette& colours, Vec2 cardSize, float cardCentre,
                    UIManager* screens, ScreenButton::Operation closeOnBackdrop, float dim) {
  Overlay overlay;
  engine::Node& layer = Stretched(root, name);
  layer.AddComponent<engine::UiGroup>();
  layer.AddComponent<engine::Animator>().AddState("Open", {engine::Tween::Fade(0, 1, 0.18f)});
  layer.AddComponent<PlayOnEnable>().state = "Open";
  engine::Node& backdrop = Stretched(layer, "Backdrop");
  auto& panel = backdrop.AddComponent<engine::Panel>();
  panel.color = WithAlpha(colours.backdrop, dim);
  panel.coversScreen = true;
  // Needs both the screens and an operation. With either missing the backdrop gets no Button, and
  // a tap on it closes nothing.
  if (screens && closeOnBackdrop) Wire(backdrop.AddComponent<engine::Button>(), *screens, closeOnBackdrop);
  overlay.layer = &layer;
  overlay.backdrop = &backdrop;
  // Both sides must be positive; otherwise `overlay.card` stays null, and callers that pass no
  // size must not use it.
  if (cardSize.x > 0 && cardSize.y > 0) {
    engine::Node& card = layer.AddChild("Card");
    // Anchored to the top edge's middle, with the pivot at the card's own centre: a card 800 high
    // at 900 reaches from 500 to 1300.
    Place(card, {0.5f, 0}, {0, cardCentre}, cardSize);
    Surface(card, colours.secondary, kRadius, colours);
    PopsIn(card);
    overlay.card = &card;
  }
  // Switched off last, once everything is in place. Switching the layer on later starts its fade
  // and the card's pop together.
  layer.SetActive(false);
  return overlay;
}

}  // namespace Marrowen::Kit
