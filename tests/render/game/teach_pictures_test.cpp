// What teaches the rule and explains a loss, read back from the real renderer: frames of the how-to-play
// card's moving push, the first board's hint and the ring of a failed push, written as
// <test-output>/teach-*.png, with a few pixels of each checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "WindowedGame.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/autoplay/BoardReader.hpp"
#include "game/board/BoardMovement.hpp"
#include "game/board/MiscSetting.hpp"
#include "game/board/Tile.hpp"
#include "game/flow/GameManager.hpp"
#include "game/guide/FirstBoardHint.hpp"
#include "game/guide/HowToPlayLoop.hpp"
#include "game/look/FailedPushMark.hpp"
#include "game/screens/UIManager.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen::render {
namespace {

struct Teach : ::testing::TestWithParam<Language> {
  std::string Name(const std::string& what) const {
    return "teach-" + what + (GetParam() == Language::Chinese ? "-zh" : "-en");
  }
  void Speak(WindowedGame& game) const {
    GameLanguage::Load(game.Engine().Prefs(), GetParam() == Language::Chinese ? "zh_CN.UTF-8" : "en_GB.UTF-8");
    GameManager::SetGameCount(0);
  }
};

TEST_P(Teach, TheHowToPlayCardShowsASideSlidingInAsOneBlock) {
  WindowedGame game;
  REQUIRE_WINDOW(game);
  Speak(game);
  auto* misc = game.Engine().GetScene().FindComponent<MiscSetting>();
  ASSERT_NE(misc, nullptr);
  misc->tutorialPanel->SetActive(true);
  game.RunFrames(40);  // the card has faded in: the pictures show it, not the start screen through it
  auto* loop = misc->tutorialPanel->GetComponentInChildren<HowToPlayLoop>();
  ASSERT_NE(loop, nullptr);
  const GameConfig::Look& look = game.Config().look;
  const engine::Node& firstTile = *loop->block->Find("Tile0");
  const engine::Rect home = ScreenRectOf(firstTile);

  const struct {
    const char* name;
    float at;
  } frames[] = {{"howto-1-rest", 0.3f},
                {"howto-2-tap", HowToPlayLoop::kTapAt},
                {"howto-3-sliding", HowToPlayLoop::kSlideFrom + 0.15f},
                {"howto-4-stopped", HowToPlayLoop::kSlideFrom + HowToPlayLoop::kSlideTime + 0.5f},
                {"howto-5-fading", HowToPlayLoop::kFadeFrom + 0.15f}};
  for (const auto& frame : frames) {
    loop->Pose(frame.at);
    game.RunFrames(1);
    loop->Pose(frame.at);  // held there for the picture (the frame's update moved it on by a step)
    game.RunFrames(1);
    const engine::Bitmap picture = game.Capture(Name(frame.name));
    ASSERT_FALSE(picture.Empty());
    if (frame.at < HowToPlayLoop::kTapAt) {
      EXPECT_LT(ColourDistance(PixelAt(picture, {home.x + home.width * 0.2f, home.y + home.height * 0.8f}), look.left),
                0.2f)
          << "the Left tile waits at home";
    }
  }
  // Stopped two cells on, against the filled column: the tile is drawn there, and its home is empty.
  loop->Pose(HowToPlayLoop::kSlideFrom + HowToPlayLoop::kSlideTime + 0.5f);
  game.RunFrames(1);
  loop->Pose(HowToPlayLoop::kSlideFrom + HowToPlayLoop::kSlideTime + 0.5f);
  game.RunFrames(1);
  const engine::Bitmap stopped = game.Capture(Name("howto-check"));
  const engine::Rect there = ScreenRectOf(firstTile);
  EXPECT_NEAR(there.x - home.x, 2 * loop->pitch * there.width / 104.0f, 2.0f);
  EXPECT_LT(ColourDistance(PixelAt(stopped, {there.x + there.width * 0.2f, there.y + there.height * 0.8f}), look.left),
            0.2f);
  EXPECT_GT(ColourDistance(PixelAt(stopped, {home.x + home.width * 0.2f, home.y + home.height * 0.8f}), look.left),
            0.3f);
}

TEST_P(Teach, TheFirstBoardPointsAtASideThatCanBePushed) {
  WindowedGame game;
  REQUIRE_WINDOW(game);
  Speak(game);
  game.Engine().Prefs().DeleteKey(FirstBoardHint::kDefaultShownKey);
  auto* hint = game.Engine().GetScene().FindComponent<FirstBoardHint>();
  ASSERT_NE(hint, nullptr);
  // The hint waits for the first deal of this scene: a fresh store reads as a first game.
  game.Engine().Scenes().LoadScene(game.Engine().Scenes().ActiveSceneName());
  game.RunFrames(2);
  hint = game.Engine().GetScene().FindComponent<FirstBoardHint>();
  ASSERT_TRUE(hint->Pending());
  ASSERT_TRUE(game.StartAndDeal());
  game.RunFrames(20);
  ASSERT_TRUE(hint->Shown());
  const engine::Bitmap picture = game.Capture(Name("first-board-hint"));
  const engine::Vec2 arrow = game.ScreenPoint(hint->ArrowAt());
  EXPECT_LT(ColourDistance(PixelAt(picture, arrow), game.Config().look.primaryButton), 0.25f) << "the arrow";
}

TEST_P(Teach, AFailedPushIsRingedInRed) {
  WindowedGame game;
  REQUIRE_WINDOW(game);
  Speak(game);
  ASSERT_TRUE(game.StartAndDeal());
  auto* movement = game.Engine().GetScene().FindComponent<BoardMovement>();
  auto* mark = game.Engine().GetScene().FindComponent<FailedPushMark>();
  ASSERT_NE(movement, nullptr);
  ASSERT_NE(mark, nullptr);
  // The sides of a working order, last first, until one does not fit.
  const auto order = FindSolvingOrder(*ReadDealtPattern(*movement->board));
  ASSERT_TRUE(order);
  std::vector<LayoutPosition> sides(order->rbegin(), order->rend());
  for (LayoutPosition side : sides) {
    if (mark->Shown()) break;
    const auto& tiles = movement->board->GetMovableTilesFromLayoutPosition(side);
    for (const auto& entry : tiles->Cells()) {
      if (Tile* tile = entry.Get()) {
        movement->OnATileClickedHandle(*tile);
        break;
      }
    }
    game.RunFrames(2);
  }
  ASSERT_TRUE(mark->Shown()) << "pushed last-first, some side does not fit";
  game.RunFrames(70);  // the tiles have slid and gone; the ring has flashed and holds
  const engine::Bitmap picture = game.Capture(Name("failed-push"));
  const FailedPushMark& shown = *mark;
  int red = 0;
  for (const engine::Vec3& at : shown.MarkedAt()) {
    // The ring's edge: a little inside the ring's outer side, towards the viewer.
    const float edge = movement->board->TileSize.x * shown.markSize * 0.38f;
    const engine::Vec2 pixel = game.ScreenPoint({at.x, at.y, at.z - edge});
    red += ColourDistance(PixelAt(picture, pixel), game.Config().look.timeBarLate) < 0.3f;
  }
  EXPECT_GT(red, 0) << "the red ring is drawn";

  // The game-over card says why.
  auto* ui = game.Engine().GetScene().FindComponent<UIManager>();
  ASSERT_TRUE(game.RunUntil([&] { return ui->JIXU->ActiveInHierarchy(); }, 400));
  game.RunFrames(20);  // the card's pop
  const engine::Bitmap over = game.Capture(Name("game-over-reason"));
  const engine::Node* reason = ui->JIXU->Find("Card/Reason");
  ASSERT_NE(reason, nullptr);
  EXPECT_EQ(GetParam() == Language::Chinese ? "这一推放不下" : "That push didn't fit",
            reason->GetComponent<engine::Label>()->text);
  const engine::Rect line = ScreenRectOf(*reason);
  int inked = 0;
  for (float y = line.y; y < line.y + line.height; y += 2) {
    for (float x = line.x; x < line.x + line.width; x += 2) {
      inked += ColourDistance(PixelAt(over, {x, y}), game.Config().look.timeBarLate) < 0.3f;
    }
  }
  EXPECT_GT(inked, 20) << "the reason is written in red";
}

INSTANTIATE_TEST_SUITE_P(Languages, Teach, ::testing::Values(Language::Chinese, Language::English),
                         [](const ::testing::TestParamInfo<Language>& info) {
                           return info.param == Language::Chinese ? "Chinese" : "English";
                         });

}  // namespace
}  // namespace Marrowen::render
