#pragma once
// The screens' kit: every screen and panel is built from these pieces, so they share one look (the type
// sizes, the spacing, the colours and one button style) and one way of placing things. Positions and sizes
// are in the canvas's reference pixels (1080 × 1920, y grows downwards).
//
// Buttons come in two kinds: Primary (the one action of a screen or card: orange with a darker lower edge)
// and Secondary (everything else: white with a grey edge). A pressed button moves down 4 px onto its edge and
// darkens by 8 % (PressLook); a control that cannot work here is drawn Unavailable (greyed) and says why when
// pressed, through a toast.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Color.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/screens/ScreenButton.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen::Kit {

using engine::Color;
using engine::Vec2;

// Type sizes: big numbers (the score in play), titles, the big buttons' captions, captions, labels, small print.
inline constexpr float kBigNumber = 160;
inline constexpr float kTitle = 120;
inline constexpr float kPanelTitle = 96;
inline constexpr float kBigCaption = 72;
inline constexpr float kCaption = 56;
inline constexpr float kLabel = 48;
inline constexpr float kSmall = 36;

// Spacing and shapes.
inline constexpr float kGrid = 8;
inline constexpr float kMargin = 48;
inline constexpr float kRadius = 32;          // panels and buttons
inline constexpr float kBigRadius = 48;       // the big play button
inline constexpr float kEdge = 6;             // a button's darker lower edge
inline constexpr float kPressDrop = 4;        // a pressed button moves down by this much…
inline constexpr float kPressDarken = 0.08f;  // …and darkens by this share
inline constexpr float kMinHit = 120;         // the least a tap target measures
inline constexpr float kBannerKeep = 150;     // the bottom strip the banner keeps: nothing to tap there

// The colours of the screens.
struct Palette {
  Color text, onColour, muted, primary, primaryEdge, secondary, secondaryEdge, gold, goldEdge, green, late, off,
      offEdge, soft, boardEdge, cell, shadow, backdrop;
  Color sides[4];  // Top, Bottom, Left, Right
};

Color WithAlpha(Color c, float alpha);
// The colour darkened by a share (0: unchanged, 1: black), alpha kept.
Color Darken(Color c, float share);

// --- placing

// Gives the node a RectTransform anchored at one point of its parent.
engine::RectTransform& Place(engine::Node& node, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
// A child that fills its parent.
engine::Node& Stretched(engine::Node& parent, const char* name);

// --- labels and pictures

// A label of fixed text (numbers, names).
engine::Label& Text(engine::Node& parent, const char* name, const std::string& text, float size, Color colour,
                    Vec2 anchor, Vec2 position, Vec2 box, engine::TextAlign align = engine::TextAlign::Center);
// A label of the texts table's entry `key`, in the game's language (it follows every change).
engine::Label& Words(engine::Node& parent, const char* name, std::string_view key, float size, Color colour,
                     Vec2 anchor, Vec2 position, Vec2 box, engine::TextAlign align = engine::TextAlign::Center);
// Makes an existing label show the table's entry `key` in the game's language.
void Localise(engine::Label& label, std::string_view key);
// A picture (a sprite of ScreenArt, or none for a plain shape), tinted; it takes no taps.
engine::Image& Picture(engine::Node& parent, const char* name, const char* sprite, Vec2 anchor, Vec2 position,
                       Vec2 size, Color colour = Color::White());
// Keeps an icon and a caption on `owner` centred together, the icon `gap` to the caption's left, whatever the
// caption's length in the game's language.
void PairUp(engine::Node& owner, engine::Image& icon, engine::Label& caption, float gap);
// A rounded surface with a soft shadow on the node; `edge` gives it a darker lower side.
engine::Image& Surface(engine::Node& node, Color face, float radius, const Palette& colours,
                       Color edge = Color::Clear());

// --- buttons

enum class ButtonKind { Primary, Secondary };

struct ButtonStyle {
  Color face, edge, caption;
  float radius = kRadius;
};
ButtonStyle StyleOf(ButtonKind kind, const Palette& colours);
// The look of a control that cannot work on this platform.
ButtonStyle UnavailableStyle(const Palette& colours);

// A button: the face with its lower edge and shadow, the press look, and keys that press it. Captions and
// icons go on as children.
engine::Button& MakeButton(engine::Node& parent, const char* name, ButtonKind kind, const Palette& colours, Vec2 anchor,
                           Vec2 position, Vec2 size, std::vector<engine::Key> keys = {});
// A button with a caption from the texts table.
engine::Button& CaptionButton(engine::Node& parent, const char* name, ButtonKind kind, const Palette& colours,
                              std::string_view key, float captionSize, Vec2 anchor, Vec2 position, Vec2 size,
                              std::vector<engine::Key> keys = {});
// A button with an icon and a caption side by side, centred together whatever the caption's length.
engine::Button& IconCaptionButton(engine::Node& parent, const char* name, ButtonKind kind, const Palette& colours,
                                  const char* icon, std::string_view key, float captionSize, Vec2 anchor, Vec2 position,
                                  Vec2 size, std::vector<engine::Key> keys = {});
// A round icon button (close, share): 120 × 120.
engine::Button& IconButton(engine::Node& parent, const char* name, const Palette& colours, const char* icon,
                           Vec2 anchor, Vec2 position, std::vector<engine::Key> keys = {});
// Repaints a button (its face, edge, captions and icons) in a style.
void Paint(engine::Button& button, const ButtonStyle& style);

// A press on the button calls the screens' operation (after the click).
void Wire(engine::Button& button, UIManager& screens, ScreenButton::Operation operation);

// --- motion and layers

// An animator that pops its node in each time it is switched on.
void PopsIn(engine::Node& node, float from = 0.86f, float time = 0.22f);

struct Overlay {
  engine::Node* layer = nullptr;     // switched on and off as a whole
  engine::Node* backdrop = nullptr;  // the dim over the whole screen; it takes every tap
  engine::Node* card = nullptr;      // the white card in the middle (null when built without one)
};
// A layer over everything: a dimmed backdrop over the whole screen that takes every tap (a tap on it calls
// `closeOnBackdrop` when given), and, when `cardSize` is not zero, a white card centred at `cardCentre`
// (y from the top) that pops in. The layer fades in and starts closed.
Overlay MakeOverlay(engine::Node& root, const char* name, const Palette& colours, Vec2 cardSize, float cardCentre,
                    UIManager* screens = nullptr, ScreenButton::Operation closeOnBackdrop = nullptr, float dim = 0.55f);

}  // namespace Marrowen::Kit
