// The banner advertisement and the share panel in the whole game on the headless platform: the house banner
// in the free strip at the bottom, clear of every button and of the board, across a game and a restart; the
// share panel over the game, driven by taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ads/TapAd.hpp"
#include "game/share/ScreenshotSharer.hpp"
#include "game/share/ShareUIController.hpp"
#include "support/GameSession.hpp"

namespace Marrowen::e2e {
namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

engine::Node* Strip(GameSession& game) { return game.engine.GetScene().Find("HouseBannerAd/Strip"); }
bool BannerShown(GameSession& game) {
  engine::Node* strip = Strip(game);
  return strip && strip->ActiveInHierarchy();
}
int BannerRoots(GameSession& game) {
  int count = 0;
  for (const auto& root : game.engine.GetScene().Roots()) {
    count += !root->IsDestroyed() && root->Name() == "HouseBannerAd";
  }
  return count;
}
TapAd& Ad(GameSession& game) { return *game.engine.GetScene().FindComponent<TapAd>(); }

// Nothing the player taps or looks at lies under the banner: no active button, no tile or slot of the board.
void ExpectBannerClearOfThePlay(GameSession& game, const std::string& when) {
  ASSERT_TRUE(BannerShown(game)) << when;
  const engine::Rect banner = Strip(game)->GetComponent<engine::RectTransform>()->CanvasRect();
  const engine::Vec2 canvas = game.engine.CanvasReference();
  EXPECT_GE(banner.y, canvas.y - 150.0f) << when;
  EXPECT_LE(banner.y + banner.height, canvas.y) << when;
  std::vector<engine::Button*> buttons;
  for (const auto& root : game.engine.GetScene().Roots()) {
    if (!root->IsDestroyed()) root->GetComponentsInChildren(buttons);
  }
  for (const engine::Button* button : buttons) {
    if (!button->IsActiveAndEnabled()) continue;
    const engine::Rect rect = button->GetNode().GetComponent<engine::RectTransform>()->CanvasRect();
    EXPECT_FALSE(Overlap(rect, banner)) << when << ": " << button->GetNode().Name();
  }
  const engine::Camera* camera = engine::Camera::Main(game.engine.GetScene());
  ASSERT_NE(nullptr, camera);
  BoardSpawner& spawner = game.Spawner();
  for (const auto* list : {&spawner.spawnedMovableTiles, &spawner.spawnedInputLayoutTiles}) {
    for (const auto& tile : *list) {
      if (!tile || !tile->ActiveInHierarchy()) continue;
      const engine::Vec3 size = tile->LossyScale();
      for (float dz : {-0.5f, 0.5f}) {
        const engine::Vec3 edge = tile->Position() + engine::Vec3{0, 0, dz * size.z};
        // The headless screen is the canvas, pixel for pixel.
        EXPECT_LT(camera->WorldToScreenPoint(edge).y, banner.y) << when << ": " << tile->Name();
      }
    }
  }
}

TEST(HouseBanner, ShowsInTheFreeStripClearOfTheButtonsAndTheBoardThroughAGameAndARestart) {
  GameSession game;
  game.config.levels = {BoardLevel("Short", 3, 3, 5)};
  engine::LogCapture log;
  game.Load();
  const double loadedBy = game.config.ads.houseInitSeconds + game.config.ads.houseLoadSeconds + 0.2;
  EXPECT_FALSE(BannerShown(game));
  ASSERT_TRUE(game.RunUntil([&] { return BannerShown(game); }, loadedBy));
  EXPECT_GE(game.Now(), game.config.ads.houseInitSeconds + game.config.ads.houseLoadSeconds - kStep);
  ExpectBannerClearOfThePlay(game, "the start screen");
  // The wiring waited for the SDK: the status line only has the initialisation's own word, and is hidden.
  EXPECT_EQ("ok", Ad(game).text->text);
  EXPECT_FALSE(Ad(game).text->GetNode().ActiveInHierarchy());

  ASSERT_TRUE(game.CloseTutorial());
  game.Manager().StartGame();
  ASSERT_TRUE(game.RunUntilDealt());
  ExpectBannerClearOfThePlay(game, "a dealt board");
  ASSERT_TRUE(game.RunUntilState(GameState::GameOver, 10));
  game.platform.RunFor(1.2);  // the game-over overlay
  ExpectBannerClearOfThePlay(game, "the game-over screen");

  const std::shared_ptr<ads::BannerAd> before = Ad(game)._tapBannerAd;
  game.Manager().RestartGame(0.2f);
  ASSERT_TRUE(game.RunUntil(
      [&] {
        return game.engine.GetScene().FindComponent<TapAd>() && Ad(game)._tapBannerAd &&
               Ad(game)._tapBannerAd != before;
      },
      1.0));
  game.Watch();
  // The SDK stays initialised for the whole run: the new TapAd loads at once, with no waiting message.
  EXPECT_EQ("ok", Ad(game).text->text);
  ASSERT_TRUE(game.RunUntil([&] { return BannerShown(game); }, game.config.ads.houseLoadSeconds + 0.2));
  EXPECT_EQ(1, BannerRoots(game));
  ASSERT_TRUE(game.RunUntilDealt());
  ExpectBannerClearOfThePlay(game, "a board after the restart");

  // The deployment's account never reaches the log.
  for (const engine::LogLine& line : log.Lines()) {
    for (const std::string& secret :
         {game.config.ads.mediaKey, game.config.ads.clientId, std::to_string(game.config.ads.mediaId)}) {
      EXPECT_EQ(std::string::npos, line.text.find(secret)) << line.text;
    }
  }
}

TEST(SharePanel, OverTheGameItTakesEveryTapAndSharesNothingWithoutACapture) {
  GameSession game;
  game.Load();
  ASSERT_TRUE(game.CloseTutorial());
  game.Manager().StartGame();
  ASSERT_TRUE(game.RunUntilDealt());

  auto* controller = game.engine.GetScene().FindComponent<ShareUIController>();
  ASSERT_NE(nullptr, controller);
  engine::Node& shareUI = controller->GetNode();
  EXPECT_FALSE(shareUI.ActiveInHierarchy());
  // Opened as the screens do: with the sharer's capture, which the headless platform never makes.
  controller->ImgTex = ScreenshotSharer::Instance()->CapturedScreenshot;
  shareUI.SetActive(true);
  game.platform.RunFrame();

  // A tap on the board goes to the panel's backdrop, not to a side.
  EXPECT_FALSE(game.TapSide(LayoutPosition::Left));
  EXPECT_TRUE(game.pushes.empty());

  const auto tap = [&](const char* path) {
    engine::Node* node = shareUI.Find(path);
    ASSERT_NE(nullptr, node) << path;
    game.platform.Tap(node->GetComponent<engine::RectTransform>()->ScreenRect().Center());
    game.platform.RunFrame();
  };
  tap("Card/Toolbar/FormatSwitch/PngButton");
  EXPECT_EQ(ImageFormat::PNG, controller->ImageType);
  EXPECT_TRUE(controller->noImageMsg->ActiveInHierarchy());
  engine::LogCapture log;
  tap("Card/Toolbar/ShareButton");
  EXPECT_EQ((std::vector<engine::LogLine>{{engine::LogLevel::Info, "SharePNG failed: no captured screenshot."}}),
            log.Lines());

  // Closed, it lets the taps through to the board again.
  shareUI.SetActive(false);
  for (LayoutPosition side : {LayoutPosition::Left, LayoutPosition::Right, LayoutPosition::Top}) {
    if (game.TapSide(side)) break;
  }
  EXPECT_FALSE(game.pushes.empty());
}

}  // namespace
}  // namespace Marrowen::e2e
