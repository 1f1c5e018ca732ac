// The screens on phones of every shape (CSS sizes at a device pixel ratio): on the start, play and game-over
// layouts and with a panel open, every button a tap reaches is at least 44 points each way and clear of the
// banner's strip; the HUD keeps to the top safe edge and the big button to the bottom one; landscape puts the
// HUD left and the buttons right of the board's column. Panels switch at once and fade as they go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensSession.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScreenZones.hpp"
#include "engine/ui/UiGroup.hpp"
#include "engine/ui/UiRaycast.hpp"
#include "game/flow/GameManager.hpp"
#include "game/look/ScreenShapes.hpp"

namespace Marrowen::e2e {
namespace {

struct Viewport {
  const char* name;
  engine::Vec2 css;
  float ratio;  // device pixels per CSS pixel
};

constexpr Viewport kViewports[] = {
    {"375x667", {375, 667}, 2}, {"390x844", {390, 844}, 3}, {"430x932", {430, 932}, 3}, {"844x390", {844, 390}, 3}};

// A launch on a phone's screen.
struct PhoneSession : ScreensSession {
  explicit PhoneSession(const Viewport& viewport) : ScreensSession(Language::English) {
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
  engine::Rect hit;  // pixels
};

std::string PathOf(const engine::Node& node) {
  std::string path = node.Name();
  for (const engine::Node* up = node.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
  return path;
}

std::vector<Reachable> ReachableButtons(engine::Engine& engine) {
  std::vector<Reachable> reachable;
  for (const engine::TapTarget& target : engine::ReachableButtons(engine.GetScene())) {
    reachable.push_back({PathOf(*target.node.Get()), target.hit});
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

engine::Rect ScreenRect(ScreensSession& game, const std::string& path) {
  return game.At(path).GetComponent<engine::RectTransform>()->ScreenRect();
}

TEST(ScreenShapes, EveryButtonIsLargeEnoughAndClearOfTheBannerOnEveryPhone) {
  for (const Viewport& viewport : kViewports) {
    SCOPED_TRACE(viewport.name);
    PhoneSession game(viewport);
    ExpectTappable(game, "start");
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
    ExpectTappable(game, "game over");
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
