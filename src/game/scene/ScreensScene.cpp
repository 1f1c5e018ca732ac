/*
 * Builds the game's screens as a node tree in code: the main canvas with the HUD, title, game-over
 * layer and buttons, then the overlays for settings, store, share and reward. One palette made
 * from the look colours them all. Each build step stores handles to its nodes in the shared
 * UIManager and wires its buttons to that object's operations, so later code can switch the nodes
 * without searching for them. Children are drawn in the order they are added, which makes the
 * order of steps part of the design. The functions at the end fit in parts that were built
 * elsewhere, and those taking ScreensHandles need BuildScreens to have run.
 */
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
#include "game/screens/ScreenKit.hpp"
#include "game/screens/ShareToasts.hpp"
#include "game/screens/SharingOnly.hpp"
#include "game/screens/StackLayout.hpp"
#include "game/screens/StoreUIController.hpp"
#include "game/screens/TitleBoard.hpp"
#include "game/screens/Toast.hpp"
#include "game/texts/GameTexts.hpp"
#include "game/texts/LocalizedText.hpp"

namespace Marrowen {

namespace {

using engine::Color;
using engine::Key;
using engine::Vec2;
using Kit::ButtonKind;
using Kit::kBigCaption;
using Kit::kBigNumber;
using Kit::kCaption;
using Kit::kLabel;
using Kit::kMargin;
using Kit::kPanelTitle;
using Kit::kRadius;
using Kit::kSmall;
using Kit::kTitle;
using Kit::PairUp;
using Kit::Palette;
using Kit::Picture;
using Kit::Place;
using Kit::PopsIn;
using Kit::Stretched;
using Kit::Surface;
using Kit::Text;
using Kit::Wire;
using Kit::WithAlpha;
using Kit::Words;

}  // namespace

// Turns the look's colours into the roles the kit paints with. Several roles are derived rather
// than configured: muted text, shadows and the backdrop all come from the text colour, so a new
// text colour shifts them together.
Kit::Palette ScreenColours(const GameConfig::Look& look) {
  using Kit::WithAlpha;
  Kit::Palette p;
  p.text = look.text;
  p.onColour = look.textOnColour;
  p.muted = WithAlpha(look.text, 0.62f);
  p.primary = look.primaryButton;
  p.primaryEdge = look.primaryButtonEdge;
  p.secondary = look.secondaryButton;
  p.secondaryEdge = look.secondaryButtonEdge;
  p.gold = look.coinFace;
  p.goldEdge = look.coinRim;
  p.green = look.timeBarPlenty;
  p.late = look.timeBarLate;
  p.off = look.cell;
  // The edge is the cell colour darkened, so it follows the look without a setting of its own.
  p.offEdge = Kit::Darken(look.cell, 0.14f);
  p.soft = look.backgroundTop;
  p.boardEdge = look.boardEdge;
  p.cell = look.cell;
  p.shadow = WithAlpha(look.text, 0.16f);
  p.backdrop = look.text;
  // The order Top, Bottom, Left, Right is a contract: the board picture, the title, the menu icons
  // and the tutorial pick side colours by these indices.
  p.sides[0] = look.top;
  p.sides[1] = look.bottom;
  p.sides[2] = look.left;
  p.sides[3] = look.right;
  return p;
}

namespace {

Palette ColoursOf(const GameConfig::Look& look) { return ScreenColours(look); }

// A square button of the menu row (which places it): an icon over a short caption.
engine::Button& MenuButton(engine::Node& parent, const char* name, const Palette& colours, const char* icon,
                           Color iconColour, const char* caption) {
  engine::Button& button =
      Kit::MakeButton(parent, name, ButtonKind::Secondary, colours, {0.5f, 0.5f}, {0, 0}, {188, 168});
  engine::Node& node = button.GetNode();
  // Within the 168 high button the icon spans -61 to 17 and the caption 28 to 76, measured from
  // the centre, so they do not touch.
  Picture(node, "Icon", icon, {0.5f, 0.5f}, {0, -22}, {78, 78}, iconColour);
  Words(node, "Caption", caption, kSmall, colours.text, {0.5f, 0.5f}, {0, 52}, {180, 48});
  return button;
}

// The tiles of a small 2×2 board picture: the slab, the four recessed cells and one tile per side, each
// with its arrow. Answers the side tiles (Top, Bottom, Left, Right) and their places around the grid.
struct BoardPicture {
  engine::Node* board = nullptr;
  // In the order Top, Bottom, Left, Right, the same as Palette::sides.
  engine::Node* sides[4] = {};
  // Where each side tile rests before its push, relative to the board's centre and in the order of
  // sides.
  Vec2 waiting[4];
  // Distance between the centres of neighbouring cells; BuildTitle works out the tiles' stops from
  // it.
  float pitch = 0;
};

// Everything scales with size, so the picture can be drawn at another size without touching the
// proportions. The caller gets the nodes and places back because the picture itself does not move.
BoardPicture DrawBoardPicture(engine::Node& parent, const Palette& colours, Vec2 centre, float size) {
  BoardPicture picture;
  engine::Node& board = parent.AddChild("Board");
  Place(board, {0.5f, 0}, centre, {size, size});
  Surface(board, colours.secondary, 48, colours, colours.boardEdge).raycastTarget = false;
  // At size 500 the pitch is 105 and a cell 93, which leaves 12 between cells. A waiting tile
  // reaches 1.7 × 105 + 46.5 = 225 from the centre, inside the slab's half width of 250.
  const float pitch = size * 0.21f, cell = size * 0.186f;
  picture.pitch = pitch;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      // Subtracting 0.5 centres the two rows and columns on the slab: with a pitch of 105 the cell
      // centres lie at -52.5 and +52.5.
      engine::Image& image =
          Picture(board, ("Cell" + std::to_string(row * 2 + column)).c_str(), nullptr, {0.5f, 0.5f},
                  {(static_cast<float>(column) - 0.5f) * pitch, (static_cast<float>(row) - 0.5f) * pitch}, {cell, cell},
                  colours.cell);
      image.cornerRadius = cell * 0.2f;
    }
  }
  struct Side {
    const char* name;
    Vec2 at;
    const char* arrow;
  };
  // y grows downwards, so Top waits at a negative y. Each tile is lined up with one column or row
  // of the grid: Top with the left column, Bottom with the right, Left with the upper row, Right
  // with the lower. Its arrow points inwards. The entries must keep the order of colours.sides,
  // which the loop below indexes with the same i.
  const Side sides[] = {{"Top", {-0.5f * pitch, -1.7f * pitch}, ScreenArt::kArrowDown},
                        {"Bottom", {0.5f * pitch, 1.7f * pitch}, ScreenArt::kArrowUp},
                        {"Left", {-1.7f * pitch, -0.5f * pitch}, ScreenArt::kArrowRight},
                        {"Right", {1.7f * pitch, 0.5f * pitch}, ScreenArt::kArrowLeft}};
  // The side tiles get a parent of their own, apart from the slab and the cells, so that
  // BuildTitle can put a UiGroup on the tiles alone.
  engine::Node& tiles = Stretched(board, "Tiles");
  for (int i = 0; i < 4; ++i) {
    engine::Node& tile = tiles.AddChild(sides[i].name);
    Place(tile, {0.5f, 0.5f}, sides[i].at, {cell, cell});
    Surface(tile, colours.sides[i], cell * 0.21f, colours, Kit::Darken(colours.sides[i], 0.22f)).raycastTarget = false;
    Picture(tile, "Arrow", sides[i].arrow, {0.5f, 0.5f}, {0, 0}, {cell * 0.56f, cell * 0.56f},
            WithAlpha(colours.onColour, 0.9f));
    picture.sides[i] = &tile;
    picture.waiting[i] = sides[i].at;
  }
  picture.board = &board;
  return picture;
}

// --- the main canvas

void BuildHeader(engine::Node& canvas, UIManager& ui, const Palette& colours) {
  engine::Node& header = canvas.AddChild("Header");
  Place(header, {0.5f, 0}, {0, 0}, {1080, 200}, {0.5f, 0});
  ui.header = &header;
  // Anchor and pivot name the same corner, so x is the distance from that edge of the header:
  // positive from the left for Best, negative from the right for Coins.
  const auto pill = [&](const char* name, Vec2 anchor, float x, Vec2 pivot) -> engine::Node& {
    engine::Node& node = header.AddChild(name);
    Place(node, anchor, {x, kMargin}, {296, 104}, pivot);
    // A radius of 52 is half the height of 104 and gives the pill round ends.
    Surface(node, WithAlpha(colours.secondary, 0.92f), 52, colours).raycastTarget = false;
    return node;
  };
  engine::Node& best = pill("Best", {0, 0}, kMargin, {0, 0});
  Picture(best, "Trophy", ScreenArt::kTrophy, {0, 0.5f}, {62, 0}, {64, 64}, colours.goldEdge);
  // The left-aligned box spans 112 to 280 of the pill's 296, so a growing number extends to the
  // right and never moves away from the icon, which ends at 94.
  ui.bestScore =
      &Text(best, "BestScore", "0", kCaption, colours.text, {0, 0.5f}, {196, -3}, {168, 90}, engine::TextAlign::Left);
  engine::Node& coins = pill("Coins", {1, 0}, -kMargin, {1, 0});
  Picture(coins, "Coin", ScreenArt::kCoin, {0, 0.5f}, {62, 0}, {72, 72});
  ui.coinText =
      &Text(coins, "CoinText", "0", kCaption, colours.text, {0, 0.5f}, {196, -3}, {168, 90}, engine::TextAlign::Left);
}

void BuildScore(engine::Node& canvas, UIManager& ui, const Palette& colours) {
  engine::Label& score = Text(canvas, "Score", "0", kBigNumber, colours.text, {0.5f, 0}, {0, 100}, {420, 200});
  // The outline in the secondary colour sets the number off from whatever the board shows behind
  // it.
  score.outlineColor = WithAlpha(colours.secondary, 0.8f);
  score.outlineWidth = 4;
  // A new point: the number swells and settles.
  score.GetNode().AddComponent<engine::Animator>().AddState(UIManager::kNewScoreState,
                                                            {engine::Tween::Pulse(1.22f, 0.24f)});
  ui.score = &score;
}

// The start screen's background: the look's vertical gradient over the whole screen, covering the empty
// stage behind the title (so the stage is not drawn while it shows).
void Backdrop(engine::Node& parent, const GameConfig::Look& look) {
  engine::Node& cover = Stretched(parent, "Backdrop");
  auto& panel = cover.AddComponent<engine::Panel>();
  panel.color = look.backgroundTop;
  panel.bottomColor = look.backgroundBottom;
  panel.coversScreen = true;
  // The gradient fills the screen but takes no presses, so it cannot block what lies under it.
  panel.raycastTarget = false;
}

// The title screen: the background over the empty stage, the name with the four side colours, the tagline
// and a small board that plays itself (a picture: it touches no game state).
void BuildTitle(engine::Node& canvas, UIManager& ui, const Palette& colours, const GameConfig::Look& look) {
  engine::Node& title = Stretched(canvas, "Title");
  // Added first, so the logo, the tiles and the board picture are drawn over it.
  Backdrop(title, look);
  // Created empty; Localise on the next line ties it to its entry in the texts table.
  engine::Label& logo = Text(title, "Logo", "", kTitle * 1.25f, colours.text, {0.5f, 0}, {0, 330}, {900, 200});
  Kit::Localise(logo, "title.name");
  logo.outlineColor = WithAlpha(colours.secondary, 0.9f);
  logo.outlineWidth = 5;
  for (int i = 0; i < 4; ++i) {
    engine::Node& tile = title.AddChild("Tile" + std::to_string(i));
    // Subtracting 1.5 centres the row of four: the centres fall at -96, -32, 32 and 96, and tiles
    // of 44 leave gaps of 20.
    Place(tile, {0.5f, 0}, {(static_cast<float>(i) - 1.5f) * 64.0f, 462}, {44, 44});
    Surface(tile, colours.sides[i], 12, colours, Kit::Darken(colours.sides[i], 0.2f)).raycastTarget = false;
  }
  Words(title, "Tagline", "title.tagline", kSmall, colours.muted, {0.5f, 0}, {0, 532}, {900, 60});

  // Centred at 880 and 500 high, the board covers 630 to 1130 and stays above the daily reward
  // button, whose top edge is at 1236 - 60 = 1176.
  const BoardPicture picture = DrawBoardPicture(title, colours, {0, 880}, 500);
  auto& loop = picture.board->AddComponent<TitleBoard>();
  // Pushed in an order that fills the grid: Top, Bottom, Left, Right, each as far as it goes.
  const float p = picture.pitch;
  // The stops depend on the push order. Top drops through the empty left column to the lower left
  // cell, and Bottom rises to the upper right one. Left then finds the upper right cell taken and
  // stops at the upper left; Right finds the lower left taken and stops at the lower right. With
  // another order these places would no longer match what the tiles run into.
  const Vec2 stops[4] = {{-0.5f * p, 0.5f * p}, {0.5f * p, -0.5f * p}, {-0.5f * p, -0.5f * p}, {0.5f * p, 0.5f * p}};
  for (std::size_t i = 0; i < 4; ++i) {
    // Each piece gets its transform, its resting place and its stop; the index is also its turn in
    // the push order.
    loop.pieces[i] = {picture.sides[i]->GetComponent<engine::RectTransform>(), picture.waiting[i], stops[i]};
  }
  // The four side tiles share the Tiles node as parent, so asking the first one is enough. The
  // group covers the tiles and leaves the slab and the cells out.
  loop.tiles = &picture.sides[0]->Parent()->AddComponent<engine::UiGroup>();
  ui.title = &title;
}

// The game-over layer: a dim over the board and one card with the title, why the game ended, the score and
// the best (with the new-best badge), Continue as the primary button and share and restart beside each
// other under it. The menu and the gift lie below the card, over the dim.
void BuildGameOver(engine::Node& canvas, UIManager& ui, const Palette& colours) {
  const Kit::Overlay layer = Kit::MakeOverlay(canvas, "Continue", colours, {880, 880}, 740);
  engine::Node& card = *layer.card;
  Words(card, "Heading", "gameOver.title", kPanelTitle, colours.text, {0.5f, 0}, {0, 88}, {800, 130});
  // Why the game ended, in the red of a failure, and what Continue keeps.
  engine::Label& reason = Text(card, "Reason", "", kLabel, colours.late, {0.5f, 0}, {0, 170}, {800, 64});
  auto& reasonText = reason.GetNode().AddComponent<EndReasonText>();
  reasonText.timeRanOut = Tr("gameOver.reason.timeUp");
  reasonText.pushDidNotFit = Tr("gameOver.reason.pushFailed");
  ui.gameOverReason = &reason;
  Words(card, "Hint", "gameOver.continueHint", kSmall, colours.muted, {0.5f, 0}, {0, 228}, {800, 56});

  // Places a caption and its number under each other at the same x and answers the number's label
  // for UIManager to keep. At -190 and +190 the boxes of 320 leave 60 between them.
  const auto number = [&](const char* name, const char* caption, float x) -> engine::Label& {
    Words(card, (std::string(name) + "Caption").c_str(), caption, kSmall, colours.muted, {0.5f, 0}, {x, 296},
          {320, 50});
    return Text(card, name, "0", kTitle, colours.text, {0.5f, 0}, {x, 374}, {320, 140});
  };
  ui.gameOverScore = &number("Score", "gameOver.score", -190);
  ui.gameOverBest = &number("Best", "gameOver.best", 190);

  engine::Node& badge = card.AddChild("NewBestScore");
  Place(badge, {0.5f, 0}, {0, 478}, {400, 76});
  Surface(badge, colours.gold, 38, colours, colours.goldEdge).raycastTarget = false;
  Picture(badge, "StarLeft", ScreenArt::kStar, {0, 0.5f}, {48, -2}, {44, 44}, colours.onColour);
  Picture(badge, "StarRight", ScreenArt::kStar, {1, 0.5f}, {-48, -2}, {44, 44}, colours.onColour);
  Words(badge, "Text", "hud.newBest", kLabel, colours.text, {0.5f, 0.5f}, {0, -4}, {290, 72});
  PopsIn(badge, 0.5f, 0.25f);
  // Hidden from the start, since a new best is the exception; UIManager reaches the badge through
  // the handle set below.
  badge.SetActive(false);
  ui.newBestScore = &badge;

  // Continue, Play and the reward's Collect each answer to Enter and Space. They rely on not being
  // open to presses at the same moment, so check the keys before showing two of them together.
  engine::Button& resume =
      Kit::IconCaptionButton(card, "ContinueButton", ButtonKind::Primary, colours, ScreenArt::kPlay, "button.continue",
                             kBigCaption, {0.5f, 0}, {0, 616}, {640, 150}, {Key::Enter, Key::Space});
  resume.GetNode().GetComponent<engine::Image>()->cornerRadius = Kit::kBigRadius;
  Wire(resume, ui, &UIManager::ShowStartJIXUUI);

  engine::Button& share = Kit::IconCaptionButton(card, "ShareButton", ButtonKind::Secondary, colours, ScreenArt::kShare,
                                                 "button.share", kLabel, {0.5f, 0}, {-166, 766}, {308, 120});
  Wire(share, ui, &UIManager::ShowShareUI);
  // SharingOnly sits on the card and not on the button it controls, so it stays active while that
  // button is switched off.
  card.AddComponent<SharingOnly>().control = &share.GetNode();
  // Share and Restart stand at -166 and +166 and are 308 wide: a gap of 24, and together exactly
  // the 640 of the Continue button above them.
  engine::Button& restart =
      Kit::IconCaptionButton(card, "RestartButton", ButtonKind::Secondary, colours, ScreenArt::kRestart,
                             "button.restart", kLabel, {0.5f, 0}, {166, 766}, {308, 120});
  Wire(restart, ui, &UIManager::RestartGame);
  // Wired but hidden; it is switched through the restartBtn handle.
  restart.GetNode().SetActive(false);
  ui.restartBtn = &restart.GetNode();
  // The handle names the whole layer and not the card, so the dim and the card are switched
  // together.
  ui.JIXU = layer.layer;
}

void BuildDailyReward(engine::Node& canvas, UIManager& ui, const Palette& colours) {
  // The height 1236 returns as the first of the dailyRewardPlaces at the end of this function;
  // change both together.
  engine::Button& button =
      Kit::MakeButton(canvas, "DailyRewardButton", ButtonKind::Secondary, colours, {0.5f, 0}, {0, 1236}, {720, 120});
  engine::Node& node = button.GetNode();
  node.GetComponent<engine::Image>()->cornerRadius = 60;
  engine::Image& gift = Picture(node, "Gift", ScreenArt::kGift, {0.5f, 0.5f}, {-290, -4}, {84, 84});
  engine::Label& text = Text(node, "Text", "", 44, colours.text, {0.5f, 0.5f}, {40, -3}, {560, 90});
  // The gift and the text are centred as one pair with 20 between them. The text changes between a
  // label and a countdown, so fixed positions would leave the pair off centre.
  PairUp(node, gift, text, 20);
  ui.dailyRewardBtnText = &text;
  // "activate": a reward waits, the button breathes; "deactivate": it rests while the countdown runs.
  auto& animator = node.AddComponent<engine::Animator>();
  // The button changes state by trigger, not by name: the two trigger constants are UIManager's,
  // so the animator and the code that fires them cannot drift apart.
  animator.AddState("Active", {engine::Tween::Pulse(1.06f, 1.1f)}, UIManager::kActivateTrigger).loop = true;
  // A scale from 1 to 1 shows no movement but holds the button at its normal size, so it does not
  // stay enlarged when the countdown begins in the middle of a pulse.
  animator.AddState("Idle", {{engine::Tween::Property::Scale, {1, 1}, {1, 1}, 0, 0.5f}}, UIManager::kDeactivateTrigger)
      .loop = true;
  // Holds both sets of colours, gold for a waiting reward and a muted face for the countdown, so
  // changing the state needs no access to the palette.
  auto& look = node.AddComponent<RewardButtonLook>();
  look.activeFace = colours.gold;
  look.activeEdge = colours.goldEdge;
  look.activeText = colours.text;
  look.idleFace = WithAlpha(colours.secondary, 0.94f);
  look.idleEdge = colours.secondaryEdge;
  look.idleText = colours.muted;
  Wire(button, ui, &UIManager::GrabDailyReward);
  ui.dailyRewardBtn = &node;
  // On the game-over layout the gift waits in the thumb zone, below the menu and off the board.
  ui.dailyRewardPlaces = {1236, 1640};
}

void BuildMenu(engine::Node& canvas, UIManager& ui, const Palette& colours) {
  engine::Node& menu = canvas.AddChild("MenuButtons");
  // Room for the buttons left on: three take 3 × 188 + 2 × 36 = 636, and a fourth makes 860. Five
  // would need 1084 and overflow the 984. The landscape placement in ScreenShapesScene.cpp is 640
  // wide and holds just three.
  Place(menu, {0.5f, 0}, {0, 1440}, {984, 168});
  auto& row = menu.AddComponent<StackLayout>();
  row.direction = StackLayout::Direction::Horizontal;
  row.spacing = 36;
  row.centred = true;
  ui.menuButtons = &menu;
  // Position matters: the row lays its children out in the order they are added, so Settings,
  // Characters and Store appear from left to right.
  Wire(MenuButton(menu, "SettingsButton", colours, ScreenArt::kGear, colours.text, "button.settings"), ui,
       &UIManager::ShowSettingsUI);
  Wire(MenuButton(menu, "CharactersButton", colours, ScreenArt::kCharacter, colours.sides[3], "button.skins"), ui,
       &UIManager::ShowCharacterSelectionScene);
  Wire(MenuButton(menu, "StoreButton", colours, ScreenArt::kBag, colours.sides[1], "button.store"), ui,
       &UIManager::ShowStoreUI);
  // The layouts keep these hidden: the share button (the game-over card has the share control), and the
  // features this game does not have.
  engine::Button& share = MenuButton(menu, "ShareButton", colours, ScreenArt::kShare, colours.text, "button.share");
  Wire(share, ui, &UIManager::ShowShareUI);
  share.GetNode().SetActive(false);
  ui.shareBtn = &share.GetNode();
  engine::Button& leaderboard =
      MenuButton(menu, "LeaderboardButton", colours, ScreenArt::kTrophy, colours.text, "button.leaderboard");
  Wire(leaderboard, ui, &UIManager::ShowLeaderboardUI);
  leaderboard.GetNode().SetActive(false);
  ui.leaderboardBtn = &leaderboard.GetNode();
  engine::Button& achievements =
      MenuButton(menu, "AchievementButton", colours, ScreenArt::kStar, colours.text, "button.achievements");
  Wire(achievements, ui, &UIManager::ShowAchievementsUI);
  achievements.GetNode().SetActive(false);
  ui.achievementBtn = &achievements.GetNode();
}

void BuildPlayButton(engine::Node& canvas, UIManager& ui, const Palette& colours) {
  // Centred at 1634 and 200 high, its top edge is at 1534, 10 below the menu row, which ends at
  // 1524. Growing either one makes them overlap.
  engine::Button& play =
      Kit::IconCaptionButton(canvas, "PlayButton", ButtonKind::Primary, colours, ScreenArt::kPlay, "button.play",
                             kBigCaption, {0.5f, 0}, {0, 1634}, {640, 200}, {Key::Enter, Key::Space});
  play.GetNode().GetComponent<engine::Image>()->cornerRadius = Kit::kBigRadius;
  Wire(play, ui, &UIManager::StartGame);
  ui.playBtn = &play.GetNode();
  // Play's caption is kept apart so that its wording can be changed. The lookup is not checked: it
  // needs the kit to name the label "Caption", and renaming it there would make this a null
  // dereference.
  ui.playCaption = play.GetNode().Find("Caption")->GetComponent<engine::Label>();
}

// The buttons of features this game does not have: their operations do nothing and the layouts keep them off.
void BuildAbsentFeatures(engine::Node& canvas, UIManager& ui, const Palette& colours) {
  engine::Node& absent = Stretched(canvas, "AbsentFeatures");
  // Builds a button, wires it, hides it and answers a handle, so UIManager can treat it like any
  // other button. The four share one place, 1236, which is also the daily reward's first place;
  // showing one would need a new position.
  const auto hidden = [&](const char* name, const char* caption, ScreenButton::Operation operation) {
    engine::Button& button = Kit::CaptionButton(absent, name, ButtonKind::Secondary, colours, caption, kLabel,
                                                {0.5f, 0}, {0, 1236}, {560, 120});
    Wire(button, ui, operation);
    button.GetNode().SetActive(false);
    return engine::Handle<engine::Node>(&button.GetNode());
  };
  ui.watchRewardedAdBtn = hidden("WatchRewardedAdButton", "button.watchForCoins", &UIManager::WatchRewardedAd);
  ui.iapPurchaseBtn = hidden("IapPurchaseButton", "button.buy", &UIManager::ShowStoreUI);
  ui.removeAdsBtn = hidden("RemoveAdsButton", "button.removeAds", &UIManager::PurchaseRemoveAds);
  ui.restorePurchaseBtn = hidden("RestorePurchaseButton", "button.restore", &UIManager::RestorePurchase);
}

// --- the overlays

// One row of the settings card: an icon and a name on the left; its control goes on the right.
engine::Node& SettingsRow(engine::Node& card, const char* name, const Palette& colours, const char* icon,
                          const char* label, float y) {
  engine::Node& row = card.AddChild(name);
  // y is the row's centre, measured from the top of the card. Controls are anchored to the row's
  // right edge, so they use negative x.
  Place(row, {0.5f, 0}, {0, y}, {760, 130});
  Picture(row, "Icon", icon, {0, 0.5f}, {36, 0}, {60, 60}, colours.text);
  Words(row, "Name", label, kLabel, colours.text, {0, 0.5f}, {240, -3}, {320, 100}, engine::TextAlign::Left);
  return row;
}

// An on/off pair at one place: both secondary (a state, not the card's action), the on one in green and the
// off one muted; both toggle.
void Toggle(engine::Node& row, UIManager& ui, const Palette& colours, const char* onIcon, const char* offIcon,
            ScreenButton::Operation toggle, engine::Handle<engine::Node>& onButton,
            engine::Handle<engine::Node>& offButton) {
  // Both buttons get the same place, 260 wide and flush with the row's right edge at -130. Just
  // one of them may be shown at a time, or the later one covers the other.
  const auto make = [&](const char* name, ButtonKind kind, const char* icon, const char* caption) {
    engine::Button& button =
        Kit::IconCaptionButton(row, name, kind, colours, icon, caption, kLabel, {1, 0.5f}, {-130, 0}, {260, 120});
    // The same operation goes on both, since a press means "flip" whichever of the two is showing.
    Wire(button, ui, toggle);
    return engine::Handle<engine::Node>(&button.GetNode());
  };
  // The results go straight into UIManager's own fields, passed in by reference, through which it
  // can show the button that matches the setting.
  onButton = make("OnButton", ButtonKind::Secondary, onIcon, "settings.on");
  offButton = make("OffButton", ButtonKind::Secondary, offIcon, "settings.off");
  // Recolours the icon and the caption after the kit has painted both buttons alike. In the Motion
  // row both states use the same arrow, so there the colour and the caption are all that tells
  // them apart.
  const auto tint = [](engine::Node* button, Color colour) {
    if (!button) return;
    if (auto* icon = button->Find("Icon")) icon->GetComponent<engine::Image>()->color = colour;
    if (auto* caption = button->Find("Caption")) caption->GetComponent<engine::Label>()->color = colour;
  };
  tint(onButton.Get(), Kit::Darken(colours.green, 0.12f));
  tint(offButton.Get(), colours.muted);
}

// The fixed rows stand 150 apart from 270 to 720; the optional ones follow from 840 on. The card's
// height is worked out before any row exists, so a new row means changing both the height and the
// positions.
void BuildSettings(engine::Node& root, UIManager& ui, const Palette& colours, engine::Engine& engine,
                   const ScreensConfig::Links& links) {
  // Rating opens the store page: only where there is one (Android, iOS) and it is set. A link button whose
  // page is not set is not shown.
  const bool mobile =
      engine.Platform() == engine::PlatformKind::Android || engine.Platform() == engine::PlatformKind::IPhone;
  // Anything but an iPhone gets the Play Store link here, desktops included; the mobile test in
  // the next line keeps the rating row off those.
  const std::string& storePage = engine.Platform() == engine::PlatformKind::IPhone ? links.appStore : links.playStore;
  const bool rates = mobile && !storePage.empty();
  const bool follows = !links.facebook.empty() || !links.twitter.empty();
  // Must agree with the steps of y below. With links and rating the card is 870 + 210 + 140 = 1220
  // high; the follow row sits at 940 and the rating row at 1080, ending at 1145 and leaving 75
  // below it. With neither, the language row ends at 785 of 870.
  const float height = 870 + (follows ? 210.0f : 0.0f) + (rates ? 140.0f : 0.0f);
  const Kit::Overlay overlay =
      Kit::MakeOverlay(root, "SettingsUI", colours, {880, height}, 900, &ui, &UIManager::HideSettingsUI);
  engine::Node& card = *overlay.card;
  ui.settingsUI = overlay.layer;
  Words(card, "Title", "settings.title", kPanelTitle, colours.text, {0.5f, 0}, {0, 110}, {600, 140});
  Wire(Kit::IconButton(card, "CloseButton", colours, ScreenArt::kClose, {1, 0}, {-84, 84}, {Key::Escape}), ui,
       &UIManager::HideSettingsUI);

  Toggle(SettingsRow(card, "Sound", colours, ScreenArt::kSoundOn, "settings.sound", 270), ui, colours,
         ScreenArt::kSoundOn, ScreenArt::kSoundOff, &UIManager::ToggleSound, ui.soundOnBtn, ui.soundOffBtn);
  Toggle(SettingsRow(card, "Music", colours, ScreenArt::kMusicOn, "settings.music", 420), ui, colours,
         ScreenArt::kMusicOn, ScreenArt::kMusicOff, &UIManager::ToggleMusic, ui.musicOnBtn, ui.musicOffBtn);

  // Less motion: no camera shake, fewer particles, fades instead of slides.
  Toggle(SettingsRow(card, "Motion", colours, ScreenArt::kArrowRight, "settings.lessMotion", 570), ui, colours,
         ScreenArt::kArrowRight, ScreenArt::kArrowRight, &UIManager::ToggleMotion, ui.motionReducedBtn,
         ui.motionFullBtn);

  engine::Node& language = SettingsRow(card, "Language", colours, ScreenArt::kGlobe, "settings.language", 720);
  // Makes one language button. At -325 and -105 with a width of 190 the two leave 30 between them
  // and 10 to the row's edge.
  const auto choice = [&](const char* name, Language which, const char* caption, float x) {
    engine::Button& button = Kit::CaptionButton(language, name, ButtonKind::Secondary, colours, caption, kLabel,
                                                {1, 0.5f}, {x, 0}, {190, 120});
    // The component carries both looks, selected and idle, so the buttons can be repainted when
    // the language changes while the card is open.
    auto& pick = button.GetNode().AddComponent<LanguageButton>();
    pick.language = which;
    // The language in use: a secondary face with the primary colour's caption and edge (a state, not an action).
    pick.selectedFace = colours.secondary;
    pick.selectedEdge = colours.primaryEdge;
    pick.selectedText = colours.primary;
    pick.idleFace = colours.soft;
    pick.idleEdge = colours.secondaryEdge;
    pick.idleText = colours.muted;
  };
  choice("Chinese", Language::Chinese, "settings.chinese", -325);
  choice("English", Language::English, "settings.english", -105);

  float y = 840;
  if (follows) {
    engine::Node& rule = card.AddChild("Rule");
    Place(rule, {0.5f, 0}, {0, y}, {760, 4});
    rule.AddComponent<engine::Image>().color = colours.off;
    rule.GetComponent<engine::Image>()->raycastTarget = false;
    y += 100;
    engine::Node& follow = SettingsRow(card, "Follow", colours, ScreenArt::kHeart, "settings.follow", y);
    // Links are laid from right to left: -115 puts the first 230 wide button flush with the edge,
    // and each one made moves x by 250, leaving gaps of 20.
    float x = -115;
    const auto link = [&](const char* name, const char* caption, const std::string& page,
                          ScreenButton::Operation open) {
      // Returning before x moves leaves no hole: with no Twitter page, Facebook takes the place at
      // -115 instead of -365.
      if (page.empty()) return;
      // Labels, not small print: the card shrinks to fit a landscape screen and they must stay readable.
      engine::Button& button = Kit::CaptionButton(follow, name, ButtonKind::Secondary, colours, caption, kLabel,
                                                  {1, 0.5f}, {x, 0}, {230, 120});
      Wire(button, ui, open);
      x -= 250;
    };
    link("Twitter", "settings.twitter", links.twitter, &UIManager::OpenTwitterPage);
    link("Facebook", "settings.facebook", links.facebook, &UIManager::OpenFacebookPage);
    // Moves on to the next free row; without the follow part the rating row takes 840 itself.
    y += 140;
  }
  if (rates) {
    engine::Node& rate = SettingsRow(card, "Rate", colours, ScreenArt::kStar, "settings.rateRow", y);
    Wire(Kit::CaptionButton(rate, "RateButton", ButtonKind::Primary, colours, "settings.rate", kLabel, {1, 0.5f},
                            {-130, 0}, {260, 120}),
         ui, &UIManager::RateApp);
  }
}

// One store entry, cloned per coin pack.
std::shared_ptr<const engine::Node> MakeCoinPackTemplate(const Palette& colours) {
  // Belongs to no scene: it is a stand-alone node kept as a pattern. It is handed out as const, so
  // a clone can be filled in without the pattern changing.
  auto entry = std::make_shared<engine::Node>("CoinPack");
  // Pivoted at its top edge, so the list can stack entries downwards from their tops.
  Place(*entry, {0.5f, 0}, {0, 0}, {780, 176}, {0.5f, 0});
  auto& face = entry->AddComponent<engine::Image>();
  face.color = colours.soft;
  face.cornerRadius = kRadius;
  face.edgeColor = colours.secondaryEdge;
  face.edgeHeight = 4;
  face.raycastTarget = false;
  Picture(*entry, "Icon", ScreenArt::kCoinPile, {0, 0.5f}, {100, 0}, {124, 124});
  Text(*entry, "CoinValue", "0", kCaption, colours.text, {0, 0.5f}, {370, -26}, {300, 80}, engine::TextAlign::Left);
  engine::Label& title =
      Text(*entry, "Title", "", kSmall, colours.muted, {0, 0.5f}, {370, 34}, {300, 56}, engine::TextAlign::Left);
  // No text is given here, because titles differ per pack and come in two languages from the
  // settings.
  title.GetNode().AddComponent<LocalizedText>();
  // The button has no operation yet and the price is empty: both belong to a particular product,
  // which the template does not know.
  engine::Button& button =
      Kit::MakeButton(*entry, "Button", ButtonKind::Primary, colours, {1, 0.5f}, {-146, 0}, {240, 120});
  Text(button.GetNode(), "PriceString", "", kLabel, colours.onColour, {0.5f, 0.5f}, {0, -3}, {230, 100});
  return entry;
}

void BuildStore(engine::Node& root, UIManager& ui, const Palette& colours) {
  const Kit::Overlay overlay =
      Kit::MakeOverlay(root, "StoreUI", colours, {880, 1060}, 880, &ui, &UIManager::HideStoreUI);
  engine::Node& card = *overlay.card;
  ui.storeUI = overlay.layer;
  Words(card, "Title", "store.title", kPanelTitle, colours.text, {0.5f, 0}, {0, 110}, {600, 140});
  Wire(Kit::IconButton(card, "CloseButton", colours, ScreenArt::kClose, {1, 0}, {-84, 84}, {Key::Escape}), ui,
       &UIManager::HideStoreUI);
  engine::Node& list = card.AddChild("ProductList");
  // Four entries need 4 × 176 + 3 × 28 = 788 and fit in the 800. A fifth pack in the settings
  // would run past the list and the card.
  Place(list, {0.5f, 0}, {0, 220}, {780, 800}, {0.5f, 0});
  list.AddComponent<StackLayout>().spacing = 28;
  auto& store = overlay.layer->AddComponent<StoreUIController>();
  store.coinPackTemplate = MakeCoinPackTemplate(colours);
  store.productList = &list;
  store.screens = &ui;
  // The style is worked out now and captured by value. The palette is a local of BuildScreens and
  // is gone by the time the controller calls this function, so capturing colours by reference
  // would leave it dangling.
  const Kit::ButtonStyle unavailable = Kit::UnavailableStyle(colours);
  store.unavailableLook = [unavailable](engine::Node& button) {
    if (auto* press = button.GetComponent<engine::Button>()) Kit::Paint(*press, unavailable);
  };
}

// A few bits of confetti in the side colours, flying out from the middle whenever they are switched on.
void Confetti(engine::Node& parent, const Palette& colours) {
  // The spread is computed from the index instead of drawn at random, so each opening shows the
  // same burst.
  engine::Node& burst = Stretched(parent, "Confetti");
  constexpr int kPieces = 18;
  for (int i = 0; i < kPieces; ++i) {
    engine::Node& piece = burst.AddChild("Piece" + std::to_string(i));
    // The cast comes before the division, since i / kPieces in whole numbers would be 0 for each
    // piece. Pieces stand 20 degrees apart, and the i % 3 term shifts them so that they do not
    // form an even ring.
    const float angle = static_cast<float>(i) / kPieces * 6.2831853f + 0.3f * static_cast<float>(i % 3);
    // Four distances, 300 to 570. They repeat with the same i % 4 as the colours, so each side
    // colour keeps to one distance.
    const float reach = 300.0f + 90.0f * static_cast<float>(i % 4);
    // The 0.8 flattens the ring and the -60 lifts it. Piece 1 has an angle of about 0.65 and a
    // reach of 390, and ends near (311, 129).
    const Vec2 to{reach * std::cos(angle), reach * std::sin(angle) * 0.8f - 60};
    const float size = 22.0f + 6.0f * static_cast<float>(i % 3);
    // Even pieces are squares and odd ones strips of 0.55 of the height.
    Place(piece, {0.5f, 0.5f}, {0, 0}, {size, size * (i % 2 == 0 ? 1.0f : 0.55f)});
    auto& image = piece.AddComponent<engine::Image>();
    image.color = colours.sides[i % 4];
    image.cornerRadius = 5;
    image.raycastTarget = false;
    piece.AddComponent<engine::Animator>().AddState(
        "Burst", {engine::Tween::Slide({0, 0}, to, 0.7f), engine::Tween::Fade(1, 0, 0.5f, 0.6f),
                  engine::Tween::Pop(0.3f, 0.3f)});
    // Must be the name of the state added just above; PlayOnEnable finds it by that text.
    piece.AddComponent<PlayOnEnable>().state = "Burst";
  }
}

void BuildReward(engine::Node& root, UIManager& ui, const Palette& colours) {
  // The overlay has no card size and no closing operation: the parts are placed directly on the
  // layer, and the Collect button below is what closes it.
  const Kit::Overlay overlay = Kit::MakeOverlay(root, "RewardUI", colours, {0, 0}, 0, nullptr, nullptr, 1.0f);
  // Opaque: nothing of the screen below shows through the presentation (the gift button's label least of all).
  engine::Node& panel = *overlay.layer;
  auto& controller = panel.AddComponent<RewardUIController>();

  // The sunburst, the gift box, the reward and the congratulations share this centre, so one can
  // take over from another without a jump.
  constexpr float kCentre = 880;
  // Added before the other parts so that its rays lie behind them.
  engine::Image& sunburst = Picture(panel, "Sunburst", ScreenArt::kSunburst, {0.5f, 0}, {0, kCentre}, {1600, 1600},
                                    WithAlpha(colours.gold, 0.42f));
  auto& glow = sunburst.GetNode().AddComponent<engine::Animator>();
  glow.AddState("Glow", {engine::Tween::Pulse(1.1f, 2.4f)}).loop = true;
  // Names the state to begin with, as this glow has no trigger to start it.
  glow.entryState = "Glow";
  controller.sunburst = &sunburst.GetNode();

  Words(panel, "Heading", "gift.heading", kPanelTitle, colours.onColour, {0.5f, 0}, {0, 420}, {1000, 140});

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
  // The pop runs once on the controller's trigger, and next then hands over to the endless Glow.
  // There is no entry state, so the reward waits for that trigger.
  pop.AddState("Reward", {engine::Tween::Pop(0.6f, 0.3f)}, RewardUIController::kRewardTrigger).next = "Glow";
  pop.AddState("Glow", {engine::Tween::Pulse(1.05f, 1.2f)}).loop = true;
  controller.reward = &reward;
  controller.rewardText = &amount;

  engine::Node& congrats = panel.AddChild("Congrats");
  Place(congrats, {0.5f, 0}, {0, kCentre}, {1080, 800});
  Confetti(congrats, colours);
  Words(congrats, "Text", "gift.coinsAdded", kCaption, colours.onColour, {0.5f, 0.5f}, {0, 230}, {900, 90});
  controller.congratsText = &congrats;

  engine::Button& collect =
      Kit::IconCaptionButton(panel, "CollectButton", ButtonKind::Primary, colours, ScreenArt::kCoin, "gift.collect",
                             kBigCaption, {0.5f, 0}, {0, 1520}, {600, 180}, {Key::Enter, Key::Space, Key::Escape});
  collect.GetNode().GetComponent<engine::Image>()->cornerRadius = Kit::kBigRadius;
  // A white tint leaves the coin picture in its own colours.
  collect.GetNode().Find("Icon")->GetComponent<engine::Image>()->color = Color::White();
  Wire(collect, ui, &UIManager::HideRewardUI);
  PopsIn(collect.GetNode(), 0.6f, 0.25f);
  collect.GetNode().SetActive(false);
  // Sits on the panel and not on the hidden Collect button, so it can run while that button is off
  // and bring it up when the controller is done.
  auto& collectSwitch = panel.AddComponent<RewardCloseButton>();
  collectSwitch.controller = &controller;
  collectSwitch.button = &collect.GetNode();

  // The parts of the presentation start hidden and are shown by the controller as it goes; the
  // heading stays on. The loop reads the nodes back from the controller's handles, so it has to
  // come after they are set.
  for (engine::Node* node : {controller.animatedGiftBox.Get(), controller.reward.Get(), controller.congratsText.Get(),
                             controller.sunburst.Get()}) {
    node->SetActive(false);
  }
  ui.rewardUI = &panel;
}

void BuildShare(engine::Node& root, UIManager& ui, const GameConfig& config) {
  // The share panel builds itself and knows nothing of UIManager; this step connects the two by
  // storing its handles and wiring its close button.
  const SharePanel share = BuildSharePanel(root, config.look);
  ui.shareUI = share.shareUI;
  ui.shareUIController = share.controller;
  if (engine::Button* close = share.closeButton.Get()) {
    Wire(*close, ui, &UIManager::HideShareUI);
    // Escape is added just where the button has no shortcut yet, so keys chosen by the panel's own
    // code are kept and no second component appears.
    if (!close->GetNode().GetComponent<engine::KeyShortcut>()) {
      close->GetNode().AddComponent<engine::KeyShortcut>().keys = {Key::Escape};
    }
  }
}

}  // namespace

// Builds the complete tree once and answers handles to its root and its UIManager, which the later
// build steps take. The texture art and the palette come first because the parts below use them.
ScreensHandles BuildScreens(engine::Scene& scene, const GameConfig& config) {
  engine::Engine& engine = scene.GetEngine();
  ScreenArt::Register(engine.Textures());
  const Palette colours = ColoursOf(config.look);

  auto& info = scene.CreateNode("AppInfo").AddComponent<AppInfo>();
  info.APPSTORE_LINK = config.screens.links.appStore;
  info.PLAYSTORE_LINK = config.screens.links.playStore;
  info.FACEBOOK_LINK = config.screens.links.facebook;
  info.TWITTER_LINK = config.screens.links.twitter;
  auto& purchaser = scene.CreateNode("InAppPurchaser").AddComponent<InAppPurchaser>();
  // Copies each pack with its title in both languages, so a language change needs no second look
  // at the settings.
  for (const ScreensConfig::CoinPack& pack : config.screens.coinPacks) {
    purchaser.coinPacks.push_back(
        {pack.productName, pack.priceString, pack.coinValue, LocalText{pack.titleChinese, pack.titleEnglish}});
  }

  // ScreenShapesScene.cpp finds nodes by paths such as "Screens/MainCanvas/Score". A path that
  // finds nothing is skipped silently, so renaming this node or one on those paths loses its
  // placement without an error.
  engine::Node& root = scene.CreateNode("Screens");
  root.AddComponent<engine::RectTransform>().Stretch();
  auto& ui = root.AddComponent<UIManager>();

  // Drawn in this order: the title screen's background under everything of the canvas, the game-over layer
  // over the HUD, and the gift, the menu and the main button over that layer.
  engine::Node& canvas = Stretched(root, "MainCanvas");
  ui.mainCanvas = &canvas;
  BuildTitle(canvas, ui, colours, config.look);
  BuildHeader(canvas, ui, colours);
  BuildScore(canvas, ui, colours);
  BuildGameOver(canvas, ui, colours);
  BuildDailyReward(canvas, ui, colours);
  BuildMenu(canvas, ui, colours);
  BuildPlayButton(canvas, ui, colours);
  BuildAbsentFeatures(canvas, ui, colours);

  // The overlays are children of the root and come after the main canvas, so they cover everything
  // in it, including panels added to the canvas later.
  BuildSettings(root, ui, colours, engine, config.screens.links);
  BuildStore(root, ui, colours);
  BuildShare(root, ui, config);
  BuildReward(root, ui, colours);
  // Above every panel: the toast, for the screens' short messages and for where a share went.
  Toast& toast = Toast::Build(root, colours);
  ui.toast = &toast;
  root.AddComponent<ShareToasts>().toast = &toast;
  return {&root, &ui};
}

// Moves the countdown bar, built elsewhere, into the main canvas and places it there. Without a
// canvas it leaves the bar untouched. Call it before BuildPausePanel, whose panel is meant to be
// the canvas's last child and to cover the bar.
void AdoptCountDownSlider(const ScreensHandles& screens, engine::Node& track) {
  UIManager* ui = screens.manager.Get();
  engine::Node* canvas = ui ? ui->mainCanvas.Get() : nullptr;
  if (!canvas) return;
  track.SetParent(canvas, false);
  // Under the header, clear of the title and the reward button that share the screen with it after a game.
  if (auto* rect = track.GetComponent<engine::RectTransform>()) {
    // Equal anchors pin the bar to one point instead of stretching it, so it keeps the size it was
    // built with.
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0, 204};
  }
  ui->countDownSlider = &track;
}

// Adds the heading and the moving picture to a tutorial panel that already exists, then moves its
// hint below them. It does not check for earlier children, so it should run once per panel.
void DressTutorial(engine::Node& tutorialPanel, const GameConfig& config) {
  const Palette colours = ColoursOf(config.look);
  // Opaque: nothing of the screen behind shows through the card.
  if (auto* panel = tutorialPanel.GetComponent<engine::Panel>()) panel->color = WithAlpha(colours.soft, 1.0f);
  Words(tutorialPanel, "Heading", "howTo.heading", kTitle, colours.text, {0.5f, 0}, {0, 330}, {1000, 160});
  // One push, moving: the Left side's two tiles slide in as one block and stop at the Right side's tiles
  // that already fill the far column of the middle grid. Columns -3 … 2 of the strip: the Left side, the
  // middle grid, the (pushed) Right side.
  engine::Node& board = tutorialPanel.AddChild("Board");
  Place(board, {0.5f, 0}, {0, 730}, {860, 420});
  Surface(board, colours.secondary, 48, colours, config.look.boardEdge).raycastTarget = false;
  constexpr float kPitch = 118, kCell = 104;
  // Turns grid steps into a place relative to the board's centre. Columns -3 to 2 lie from -295 to
  // 295 and rows 0 and 1 at -59 and 59; the outer cells end at 347, inside the half width of 430.
  auto at = [&](float column, float row) { return Vec2{(column + 0.5f) * kPitch, (row - 0.5f) * kPitch}; };
  auto square = [&](engine::Node& parent, const std::string& name, Vec2 where, const char* sprite, Color colour) {
    engine::Image& image = Picture(parent, name.c_str(), sprite, {0.5f, 0.5f}, where, {kCell, kCell}, colour);
    image.cornerRadius = 20;
    return &image;
  };
  // The middle grid sits in a recess of its own, so it reads apart from the sides' slots.
  engine::Image& recess = Picture(board, "Middle", "", {0.5f, 0.5f}, {0, 0}, {2 * kPitch + 18, 2 * kPitch + 18},
                                  Kit::Darken(config.look.cell, 0.1f));
  recess.cornerRadius = 30;
  for (int row = 0; row < 2; ++row) {
    for (int column = -3; column < 3; ++column) {
      // Columns -1 and 0 are the middle grid; the other four are the sides' slots.
      const bool middle = column == -1 || column == 0;
      // Adding 3 keeps the minus sign out of the names: a row runs from column 0 to 5, as in
      // "Slot0_0" and "Cell0_2".
      const std::string name = (middle ? "Cell" : "Slot") + std::to_string(row) + "_" + std::to_string(column + 3);
      if (middle) {
        square(board, name, at(static_cast<float>(column), static_cast<float>(row)), "", config.look.cell);
      } else {
        square(board, name, at(static_cast<float>(column), static_cast<float>(row)), kSlotOutlineTexture,
               config.look.slotOutline);
      }
    }
  }
  auto tile = [&](engine::Node& parent, const std::string& name, Vec2 where, Color colour, const char* arrow) {
    engine::Node& node = parent.AddChild(name);
    Place(node, {0.5f, 0.5f}, where, {kCell, kCell});
    Surface(node, colour, 22, colours, Kit::Darken(colour, 0.22f)).raycastTarget = false;
    Picture(node, "Arrow", arrow, {0.5f, 0.5f}, {0, 0}, {58, 58}, WithAlpha(colours.onColour, 0.9f));
  };
  // The occupied far column, lit from behind when the block stops against it.
  engine::Node& glow = board.AddChild("StopGlow");
  Place(glow, {0.5f, 0.5f}, {0, 0}, {860, 420});
  for (int row = 0; row < 2; ++row) {
    Picture(glow, ("Ring" + std::to_string(row)).c_str(), kMarkRingTexture, {0.5f, 0.5f},
            at(0, static_cast<float>(row)), {kCell + 34, kCell + 34}, colours.primary);
  }
  for (int row = 0; row < 2; ++row) {
    tile(board, "Filled" + std::to_string(row), at(0, static_cast<float>(row)), colours.sides[3],
         ScreenArt::kArrowLeft);
  }
  // The block: the Left side's tiles, in its outer column.
  engine::Node& block = board.AddChild("Block");
  // y is 0, midway between the two rows, since the block is one node holding both tiles. Moving
  // that node moves them together, at -59 and +59 within it.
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
  // Added to the board and not to the block, so the loop can move the block, the fingertip and the
  // glow independently. The fingertip is also the board's child and does not slide along with the
  // block.
  auto& loop = board.AddComponent<HowToPlayLoop>();
  loop.block = &block;
  loop.tapRing = &ring.GetNode();
  loop.stopGlow = &glow;
  loop.blockHome = home;
  loop.tapAt = at(-3, 0);
  loop.pitch = kPitch;
  // Two steps of 118 take the block from -295 to -59, which is column -1, right beside the filled
  // column at 59. Changing the columns above means changing this count.
  loop.slideSteps = 2;
  // Sets the opening pose now, so the parts are already in place when the panel is first seen.
  loop.Pose(0);
  if (engine::Node* hint = tutorialPanel.Find("Hint")) {
    if (auto* rect = hint->GetComponent<engine::RectTransform>()) {
      // The hint came with the panel and has its own layout. It is pinned to the top centre before
      // its size is set, because sizeDelta is the actual size only when both anchors are equal.
      rect->anchorMin = rect->anchorMax = {0.5f, 0};
      rect->anchoredPosition = {0, 1160};
      rect->sizeDelta = {960, 300};
    }
  }
}

// Joins the character panel, built on its own, to the screens: UIManager gets its node to show and
// hide, and the close button gets its operation. Needs both to exist already; without a UIManager
// it does nothing.
void ConnectCharacterSelection(const ScreensHandles& screens, const CharacterSelectionHandles& panel) {
  UIManager* ui = screens.manager.Get();
  if (!ui) return;
  ui->characterSelectionUI = panel.characterSelectionUI;
  if (engine::Button* close = panel.closeButton.Get()) {
    Wire(*close, *ui, &UIManager::CloseCharacterSelectionScene);
    // As with the share panel, Escape is added just when the button brings no shortcut of its own.
    if (!close->GetNode().GetComponent<engine::KeyShortcut>()) {
      close->GetNode().AddComponent<engine::KeyShortcut>().keys = {Key::Escape};
    }
  }
}

}  // namespace Marrowen
