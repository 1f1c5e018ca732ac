#include "game/scene/ScreensScene.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime/Engine.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/KeyShortcut.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiGroup.hpp"
#include "game/guide/HowToPlayLoop.hpp"
#include "game/look/BoardTextures.hpp"
#include "game/scene/SharePanelScene.hpp"
#include "game/screens/AppInfo.hpp"
#include "game/screens/EndReasonText.hpp"
#include "game/screens/IconCaption.hpp"
#include "game/screens/InAppPurchaser.hpp"
#include "game/screens/LanguageButton.hpp"
#include "game/screens/PlayOnEnable.hpp"
#include "game/screens/RewardButtonLook.hpp"
#include "game/screens/RewardCloseButton.hpp"
#include "game/screens/RewardUIController.hpp"
#include "game/screens/ScreenArt.hpp"
#include "game/screens/ScreenButton.hpp"
#include "game/screens/ShareToasts.hpp"
#include "game/screens/SharingOnly.hpp"
#include "game/screens/StackLayout.hpp"
#include "game/screens/StoreUIController.hpp"
#include "game/screens/Toast.hpp"
#include "game/texts/LocalizedText.hpp"

namespace Marrowen {

namespace {

using engine::Color;
using engine::Key;
using engine::Vec2;

// Type sizes, in reference pixels: big numbers, titles, the big buttons' captions, captions, labels, small print.
constexpr float kBigNumber = 160;
constexpr float kTitle = 120;
constexpr float kBigCaption = 72;
constexpr float kCaption = 56;
constexpr float kLabel = 48;
constexpr float kSmall = 36;

// The board's own pictures, drawn by the UI too (the how-to-play card's board).
constexpr const char* kMarkSlotSprite = kSlotOutlineTexture;
constexpr const char* kMarkRingSprite = kMarkRingTexture;

constexpr float kMargin = 48;
constexpr float kPanelRadius = 32;
constexpr float kEdge = 6;

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color Darker(Color c, float by) { return {c.r * (1 - by), c.g * (1 - by), c.b * (1 - by), c.a}; }

// The colours of the screens, from the authored look.
struct Palette {
  explicit Palette(const GameConfig::Look& look)
      : text(look.text),
        onColour(look.textOnColour),
        muted(WithAlpha(look.text, 0.62f)),
        primary(look.primaryButton),
        primaryEdge(look.primaryButtonEdge),
        secondary(look.secondaryButton),
        secondaryEdge(look.secondaryButtonEdge),
        gold(look.coinFace),
        goldEdge(look.coinRim),
        green(look.timeBarPlenty),
        greenEdge(Darker(look.timeBarPlenty, 0.22f)),
        off(look.cell),
        offEdge(Darker(look.cell, 0.14f)),
        late(look.timeBarLate),
        soft(look.backgroundTop),
        shadow(WithAlpha(look.text, 0.16f)),
        backdrop(WithAlpha(look.text, 0.55f)),
        sides{look.top, look.bottom, look.left, look.right} {}
  Color text, onColour, muted, primary, primaryEdge, secondary, secondaryEdge, gold, goldEdge, green, greenEdge, off,
      offEdge, late, soft, shadow, backdrop;
  Color sides[4];
};

// --- building blocks

engine::RectTransform& Place(engine::Node& node, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  auto& rect = node.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  rect.pivot = pivot;
  return rect;
}

engine::Node& Stretched(engine::Node& parent, const char* name) {
  engine::Node& node = parent.AddChild(name);
  node.AddComponent<engine::RectTransform>().Stretch();
  return node;
}

engine::Label& Text(engine::Node& parent, const char* name, const std::string& text, float size, Color colour,
                    Vec2 anchor, Vec2 position, Vec2 box, engine::TextAlign align = engine::TextAlign::Center) {
  engine::Node& node = parent.AddChild(name);
  Place(node, anchor, position, box);
  auto& label = node.AddComponent<engine::Label>();
  label.text = text;
  label.fontSize = size;
  label.color = colour;
  label.align = align;
  return label;
}

// A label in the game's language.
engine::Label& Words(engine::Node& parent, const char* name, LocalText text, float size, Color colour, Vec2 anchor,
                     Vec2 position, Vec2 box, engine::TextAlign align = engine::TextAlign::Center) {
  engine::Label& label = Text(parent, name, text.Now(), size, colour, anchor, position, box, align);
  label.GetNode().AddComponent<LocalizedText>().text = std::move(text);
  return label;
}

engine::Image& Picture(engine::Node& parent, const char* name, const char* sprite, Vec2 anchor, Vec2 position,
                       Vec2 size, Color colour = Color::White()) {
  engine::Node& node = parent.AddChild(name);
  Place(node, anchor, position, size);
  auto& image = node.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.color = colour;
  image.raycastTarget = false;
  return image;
}

// A rounded surface with a soft shadow; `edge` gives it a darker lower side.
engine::Image& Surface(engine::Node& node, Color face, float radius, const Palette& colours,
                       Color edge = Color::Clear()) {
  auto& image = node.AddComponent<engine::Image>();
  image.color = face;
  image.cornerRadius = radius;
  image.shadowColor = colours.shadow;
  image.shadowSoftness = 22;
  image.shadowOffset = {0, 10};
  if (edge.a > 0) {
    image.edgeColor = edge;
    image.edgeHeight = kEdge;
  }
  return image;
}

struct ButtonStyle {
  Color face, edge, caption;
  float radius = kPanelRadius;
};

ButtonStyle Primary(const Palette& c) { return {c.primary, c.primaryEdge, c.onColour, 48}; }
ButtonStyle Secondary(const Palette& c) { return {c.secondary, c.secondaryEdge, c.text}; }
ButtonStyle Green(const Palette& c) { return {c.green, c.greenEdge, c.onColour}; }
ButtonStyle Grey(const Palette& c) { return {c.off, c.offEdge, c.muted}; }

// A button: the face with its lower edge and shadow; captions and icons go on as children.
engine::Button& MakeButton(engine::Node& parent, const char* name, const ButtonStyle& style, const Palette& colours,
                           Vec2 anchor, Vec2 position, Vec2 size, std::vector<Key> keys = {}) {
  engine::Node& node = parent.AddChild(name);
  Place(node, anchor, position, size);
  Surface(node, style.face, style.radius, colours, style.edge);
  auto& button = node.AddComponent<engine::Button>();
  if (!keys.empty()) node.AddComponent<engine::KeyShortcut>().keys = std::move(keys);
  return button;
}

// A press on the button calls the screens' operation (after the click).
void Wire(engine::Button& button, UIManager& screens, ScreenButton::Operation operation) {
  auto& wiring = button.GetNode().AddComponent<ScreenButton>();
  wiring.screens = &screens;
  wiring.operation = operation;
}

// The icon and the caption on `owner` stay centred together, whatever the caption's length.
void PairUp(engine::Node& owner, engine::Image& icon, engine::Label& caption, float gap) {
  auto& pair = owner.AddComponent<IconCaption>();
  pair.icon = icon.GetComponent<engine::RectTransform>();
  pair.caption = &caption;
  pair.gap = gap;
}

// A big button with an icon and a caption side by side, centred together.
engine::Button& BigButton(engine::Node& parent, const char* name, const ButtonStyle& style, const Palette& colours,
                          const char* icon, LocalText caption, float captionWidth, Vec2 position, Vec2 size,
                          std::vector<Key> keys) {
  engine::Button& button = MakeButton(parent, name, style, colours, {0.5f, 0}, position, size, std::move(keys));
  engine::Node& node = button.GetNode();
  constexpr float kIcon = 76, kGap = 28;
  const float width = kIcon + kGap + captionWidth;
  engine::Image& picture =
      Picture(node, "Icon", icon, {0.5f, 0.5f}, {-width * 0.5f + kIcon * 0.5f, 0}, {kIcon, kIcon}, style.caption);
  engine::Label& label = Words(node, "Caption", std::move(caption), kBigCaption, style.caption, {0.5f, 0.5f},
                               {width * 0.5f - captionWidth * 0.5f, -4}, {captionWidth, size.y});
  PairUp(node, picture, label, kGap);
  return button;
}

// A square button of the menu row (which places it): an icon over a short caption.
engine::Button& MenuButton(engine::Node& parent, const char* name, const Palette& colours, const char* icon,
                           Color iconColour, LocalText caption) {
  engine::Button& button = MakeButton(parent, name, Secondary(colours), colours, {0.5f, 0.5f}, {0, 0}, {188, 168});
  engine::Node& node = button.GetNode();
  Picture(node, "Icon", icon, {0.5f, 0.5f}, {0, -22}, {78, 78}, iconColour);
  Words(node, "Caption", std::move(caption), kSmall, colours.text, {0.5f, 0.5f}, {0, 52}, {180, 48});
  return button;
}

// A round icon button (close, share): 120 × 120, the least a finger needs.
engine::Button& IconButton(engine::Node& parent, const char* name, const Palette& colours, const char* icon,
                           Vec2 anchor, Vec2 position, std::vector<Key> keys = {}) {
  ButtonStyle style = Secondary(colours);
  style.radius = 60;
  engine::Button& button = MakeButton(parent, name, style, colours, anchor, position, {120, 120}, std::move(keys));
  Picture(button.GetNode(), "Icon", icon, {0.5f, 0.5f}, {0, 0}, {56, 56}, colours.text);
  return button;
}

// An animator that pops its node in each time it is switched on.
void PopsIn(engine::Node& node, float from = 0.86f, float time = 0.22f) {
  node.AddComponent<engine::Animator>().AddState("Open", {engine::Tween::Pop(from, time)});
  node.AddComponent<PlayOnEnable>().state = "Open";
}

// An overlay: a dimmed backdrop over everything that takes every tap (a tap on it closes the overlay when
// `closeOnBackdrop` is given), and a white card in the middle that pops in. Answers the card.
engine::Node& Overlay(engine::Node& root, const char* name, const Palette& colours, Vec2 cardSize, float cardCentre,
                      UIManager* screens, ScreenButton::Operation closeOnBackdrop, engine::Node** overlay) {
  engine::Node& node = Stretched(root, name);
  node.AddComponent<engine::UiGroup>();
  node.AddComponent<engine::Animator>().AddState("Open", {engine::Tween::Fade(0, 1, 0.18f)});
  node.AddComponent<PlayOnEnable>().state = "Open";
  engine::Node& backdrop = Stretched(node, "Backdrop");
  auto& dim = backdrop.AddComponent<engine::Panel>();
  dim.color = colours.backdrop;
  dim.coversScreen = true;
  if (screens && closeOnBackdrop) {
    auto& button = backdrop.AddComponent<engine::Button>();
    Wire(button, *screens, closeOnBackdrop);
  }
  engine::Node& card = node.AddChild("Card");
  Place(card, {0.5f, 0}, {0, cardCentre}, cardSize);
  Surface(card, colours.secondary, kPanelRadius, colours);
  PopsIn(card);
  node.SetActive(false);
  *overlay = &node;
  return card;
}

// --- the main canvas

void BuildHeader(engine::Node& canvas, UIManager& ui, const Palette& colours) {
  engine::Node& header = canvas.AddChild("Header");
  Place(header, {0.5f, 0}, {0, 0}, {1080, 200}, {0.5f, 0});
  ui.header = &header;
  const auto pill = [&](const char* name, Vec2 anchor, float x, Vec2 pivot) -> engine::Node& {
    engine::Node& node = header.AddChild(name);
    Place(node, anchor, {x, kMargin}, {296, 104}, pivot);
    Surface(node, WithAlpha(colours.secondary, 0.92f), 52, colours).raycastTarget = false;
    return node;
  };
  engine::Node& best = pill("Best", {0, 0}, kMargin, {0, 0});
  Picture(best, "Trophy", ScreenArt::kTrophy, {0, 0.5f}, {62, 0}, {64, 64}, colours.goldEdge);
  ui.bestScore =
      &Text(best, "BestScore", "0", kCaption, colours.text, {0, 0.5f}, {196, -3}, {168, 90}, engine::TextAlign::Left);
  engine::Node& coins = pill("Coins", {1, 0}, -kMargin, {1, 0});
  Picture(coins, "Coin", ScreenArt::kCoin, {0, 0.5f}, {62, 0}, {72, 72});
  ui.coinText =
      &Text(coins, "CoinText", "0", kCaption, colours.text, {0, 0.5f}, {196, -3}, {168, 90}, engine::TextAlign::Left);
}

void BuildScore(engine::Node& canvas, UIManager& ui, const Palette& colours) {
  engine::Label& score = Text(canvas, "Score", "0", kBigNumber, colours.text, {0.5f, 0}, {0, 100}, {420, 200});
  score.outlineColor = WithAlpha(colours.secondary, 0.8f);
  score.outlineWidth = 4;
  // A new point: the number swells and settles.
  score.GetNode().AddComponent<engine::Animator>().AddState(UIManager::kNewScoreState,
                                                            {engine::Tween::Pulse(1.22f, 0.24f)});
  ui.score = &score;

  engine::Node& badge = canvas.AddChild("NewBestScore");
  Place(badge, {0.5f, 0}, {0, 282}, {400, 76});
  Surface(badge, colours.gold, 38, colours, colours.goldEdge).raycastTarget = false;
  Picture(badge, "StarLeft", ScreenArt::kStar, {0, 0.5f}, {48, -2}, {44, 44}, colours.onColour);
  Picture(badge, "StarRight", ScreenArt::kStar, {1, 0.5f}, {-48, -2}, {44, 44}, colours.onColour);
  Words(badge, "Text", {"新纪录!", "New best!"}, kLabel, colours.text, {0.5f, 0.5f}, {0, -4}, {290, 72});
  PopsIn(badge, 0.5f, 0.25f);
  ui.newBestScore = &badge;
}

void BuildTitle(engine::Node& canvas, UIManager& ui, const Palette& colours) {
  engine::Node& title = canvas.AddChild("Title");
  Place(title, {0.5f, 0}, {0, 452}, {1000, 320});
  engine::Label& logo = Text(title, "Logo", "Orbul", kTitle * 1.25f, colours.text, {0.5f, 0.5f}, {0, -50}, {900, 200});
  logo.outlineColor = WithAlpha(colours.secondary, 0.9f);
  logo.outlineWidth = 5;
  // Four little tiles in the side colours under the name.
  for (int i = 0; i < 4; ++i) {
    engine::Node& tile = title.AddChild("Tile" + std::to_string(i));
    Place(tile, {0.5f, 0.5f}, {(static_cast<float>(i) - 1.5f) * 64.0f, 76}, {44, 44});
    Surface(tile, colours.sides[i], 12, colours, Darker(colours.sides[i], 0.2f)).raycastTarget = false;
  }
  Words(title, "Tagline", {"滑入方块，填满中间", "Slide the tiles in, fill the middle"}, kSmall, colours.muted,
        {0.5f, 0.5f}, {0, 140}, {900, 60});
  ui.title = &title;
}

void BuildDailyReward(engine::Node& canvas, UIManager& ui, const Palette& colours) {
  engine::Button& button =
      MakeButton(canvas, "DailyRewardButton", Secondary(colours), colours, {0.5f, 0}, {0, 1236}, {720, 120});
  engine::Node& node = button.GetNode();
  node.GetComponent<engine::Image>()->cornerRadius = 60;
  engine::Image& gift = Picture(node, "Gift", ScreenArt::kGift, {0.5f, 0.5f}, {-290, -4}, {84, 84});
  engine::Label& text = Text(node, "Text", "", 44, colours.text, {0.5f, 0.5f}, {40, -3}, {560, 90});
  PairUp(node, gift, text, 20);
  ui.dailyRewardBtnText = &text;
  // "activate": a reward waits, the button breathes; "deactivate": it rests while the countdown runs.
  auto& animator = node.AddComponent<engine::Animator>();
  animator.AddState("Active", {engine::Tween::Pulse(1.06f, 1.1f)}, UIManager::kActivateTrigger).loop = true;
  animator.AddState("Idle", {{engine::Tween::Property::Scale, {1, 1}, {1, 1}, 0, 0.5f}}, UIManager::kDeactivateTrigger)
      .loop = true;
  auto& look = node.AddComponent<RewardButtonLook>();
  look.activeFace = colours.gold;
  look.activeEdge = colours.goldEdge;
  look.activeText = colours.text;
  look.idleFace = WithAlpha(colours.secondary, 0.94f);
  look.idleEdge = colours.secondaryEdge;
  look.idleText = colours.muted;
  Wire(button, ui, &UIManager::GrabDailyReward);
  ui.dailyRewardBtn = &node;
}

void BuildContinuePanel(engine::Node& canvas, UIManager& ui, const Palette& colours) {
  engine::Node& card = canvas.AddChild("Continue");
  Place(card, {0.5f, 0}, {0, 620}, {880, 530});
  Surface(card, WithAlpha(colours.secondary, 0.97f), kPanelRadius, colours).raycastTarget = true;
  PopsIn(card);
  Words(card, "Heading", {"游戏结束", "Game over"}, 96, colours.text, {0.5f, 0}, {0, 100}, {800, 130});
  // Why the game ended, in the red of a failure.
  auto& reason = Text(card, "Reason", "", kLabel, colours.late, {0.5f, 0}, {0, 190}, {800, 64}).GetNode();
  auto& reasonText = reason.AddComponent<EndReasonText>();
  reasonText.timeRanOut = {"时间到了", "Time's up"};
  reasonText.pushDidNotFit = {"这一推放不下", "That push didn't fit"};
  Words(card, "Hint", {"从这一关继续，分数保留", "Pick up at this level and keep your score"}, kSmall, colours.muted,
        {0.5f, 0}, {0, 254}, {800, 56});
  engine::Button& resume =
      MakeButton(card, "ContinueButton", Green(colours), colours, {0.5f, 0}, {-70, 390}, {520, 140});
  engine::Image& resumeIcon =
      Picture(resume.GetNode(), "Icon", ScreenArt::kPlay, {0.5f, 0.5f}, {-150, 0}, {56, 56}, colours.onColour);
  engine::Label& resumeCaption = Words(resume.GetNode(), "Caption", {"继续", "Continue"}, kCaption, colours.onColour,
                                       {0.5f, 0.5f}, {40, -3}, {320, 120});
  PairUp(resume.GetNode(), resumeIcon, resumeCaption, 22);
  Wire(resume, ui, &UIManager::ShowStartJIXUUI);
  engine::Button& share = IconButton(card, "ShareButton", colours, ScreenArt::kShare, {0.5f, 0}, {270, 390});
  Wire(share, ui, &UIManager::ShowShareUI);
  card.AddComponent<SharingOnly>().control = &share.GetNode();
  card.SetActive(false);
  ui.JIXU = &card;
}

void BuildMenu(engine::Node& canvas, UIManager& ui, const Palette& colours) {
  engine::Node& menu = canvas.AddChild("MenuButtons");
  Place(menu, {0.5f, 0}, {0, 1440}, {984, 168});
  auto& row = menu.AddComponent<StackLayout>();
  row.direction = StackLayout::Direction::Horizontal;
  row.spacing = 36;
  row.centred = true;
  ui.menuButtons = &menu;
  Wire(MenuButton(menu, "SettingsButton", colours, ScreenArt::kGear, colours.text, {"设置", "Settings"}), ui,
       &UIManager::ShowSettingsUI);
  Wire(MenuButton(menu, "CharactersButton", colours, ScreenArt::kCharacter, colours.sides[3], {"角色", "Skins"}), ui,
       &UIManager::ShowCharacterSelectionScene);
  Wire(MenuButton(menu, "StoreButton", colours, ScreenArt::kBag, colours.sides[1], {"商店", "Store"}), ui,
       &UIManager::ShowStoreUI);
  // The layouts keep these hidden: the share button (the game-over card has the share control), and the
  // features this game does not have.
  engine::Button& share = MenuButton(menu, "ShareButton", colours, ScreenArt::kShare, colours.text, {"分享", "Share"});
  Wire(share, ui, &UIManager::ShowShareUI);
  share.GetNode().SetActive(false);
  ui.shareBtn = &share.GetNode();
  engine::Button& leaderboard =
      MenuButton(menu, "LeaderboardButton", colours, ScreenArt::kTrophy, colours.text, {"排行榜", "Leaders"});
  Wire(leaderboard, ui, &UIManager::ShowLeaderboardUI);
  leaderboard.GetNode().SetActive(false);
  ui.leaderboardBtn = &leaderboard.GetNode();
  engine::Button& achievements =
      MenuButton(menu, "AchievementButton", colours, ScreenArt::kStar, colours.text, {"成就", "Awards"});
  Wire(achievements, ui, &UIManager::ShowAchievementsUI);
  achievements.GetNode().SetActive(false);
  ui.achievementBtn = &achievements.GetNode();
}

void BuildPlayButtons(engine::Node& canvas, UIManager& ui, const Palette& colours) {
  engine::Button& play = BigButton(canvas, "PlayButton", Primary(colours), colours, ScreenArt::kPlay, {"开始", "Play"},
                                   170, {0, 1634}, {640, 200}, {Key::Enter, Key::Space});
  Wire(play, ui, &UIManager::StartGame);
  ui.playBtn = &play.GetNode();
  engine::Button& restart = BigButton(canvas, "RestartButton", Primary(colours), colours, ScreenArt::kRestart,
                                      {"再来一局", "Restart"}, 300, {0, 1634}, {640, 200}, {Key::Enter, Key::Space});
  Wire(restart, ui, &UIManager::RestartGame);
  restart.GetNode().SetActive(false);
  ui.restartBtn = &restart.GetNode();
}

// The buttons of features this game does not have: their operations do nothing and the layouts keep them off.
void BuildAbsentFeatures(engine::Node& canvas, UIManager& ui, const Palette& colours) {
  engine::Node& absent = Stretched(canvas, "AbsentFeatures");
  const auto hidden = [&](const char* name, LocalText caption, ScreenButton::Operation operation) {
    engine::Button& button = MakeButton(absent, name, Secondary(colours), colours, {0.5f, 0}, {0, 1236}, {560, 120});
    Words(button.GetNode(), "Caption", std::move(caption), kLabel, colours.text, {0.5f, 0.5f}, {0, -3}, {520, 110});
    Wire(button, ui, operation);
    button.GetNode().SetActive(false);
    return engine::Handle<engine::Node>(&button.GetNode());
  };
  ui.watchRewardedAdBtn =
      hidden("WatchRewardedAdButton", {"看广告领金币", "Watch for coins"}, &UIManager::WatchRewardedAd);
  ui.iapPurchaseBtn = hidden("IapPurchaseButton", {"购买", "Buy"}, &UIManager::ShowStoreUI);
  ui.removeAdsBtn = hidden("RemoveAdsButton", {"去除广告", "Remove ads"}, &UIManager::PurchaseRemoveAds);
  ui.restorePurchaseBtn = hidden("RestorePurchaseButton", {"恢复购买", "Restore"}, &UIManager::RestorePurchase);
}

// --- the overlays

// One row of the settings card: an icon and a name on the left; its control goes on the right.
engine::Node& SettingsRow(engine::Node& card, const char* name, const Palette& colours, const char* icon,
                          LocalText label, float y) {
  engine::Node& row = card.AddChild(name);
  Place(row, {0.5f, 0}, {0, y}, {760, 130});
  Picture(row, "Icon", icon, {0, 0.5f}, {36, 0}, {60, 60}, colours.text);
  Words(row, "Name", std::move(label), kLabel, colours.text, {0, 0.5f}, {240, -3}, {320, 100}, engine::TextAlign::Left);
  return row;
}

// An on/off pair at one place: the on button (green) and the off button (grey); both toggle.
void Toggle(engine::Node& row, UIManager& ui, const Palette& colours, const char* onIcon, const char* offIcon,
            ScreenButton::Operation toggle, engine::Handle<engine::Node>& onButton,
            engine::Handle<engine::Node>& offButton) {
  const auto make = [&](const char* name, const ButtonStyle& style, const char* icon, LocalText caption) {
    engine::Button& button = MakeButton(row, name, style, colours, {1, 0.5f}, {-130, 0}, {260, 120});
    engine::Image& picture = Picture(button.GetNode(), "Icon", icon, {0.5f, 0.5f}, {-58, 0}, {54, 54}, style.caption);
    engine::Label& label = Words(button.GetNode(), "Caption", std::move(caption), kLabel, style.caption, {0.5f, 0.5f},
                                 {46, -3}, {140, 100});
    PairUp(button.GetNode(), picture, label, 18);
    Wire(button, ui, toggle);
    return engine::Handle<engine::Node>(&button.GetNode());
  };
  onButton = make("OnButton", Green(colours), onIcon, {"开", "On"});
  offButton = make("OffButton", Grey(colours), offIcon, {"关", "Off"});
}

void BuildSettings(engine::Node& root, UIManager& ui, const Palette& colours, engine::Engine& engine) {
  const bool rates =
      engine.Platform() == engine::PlatformKind::Android || engine.Platform() == engine::PlatformKind::IPhone;
  const float height = rates ? 1230 : 1090;
  engine::Node* overlay = nullptr;
  engine::Node& card =
      Overlay(root, "SettingsUI", colours, {880, height}, 900, &ui, &UIManager::HideSettingsUI, &overlay);
  ui.settingsUI = overlay;
  Words(card, "Title", {"设置", "Settings"}, kTitle * 0.8f, colours.text, {0.5f, 0}, {0, 110}, {600, 140});
  Wire(IconButton(card, "CloseButton", colours, ScreenArt::kClose, {1, 0}, {-84, 84}, {Key::Escape}), ui,
       &UIManager::HideSettingsUI);

  Toggle(SettingsRow(card, "Sound", colours, ScreenArt::kSoundOn, {"音效", "Sound"}, 270), ui, colours,
         ScreenArt::kSoundOn, ScreenArt::kSoundOff, &UIManager::ToggleSound, ui.soundOnBtn, ui.soundOffBtn);
  Toggle(SettingsRow(card, "Music", colours, ScreenArt::kMusicOn, {"音乐", "Music"}, 420), ui, colours,
         ScreenArt::kMusicOn, ScreenArt::kMusicOff, &UIManager::ToggleMusic, ui.musicOnBtn, ui.musicOffBtn);

  // Less motion: no camera shake, fewer particles, fades instead of slides.
  Toggle(SettingsRow(card, "Motion", colours, ScreenArt::kArrowRight, {"减少动效", "Less motion"}, 570), ui, colours,
         ScreenArt::kArrowRight, ScreenArt::kArrowRight, &UIManager::ToggleMotion, ui.motionReducedBtn,
         ui.motionFullBtn);

  engine::Node& language = SettingsRow(card, "Language", colours, ScreenArt::kGlobe, {"语言", "Language"}, 720);
  const auto choice = [&](const char* name, Language which, const char* caption, float x) {
    engine::Button& button = MakeButton(language, name, Secondary(colours), colours, {1, 0.5f}, {x, 0}, {190, 120});
    Text(button.GetNode(), "Caption", caption, kLabel, colours.text, {0.5f, 0.5f}, {0, -3}, {180, 100});
    auto& pick = button.GetNode().AddComponent<LanguageButton>();
    pick.language = which;
    pick.selectedFace = colours.primary;
    pick.selectedEdge = colours.primaryEdge;
    pick.selectedText = colours.onColour;
    pick.idleFace = colours.soft;
    pick.idleEdge = colours.secondaryEdge;
    pick.idleText = colours.muted;
  };
  choice("Chinese", Language::Chinese, "中文", -325);
  choice("English", Language::English, "English", -105);

  engine::Node& rule = card.AddChild("Rule");
  Place(rule, {0.5f, 0}, {0, 840}, {760, 4});
  rule.AddComponent<engine::Image>().color = colours.off;
  rule.GetComponent<engine::Image>()->raycastTarget = false;

  engine::Node& follow = SettingsRow(card, "Follow", colours, ScreenArt::kHeart, {"关注我们", "Follow us"}, 940);
  const auto link = [&](const char* name, const char* caption, float x, ScreenButton::Operation open) {
    engine::Button& button = MakeButton(follow, name, Secondary(colours), colours, {1, 0.5f}, {x, 0}, {210, 120});
    Text(button.GetNode(), "Caption", caption, kSmall, colours.text, {0.5f, 0.5f}, {0, -3}, {200, 100});
    Wire(button, ui, open);
  };
  link("Facebook", "Facebook", -335, &UIManager::OpenFacebookPage);
  link("Twitter", "Twitter", -105, &UIManager::OpenTwitterPage);

  // Rating opens the store page: only where there is one (Android, iOS).
  engine::Node& rate = SettingsRow(card, "Rate", colours, ScreenArt::kStar, {"给我们评分", "Rate Orbul"}, 1080);
  engine::Button& rateButton =
      MakeButton(rate, "RateButton", Primary(colours), colours, {1, 0.5f}, {-130, 0}, {260, 120});
  rateButton.GetNode().GetComponent<engine::Image>()->cornerRadius = kPanelRadius;
  Words(rateButton.GetNode(), "Caption", {"去评分", "Rate"}, kLabel, colours.onColour, {0.5f, 0.5f}, {0, -3},
        {240, 100});
  Wire(rateButton, ui, &UIManager::RateApp);
  rate.SetActive(rates);
}

// One store entry, cloned per coin pack.
std::shared_ptr<const engine::Node> MakeCoinPackTemplate(const Palette& colours) {
  auto entry = std::make_shared<engine::Node>("CoinPack");
  Place(*entry, {0.5f, 0}, {0, 0}, {780, 176}, {0.5f, 0});
  auto& face = entry->AddComponent<engine::Image>();
  face.color = colours.soft;
  face.cornerRadius = kPanelRadius;
  face.edgeColor = colours.secondaryEdge;
  face.edgeHeight = 4;
  face.raycastTarget = false;
  Picture(*entry, "Icon", ScreenArt::kCoinPile, {0, 0.5f}, {100, 0}, {124, 124});
  Text(*entry, "CoinValue", "0", kCaption, colours.text, {0, 0.5f}, {370, -26}, {300, 80}, engine::TextAlign::Left);
  engine::Label& title =
      Text(*entry, "Title", "", kSmall, colours.muted, {0, 0.5f}, {370, 34}, {300, 56}, engine::TextAlign::Left);
  title.GetNode().AddComponent<LocalizedText>();
  engine::Node& button = entry->AddChild("Button");
  Place(button, {1, 0.5f}, {-146, 0}, {240, 120});
  Surface(button, colours.green, kPanelRadius, colours, colours.greenEdge);
  button.AddComponent<engine::Button>();
  Text(button, "PriceString", "", kLabel, colours.onColour, {0.5f, 0.5f}, {0, -3}, {230, 100});
  return entry;
}

void BuildStore(engine::Node& root, UIManager& ui, const Palette& colours) {
  engine::Node* overlay = nullptr;
  engine::Node& card = Overlay(root, "StoreUI", colours, {880, 1150}, 900, &ui, &UIManager::HideStoreUI, &overlay);
  ui.storeUI = overlay;
  Words(card, "Title", {"商店", "Store"}, kTitle * 0.8f, colours.text, {0.5f, 0}, {0, 110}, {600, 140});
  Wire(IconButton(card, "CloseButton", colours, ScreenArt::kClose, {1, 0}, {-84, 84}, {Key::Escape}), ui,
       &UIManager::HideStoreUI);
  engine::Node& list = card.AddChild("ProductList");
  Place(list, {0.5f, 0}, {0, 220}, {780, 800}, {0.5f, 0});
  list.AddComponent<StackLayout>().spacing = 28;
  Words(card, "Note", {"购买功能暂未开放", "Purchases are not available in this version"}, kSmall, colours.muted,
        {0.5f, 1}, {0, -80}, {800, 60});
  auto& store = overlay->AddComponent<StoreUIController>();
  store.coinPackTemplate = MakeCoinPackTemplate(colours);
  store.productList = &list;
}

// A few bits of confetti in the side colours, flying out from the middle whenever they are switched on.
void Confetti(engine::Node& parent, const Palette& colours) {
  engine::Node& burst = Stretched(parent, "Confetti");
  constexpr int kPieces = 18;
  for (int i = 0; i < kPieces; ++i) {
    engine::Node& piece = burst.AddChild("Piece" + std::to_string(i));
    const float angle = static_cast<float>(i) / kPieces * 6.2831853f + 0.3f * static_cast<float>(i % 3);
    const float reach = 300.0f + 90.0f * static_cast<float>(i % 4);
    const Vec2 to{reach * std::cos(angle), reach * std::sin(angle) * 0.8f - 60};
    const float size = 22.0f + 6.0f * static_cast<float>(i % 3);
    Place(piece, {0.5f, 0.5f}, {0, 0}, {size, size * (i % 2 == 0 ? 1.0f : 0.55f)});
    auto& image = piece.AddComponent<engine::Image>();
    image.color = colours.sides[i % 4];
    image.cornerRadius = 5;
    image.raycastTarget = false;
    piece.AddComponent<engine::Animator>().AddState(
        "Burst", {engine::Tween::Slide({0, 0}, to, 0.7f), engine::Tween::Fade(1, 0, 0.5f, 0.6f),
                  engine::Tween::Pop(0.3f, 0.3f)});
    piece.AddComponent<PlayOnEnable>().state = "Burst";
  }
}

void BuildReward(engine::Node& root, UIManager& ui, const Palette& colours) {
  engine::Node& panel = Stretched(root, "RewardUI");
  panel.AddComponent<engine::UiGroup>();
  panel.AddComponent<engine::Animator>().AddState("Open", {engine::Tween::Fade(0, 1, 0.18f)});
  panel.AddComponent<PlayOnEnable>().state = "Open";
  auto& dim = Stretched(panel, "Backdrop").AddComponent<engine::Panel>();
  // Opaque: nothing of the screen below shows through the presentation (the gift button's label least of all).
  dim.color = colours.text;
  dim.coversScreen = true;
  auto& controller = panel.AddComponent<RewardUIController>();

  constexpr float kCentre = 880;
  engine::Image& sunburst = Picture(panel, "Sunburst", ScreenArt::kSunburst, {0.5f, 0}, {0, kCentre}, {1600, 1600},
                                    WithAlpha(colours.gold, 0.42f));
  auto& glow = sunburst.GetNode().AddComponent<engine::Animator>();
  glow.AddState("Glow", {engine::Tween::Pulse(1.1f, 2.4f)}).loop = true;
  glow.entryState = "Glow";
  controller.sunburst = &sunburst.GetNode();

  Words(panel, "Heading", {"每日礼物", "Your daily gift"}, kTitle * 0.8f, colours.onColour, {0.5f, 0}, {0, 420},
        {1000, 140});

  controller.animatedGiftBox =
      &Picture(panel, "AnimatedGiftBox", ScreenArt::kGift, {0.5f, 0}, {0, kCentre}, {360, 360}).GetNode();

  engine::Node& reward = panel.AddChild("Reward");
  Place(reward, {0.5f, 0}, {0, kCentre}, {760, 260});
  engine::Image& coin = Picture(reward, "Coin", ScreenArt::kCoin, {0.5f, 0.5f}, {-190, 0}, {190, 190});
  engine::Label& amount = Text(reward, "RewardText", "0", kBigNumber, colours.onColour, {0.5f, 0.5f}, {130, -8},
                               {420, 220}, engine::TextAlign::Left);
  amount.outlineColor = WithAlpha(colours.goldEdge, 0.9f);
  amount.outlineWidth = 4;
  // The coin and the amount centred together under the title, whatever the amount's width.
  PairUp(reward, coin, amount, 28);
  auto& pop = reward.AddComponent<engine::Animator>();
  pop.AddState("Reward", {engine::Tween::Pop(0.6f, 0.3f)}, RewardUIController::kRewardTrigger).next = "Glow";
  pop.AddState("Glow", {engine::Tween::Pulse(1.05f, 1.2f)}).loop = true;
  controller.reward = &reward;
  controller.rewardText = &amount;

  engine::Node& congrats = panel.AddChild("Congrats");
  Place(congrats, {0.5f, 0}, {0, kCentre}, {1080, 800});
  Confetti(congrats, colours);
  Words(congrats, "Text", {"金币已到账!", "Coins added!"}, kCaption, colours.onColour, {0.5f, 0.5f}, {0, 230},
        {900, 90});
  controller.congratsText = &congrats;

  engine::Button& collect =
      BigButton(panel, "CollectButton", Primary(colours), colours, ScreenArt::kCoin, {"收下", "Collect"}, 250,
                {0, 1520}, {600, 180}, {Key::Enter, Key::Space, Key::Escape});
  collect.GetNode().Find("Icon")->GetComponent<engine::Image>()->color = Color::White();
  Wire(collect, ui, &UIManager::HideRewardUI);
  PopsIn(collect.GetNode(), 0.6f, 0.25f);
  collect.GetNode().SetActive(false);
  auto& collectSwitch = panel.AddComponent<RewardCloseButton>();
  collectSwitch.controller = &controller;
  collectSwitch.button = &collect.GetNode();

  for (engine::Node* node : {controller.animatedGiftBox.Get(), controller.reward.Get(), controller.congratsText.Get(),
                             controller.sunburst.Get()}) {
    node->SetActive(false);
  }
  panel.SetActive(false);
  ui.rewardUI = &panel;
}

void BuildShare(engine::Node& root, UIManager& ui, const GameConfig& config) {
  const SharePanel share = BuildSharePanel(root, config.look);
  ui.shareUI = share.shareUI;
  ui.shareUIController = share.controller;
  if (engine::Button* close = share.closeButton.Get()) {
    Wire(*close, ui, &UIManager::HideShareUI);
    if (!close->GetNode().GetComponent<engine::KeyShortcut>()) {
      close->GetNode().AddComponent<engine::KeyShortcut>().keys = {Key::Escape};
    }
  }
}

}  // namespace

ScreensHandles BuildScreens(engine::Scene& scene, const GameConfig& config) {
  engine::Engine& engine = scene.GetEngine();
  ScreenArt::Register(engine.Textures());
  const Palette colours(config.look);

  auto& info = scene.CreateNode("AppInfo").AddComponent<AppInfo>();
  info.APPSTORE_LINK = config.screens.links.appStore;
  info.PLAYSTORE_LINK = config.screens.links.playStore;
  info.FACEBOOK_LINK = config.screens.links.facebook;
  info.TWITTER_LINK = config.screens.links.twitter;
  auto& purchaser = scene.CreateNode("InAppPurchaser").AddComponent<InAppPurchaser>();
  for (const ScreensConfig::CoinPack& pack : config.screens.coinPacks) {
    purchaser.coinPacks.push_back(
        {pack.productName, pack.priceString, pack.coinValue, LocalText{pack.titleChinese, pack.titleEnglish}});
  }

  engine::Node& root = scene.CreateNode("Screens");
  root.AddComponent<engine::RectTransform>().Stretch();
  auto& ui = root.AddComponent<UIManager>();

  engine::Node& canvas = Stretched(root, "MainCanvas");
  ui.mainCanvas = &canvas;
  BuildHeader(canvas, ui, colours);
  BuildScore(canvas, ui, colours);
  BuildTitle(canvas, ui, colours);
  BuildContinuePanel(canvas, ui, colours);
  BuildDailyReward(canvas, ui, colours);
  BuildMenu(canvas, ui, colours);
  BuildPlayButtons(canvas, ui, colours);
  BuildAbsentFeatures(canvas, ui, colours);

  BuildSettings(root, ui, colours, engine);
  BuildStore(root, ui, colours);
  BuildShare(root, ui, config);
  BuildReward(root, ui, colours);
  // Above every panel: the toast that tells where a share went.
  Toast& toast = Toast::Build(root);
  root.AddComponent<ShareToasts>().toast = &toast;
  return {&root, &ui};
}

void AdoptCountDownSlider(const ScreensHandles& screens, engine::Node& track) {
  UIManager* ui = screens.manager.Get();
  engine::Node* canvas = ui ? ui->mainCanvas.Get() : nullptr;
  if (!canvas) return;
  track.SetParent(canvas, false);
  // Under the header, clear of the title and the reward button that share the screen with it after a game.
  if (auto* rect = track.GetComponent<engine::RectTransform>()) {
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0, 204};
  }
  ui->countDownSlider = &track;
}

void DressTutorial(engine::Node& tutorialPanel, const GameConfig& config) {
  const Palette colours(config.look);
  // Opaque: nothing of the screen behind shows through the card.
  if (auto* panel = tutorialPanel.GetComponent<engine::Panel>()) panel->color = WithAlpha(colours.soft, 1.0f);
  Words(tutorialPanel, "Heading", {"怎么玩", "How to play"}, kTitle, colours.text, {0.5f, 0}, {0, 330}, {1000, 160});
  // One push, moving: the Left side's two tiles slide in as one block and stop at the Right side's tiles
  // that already fill the far column of the middle grid. Columns -3 … 2 of the strip: the Left side, the
  // middle grid, the (pushed) Right side.
  engine::Node& board = tutorialPanel.AddChild("Board");
  Place(board, {0.5f, 0}, {0, 730}, {860, 420});
  Surface(board, colours.secondary, 48, colours, config.look.boardEdge).raycastTarget = false;
  constexpr float kPitch = 118, kCell = 104;
  auto at = [&](float column, float row) { return Vec2{(column + 0.5f) * kPitch, (row - 0.5f) * kPitch}; };
  auto square = [&](engine::Node& parent, const std::string& name, Vec2 where, const char* sprite, Color colour) {
    engine::Image& image = Picture(parent, name.c_str(), sprite, {0.5f, 0.5f}, where, {kCell, kCell}, colour);
    image.cornerRadius = 20;
    return &image;
  };
  // The middle grid sits in a recess of its own, so it reads apart from the sides' slots.
  engine::Image& recess = Picture(board, "Middle", "", {0.5f, 0.5f}, {0, 0}, {2 * kPitch + 18, 2 * kPitch + 18},
                                  Darker(config.look.cell, 0.1f));
  recess.cornerRadius = 30;
  for (int row = 0; row < 2; ++row) {
    for (int column = -3; column < 3; ++column) {
      const bool middle = column == -1 || column == 0;
      const std::string name = (middle ? "Cell" : "Slot") + std::to_string(row) + "_" + std::to_string(column + 3);
      if (middle) {
        square(board, name, at(static_cast<float>(column), static_cast<float>(row)), "", config.look.cell);
      } else {
        square(board, name, at(static_cast<float>(column), static_cast<float>(row)), kMarkSlotSprite,
               config.look.slotOutline);
      }
    }
  }
  auto tile = [&](engine::Node& parent, const std::string& name, Vec2 where, Color colour, const char* arrow) {
    engine::Node& node = parent.AddChild(name);
    Place(node, {0.5f, 0.5f}, where, {kCell, kCell});
    Surface(node, colour, 22, colours, Darker(colour, 0.22f)).raycastTarget = false;
    Picture(node, "Arrow", arrow, {0.5f, 0.5f}, {0, 0}, {58, 58}, WithAlpha(colours.onColour, 0.9f));
  };
  // The occupied far column, lit from behind when the block stops against it.
  engine::Node& glow = board.AddChild("StopGlow");
  Place(glow, {0.5f, 0.5f}, {0, 0}, {860, 420});
  for (int row = 0; row < 2; ++row) {
    Picture(glow, ("Ring" + std::to_string(row)).c_str(), kMarkRingSprite, {0.5f, 0.5f}, at(0, static_cast<float>(row)),
            {kCell + 34, kCell + 34}, colours.primary);
  }
  for (int row = 0; row < 2; ++row) {
    tile(board, "Filled" + std::to_string(row), at(0, static_cast<float>(row)), colours.sides[3],
         ScreenArt::kArrowLeft);
  }
  // The block: the Left side's tiles, in its outer column.
  engine::Node& block = board.AddChild("Block");
  const Vec2 home{at(-3, 0).x, 0};
  Place(block, {0.5f, 0.5f}, home, {kCell, 2 * kPitch});
  for (int row = 0; row < 2; ++row) {
    tile(block, "Tile" + std::to_string(row), {0, (row - 0.5f) * kPitch}, colours.sides[2], ScreenArt::kArrowRight);
  }
  // A fingertip: a translucent white disc with a soft shadow.
  engine::Image& ring =
      Picture(board, "TapRing", "", {0.5f, 0.5f}, at(-3, 0), {96, 96}, WithAlpha(colours.secondary, 0.7f));
  ring.cornerRadius = 48;
  ring.shadowColor = WithAlpha(colours.text, 0.3f);
  ring.shadowSoftness = 18;
  ring.shadowOffset = {0, 6};
  auto& loop = board.AddComponent<HowToPlayLoop>();
  loop.block = &block;
  loop.tapRing = &ring.GetNode();
  loop.stopGlow = &glow;
  loop.blockHome = home;
  loop.tapAt = at(-3, 0);
  loop.pitch = kPitch;
  loop.slideSteps = 2;
  loop.Pose(0);
  if (engine::Node* hint = tutorialPanel.Find("Hint")) {
    if (auto* rect = hint->GetComponent<engine::RectTransform>()) {
      rect->anchorMin = rect->anchorMax = {0.5f, 0};
      rect->anchoredPosition = {0, 1160};
      rect->sizeDelta = {960, 300};
    }
  }
}

void ConnectCharacterSelection(const ScreensHandles& screens, const CharacterSelectionHandles& panel) {
  UIManager* ui = screens.manager.Get();
  if (!ui) return;
  ui->characterSelectionUI = panel.characterSelectionUI;
  if (engine::Button* close = panel.closeButton.Get()) {
    Wire(*close, *ui, &UIManager::CloseCharacterSelectionScene);
    if (!close->GetNode().GetComponent<engine::KeyShortcut>()) {
      close->GetNode().AddComponent<engine::KeyShortcut>().keys = {Key::Escape};
    }
  }
}

}  // namespace Marrowen
