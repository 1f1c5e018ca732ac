// The screens on phones of every shape (CSS sizes at a device pixel ratio): on the start, play and game-over
// layouts and with a panel open, every button a tap reaches is at least 44 points each way and clear of the
// banner's strip, and the texts of the start and game-over screens are at least 12 points; the texts of the
// settings, share and skins panels too, and the share and skins panels draw their buttons at least 44 points
// (also on a desktop window); the HUD keeps to the top
// safe edge and the big button to the bottom one; landscape puts the HUD left and the buttons right of the board's
// column. Panels switch at once and fade as they go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensSession.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScreenZones.hpp"
#include "engine/ui/UiGroup.hpp"
#include "engine/ui/UiRaycast.hpp"
#include "game/flow/GameManager.hpp"
#include "game/look/ScreenShapes.hpp"
#include "game/screens/UIManager.hpp"

namespace Marrowen::e2e {
namespace {

struct Viewport {
  const char* name;
  engine::Vec2 css;
  float ratio;  // device pixels per CSS pixel
};

constexpr Viewport kViewports[] = {
    {"375x667", {375, 667}, 2}, {"390x844", {390, 844}, 3}, {"430x932", {430, 932}, 3}, {"844x390", {844, 390}, 3}};

// Desktop windows, in screen points (one pixel each).
constexpr Viewport kDesktopLandscape{"960x540", {960, 540}, 1};

// A launch on a phone's screen.
struct PhoneSession : ScreensSession {
  // `links`: the app's pages set, so the settings card shows its follow row (the tallest card).
  explicit PhoneSession(const Viewport& viewport, bool links = false) : ScreensSession(Language::English) {
    if (links) {
      config.screens.links.facebook = "https://example.org/facebook";
      config.screens.links.twitter = "https://example.org/twitter";
    }
    platform.SetScreenSize({viewport.css.x * viewport.ratio, viewport.css.y * viewport.ratio});
    engine.SetPixelsPerPoint(viewport.ratio);
    ratio = viewport.ratio;
    Load();
  }
  float ratio;
};

// The buttons a tap at their centre reaches (shown, on top), with their hit areas on the screen.
struct Reachable {
  std::string name;
  engine::Rect hit;    // pixels
  engine::Rect drawn;  // pixels
};

std::string PathOf(const engine::Node& node) {
  std::string path = node.Name();
  for (const engine::Node* up = node.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
  return path;
}

std::vector<Reachable> ReachableButtons(engine::Engine& engine) {
  std::vector<Reachable> reachable;
  for (const engine::TapTarget& target : engine::ReachableButtons(engine.GetScene())) {
    reachable.push_back({PathOf(*target.node.Get()), target.hit, target.drawn});
  }
  return reachable;
}

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The banner's strip on the screen (pixels): where its zone puts the design's strip.
engine::Rect BannerStrip(engine::Engine& engine) {
  const engine::UiScreen screen = engine::UiScreen::OfEngine(engine);
  const engine::Rect design{48, ScreenShapes::kBannerTop + 11, 984, 128};
  return screen.canvas.ToTarget(ScreenShapes::Banner().MapDesign(design, screen));
}

void ExpectTappable(PhoneSession& game, const std::string& where) {
  SCOPED_TRACE(where);
  const std::vector<Reachable> buttons = ReachableButtons(game.engine);
  EXPECT_FALSE(buttons.empty());
  const engine::Rect banner = BannerStrip(game.engine);
  const engine::Vec2 size = game.engine.ScreenSize();
  for (const Reachable& button : buttons) {
    EXPECT_GE(button.hit.width, 44 * game.ratio - 0.01f) << button.name;
    EXPECT_GE(button.hit.height, 44 * game.ratio - 0.01f) << button.name;
    EXPECT_FALSE(Overlaps(button.hit, banner)) << button.name << " lies on the banner";
    EXPECT_GE(button.hit.x, 0) << button.name;
    EXPECT_LE(button.hit.x + button.hit.width, size.x) << button.name;
    EXPECT_GE(button.hit.y, 0) << button.name;
    EXPECT_LE(button.hit.y + button.hit.height, size.y) << button.name;
  }
}

void CollectLabels(const engine::Node& node, std::vector<const engine::Label*>& out) {
  if (node.IsDestroyed() || !node.ActiveSelf()) return;
  if (const auto* label = node.GetComponent<engine::Label>(); label && label->Enabled() && !label->text.empty()) {
    out.push_back(label);
  }
  for (const auto& child : node.Children()) CollectLabels(*child, out);
}

// Every text shown is at least 12 points tall (its font size as drawn).
// (Of the whole screen, or of the part under `root`.)
void ExpectReadable(PhoneSession& game, const std::string& where, const std::string& root = {}) {
  SCOPED_TRACE(where);
  std::vector<const engine::Label*> labels;
  if (!root.empty()) {
    CollectLabels(game.At(root), labels);
  } else {
    for (const auto& top : game.engine.GetScene().Roots()) CollectLabels(*top, labels);
  }
  EXPECT_FALSE(labels.empty());
  const engine::UiScreen screen = engine::UiScreen::OfEngine(game.engine);
  for (const engine::Label* label : labels) {
    const auto* rect = label->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    const float points = label->fontSize * rect->Placement().UniformScale() * screen.canvas.scale / game.ratio;
    EXPECT_GE(points, engine::kMinimumTextPoints - 0.05f) << PathOf(label->GetNode()) << " \"" << label->text << "\"";
  }
}

// Every button a tap reaches is drawn (not only hit) at least 44 points each way, and lies clear of the banner.
void ExpectDrawnLargeEnough(PhoneSession& game, const std::string& where) {
  SCOPED_TRACE(where);
  const std::vector<Reachable> buttons = ReachableButtons(game.engine);
  EXPECT_FALSE(buttons.empty());
  const engine::Rect banner = BannerStrip(game.engine);
  for (const Reachable& button : buttons) {
    EXPECT_GE(button.drawn.width, 44 * game.ratio - 0.01f) << button.name;
    EXPECT_GE(button.drawn.height, 44 * game.ratio - 0.01f) << button.name;
    EXPECT_FALSE(Overlaps(button.drawn, banner)) << button.name << " is drawn on the banner";
  }
}

engine::Rect ScreenRect(ScreensSession& game, const std::string& path) {
  return game.At(path).GetComponent<engine::RectTransform>()->ScreenRect();
}

TEST(ScreenShapes, EveryButtonIsLargeEnoughAndClearOfTheBannerOnEveryPhone) {
  for (const Viewport& viewport : kViewports) {
    SCOPED_TRACE(viewport.name);
    PhoneSession game(viewport);
    ExpectTappable(game, "start");
    ExpectReadable(game, "start");
    ASSERT_TRUE(game.Tap("MainCanvas/MenuButtons/SettingsButton"));
    ExpectTappable(game, "settings");
    game.PressKey(engine::Key::Escape);
    ASSERT_TRUE(game.Tap("MainCanvas/MenuButtons/StoreButton"));
    ExpectTappable(game, "store");
    game.PressKey(engine::Key::Escape);
    ASSERT_TRUE(game.Tap("MainCanvas/PlayButton"));
    ASSERT_TRUE(game.RunUntilDealt());
    game.Manager().GameOver();
    ASSERT_TRUE(game.RunUntil([&] { return game.Ui().Layout() == "GameOver"; }, 3));
    game.platform.RunFor(0.4);  // the card's pop in over
    ExpectTappable(game, "game over");
    ExpectReadable(game, "game over");
  }
}

// The settings, share and skins panels on phones of every shape and on a landscape desktop window: their texts
// at least 12 points, nothing to tap on the banner, and the share and skins panels (arranged anew in
// landscape) draw every button at least 44 points.
TEST(ScreenShapes, ThePanelsAreDrawnLargeEnoughOnEveryShape) {
  std::vector<Viewport> viewports(std::begin(kViewports), std::end(kViewports));
  viewports.push_back(kDesktopLandscape);
  for (const Viewport& viewport : viewports) {
    SCOPED_TRACE(viewport.name);
    PhoneSession game(viewport, true);
    UIManager& ui = game.Ui();
    ASSERT_NE(nullptr, game.engine.GetScene().Find("Screens/SettingsUI/Card/Follow"));
    ASSERT_TRUE(game.Tap("MainCanvas/MenuButtons/SettingsButton"));
    game.platform.RunFor(0.4);
    ExpectTappable(game, "settings");
    ExpectReadable(game, "settings", "SettingsUI");
    game.PressKey(engine::Key::Escape);
    ui.ShowShareUI();
    game.platform.RunFor(0.4);
    ExpectTappable(game, "share");
    ExpectDrawnLargeEnough(game, "share");
    ExpectReadable(game, "share", "ShareUI");
    game.PressKey(engine::Key::Escape);
    ASSERT_FALSE(ScreensSession::Shown(ui.shareUI));
    ASSERT_TRUE(game.Tap("MainCanvas/MenuButtons/CharactersButton"));
    game.platform.RunFor(0.6);
    ExpectTappable(game, "skins");
    ExpectDrawnLargeEnough(game, "skins");
    ExpectReadable(game, "skins", "CharacterSelectionUI");
  }
}

TEST(ScreenShapes, TheHudKeepsToTheTopAndTheBigButtonToTheBottom) {
  for (const Viewport& viewport : kViewports) {
    SCOPED_TRACE(viewport.name);
    PhoneSession game(viewport);
    const engine::Vec2 size = game.engine.ScreenSize();
    const float margin = 48 * engine::UiScreen::OfEngine(game.engine).canvas.scale;  // the design's safe margin
    const engine::Rect best = ScreenRect(game, "MainCanvas/Header/Best");
    const engine::Rect play = ScreenRect(game, "MainCanvas/PlayButton");
    if (viewport.css.x < viewport.css.y) {
      // Portrait: the pills one margin below the top; the big button as far above the bottom as in the design.
      EXPECT_NEAR(best.y, margin, 1.0f);
      EXPECT_NEAR(size.y - (play.y + play.height), (1920 - 1734) * margin / 48, 1.0f);
    } else {
      // Landscape: the HUD in the left column, the big button in the right one, the board's column between.
      const float middleLeft = size.x * 0.5f - 540 * margin / 48;
      EXPECT_LT(best.x + best.width, middleLeft);
      EXPECT_GT(play.x, size.x * 0.5f + 540 * margin / 48 - 1);
      // The pills at the column's top, the big button low in its column, where the thumb rests.
      EXPECT_LT(best.y, size.y * 0.1f);
      EXPECT_GT(play.y + play.height, size.y * 0.8f);
    }
  }
}

// A panel is on the moment it is opened and off the moment it is closed; the fade is only drawn.
TEST(ScreenShapes, PanelsSwitchAtOnceAndFadeOutWithinTheirTime) {
  PhoneSession game(kViewports[1]);
  engine::Node& settings = game.At("SettingsUI");
  ASSERT_TRUE(game.Tap("MainCanvas/MenuButtons/SettingsButton"));
  EXPECT_TRUE(settings.ActiveSelf());
  game.PressKey(engine::Key::Escape);
  EXPECT_FALSE(settings.ActiveSelf());
  // Nothing of the closed panel takes a tap while it fades: the menu behind answers at once.
  EXPECT_TRUE(game.Tap("MainCanvas/MenuButtons/StoreButton"));
  const auto* group = settings.GetComponent<engine::UiGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_LE(group->fadeOutSeconds, 0.4f);
  EXPECT_GT(group->fadeOutSeconds, 0.0f);
  // Every panel fades out, none for longer than a transition may block.
  for (const char* panel : {"SettingsUI", "StoreUI", "RewardUI", "ShareUI", "CharacterSelectionUI"}) {
    const auto* fading = game.At(panel).GetComponent<engine::UiGroup>();
    ASSERT_NE(fading, nullptr) << panel;
    EXPECT_FLOAT_EQ(fading->fadeOutSeconds, 0.18f) << panel;
  }
}

}  // namespace
}  // namespace Marrowen::e2e
