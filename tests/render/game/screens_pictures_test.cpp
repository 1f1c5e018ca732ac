// What a player sees of the screens, read back from the real renderer: every layout and panel is written as
// <test-output>/screens-*.png, and a few pixels of each are checked (the main button in the primary colour,
// the dimmed backdrop of an open panel, the gold of the reward).
#include <gtest/gtest.h>

#include <string>

#include "WindowedGame.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/board/PlayerController.hpp"
#include "game/flow/GameManager.hpp"
#include "game/progress/DailyRewardController.hpp"
#include "game/progress/ScoreManager.hpp"
#include "game/screens/PauseController.hpp"
#include "game/screens/RewardUIController.hpp"
#include "game/screens/UIManager.hpp"
#include "game/share/ShareUIController.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen {
// Read by the test framework when it names a case.
static void PrintTo(Language language, std::ostream* out) {
  *out << (language == Language::Chinese ? "Chinese" : "English");
}
}  // namespace Marrowen

namespace Marrowen::render {
namespace {

// The result of FindComponent is dereferenced unchecked, so the scene must already hold a
// UIManager: the tests call this only after REQUIRE_WINDOW.
UIManager& Ui(WindowedGame& game) { return *game.Engine().GetScene().FindComponent<UIManager>(); }

// A point inside a button's face, clear of its caption and icon: near its left end, half-way down.
engine::Vec2 FaceOf(const engine::Node& button) {
  // Both offsets are taken from the height, so a wide button is still sampled near its left end. A
  // button 400 by 100 at (50, 200) gives the point (85, 245).
  const engine::Rect rect = ScreenRectOf(button);
  return {rect.x + rect.height * 0.35f, rect.y + rect.height * 0.45f};
}

// A plain mean of the three channels with alpha ignored, so 0 is black and 1 is white. The
// thresholds in the tests are on this scale.
float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }

// A launch in a window with the language picked, run until the screens are up.
struct Shots {
  // Launch() is evaluated as the argument of the game's constructor, so the count of games is back
  // to zero before the game is built. The language can be loaded only afterwards, because it needs
  // the engine's preferences.
  explicit Shots(Language language) : game(Launch()) {
    GameLanguage::Load(game.Engine().Prefs(), language == Language::Chinese ? "zh_CN.UTF-8" : "en_GB.UTF-8");
    game.RunFrames(20);
  }
  static WindowedGameOptions Launch() {
    GameManager::SetGameCount(0);  // a new launch: no game has ended yet
    return {};
  }
  WindowedGame game;
};

class ScreensPictures : public ::testing::TestWithParam<Language> {
 protected:
  // The language suffix keeps the two runs of a test from writing over each other's picture:
  // "start" becomes "screens-start-zh" or "screens-start-en".
  std::string Name(const std::string& what) const {
    return "screens-" + what + (GetParam() == Language::Chinese ? "-zh" : "-en");
  }
};

TEST_P(ScreensPictures, StartGameAndGameOver) {
  Shots shots(GetParam());
  WindowedGame& game = shots.game;
  REQUIRE_WINDOW(game);
  const GameConfig::Look& look = game.Config().look;
  UIManager& ui = Ui(game);

  const engine::Bitmap start = game.Capture(Name("start"));
  ASSERT_FALSE(start.Empty());
  EXPECT_LT(ColourDistance(PixelAt(start, FaceOf(*ui.playBtn)), look.primaryButton), 0.12f) << "the play button";
  const engine::Rect gift = ScreenRectOf(*ui.dailyRewardBtn);
  EXPECT_LT(ColourDistance(PixelAt(start, {gift.x + gift.width - 40, gift.y + gift.height * 0.5f}), look.coinFace),
            0.15f)
      << "a reward waits: the button is gold";
  // Nothing the player must tap lies in the banner's strip at the bottom.
  const engine::Vec2 screen = game.Engine().ScreenSize();
  for (const engine::Node* node : {ui.playBtn.Get(), ui.menuButtons.Get(), ui.dailyRewardBtn.Get()}) {
    const engine::Rect rect = ScreenRectOf(*node);
    // The strip is 150 units of a layout 1920 high, scaled to the real screen. On a screen 960
    // pixels high the lower edge of each node may reach 960 * 1770 / 1920 = 885.
    EXPECT_LE(rect.y + rect.height, screen.y * (1920.0f - 150.0f) / 1920.0f) << node->Name();
  }

  ASSERT_TRUE(game.StartAndDeal());
  // Adding more than the stored best makes a new record whatever earlier runs left in the
  // preferences: with a best of 10 it adds 13. The check of the new-best badge after the death
  // depends on this.
  ScoreManager::Instance()->AddScore(ScoreManager::Instance()->HighScore() + 3);
  game.RunFrames(20);
  const engine::Bitmap playing = game.Capture(Name("game"));
  const engine::Rect score = ScreenRectOf(ui.score->GetNode());
  // Every second pixel is read in both directions, about a quarter of the label's area, and each
  // comparison adds 0 or 1. The limit of 100 hits therefore stands for roughly 400 inked pixels.
  int inked = 0;
  for (float y = score.y; y < score.y + score.height; y += 2) {
    for (float x = score.x; x < score.x + score.width; x += 2)
      inked += ColourDistance(PixelAt(playing, {x, y}), look.text) < 0.3f;
  }
  EXPECT_GT(inked, 100) << "the score is drawn";

  // The event is raised directly, so no losing move has to be played. The card need not be up at
  // once, hence the wait of at most 90 frames for it.
  PlayerController::PlayerDied.Raise();
  ASSERT_TRUE(game.RunUntil([&] { return ui.JIXU->ActiveInHierarchy(); }, 90));
  game.RunFrames(20);  // the card's pop
  const engine::Bitmap over = game.Capture(Name("game-over"));
  EXPECT_TRUE(ui.newBestScore->ActiveInHierarchy());
  const engine::Node& resume = *ui.JIXU->Find("Card/ContinueButton");
  EXPECT_LT(ColourDistance(PixelAt(over, FaceOf(resume)), look.primaryButton), 0.12f) << "continue, the primary";
  const engine::Rect restart = ScreenRectOf(*ui.restartBtn);  // above its caption, whatever the language
  EXPECT_LT(ColourDistance(PixelAt(over, {restart.x + restart.width * 0.5f, restart.y + restart.height * 0.12f}),
                           look.secondaryButton),
            0.12f)
      << "restart, a secondary button";
  const engine::Rect badge = ScreenRectOf(*ui.newBestScore);
  EXPECT_LT(
      ColourDistance(PixelAt(over, {badge.x + badge.width * 0.22f, badge.y + badge.height * 0.5f}), look.coinFace),
      0.15f)
      << "the new-best badge";
  const engine::Rect card = ScreenRectOf(*ui.JIXU->Find("Card"));
  EXPECT_GT(Brightness(PixelAt(over, {card.x + 30, card.y + 30})), 0.95f) << "the continue card";
  // A point at the left edge of the screen, level with the middle of the card. The same pixel is
  // compared in both pictures, so the drop measures the dimming and not the colour that happens to
  // be there: 0.9 in play must fall below 0.65.
  const engine::Vec2 beside{12, card.y + card.height * 0.5f};
  EXPECT_LT(Brightness(PixelAt(over, beside)), Brightness(PixelAt(playing, beside)) - 0.25f)
      << "the board is dimmed behind the card";

  ui.ShowStartJIXUUI();
  game.RunFrames(10);
  const engine::Bitmap resumed = game.Capture(Name("continue"));
  EXPECT_LT(ColourDistance(PixelAt(resumed, FaceOf(*ui.playBtn)), look.primaryButton), 0.12f);
  // No title over the dealt board: where the name stood the picture is as in play.
  const engine::Rect logo = ScreenRectOf(*ui.title->Find("Logo"));
  // The logo's rectangle is used only as a place to look. The expected colour comes from the
  // picture taken in play, since what lies behind the title is the board and not one fixed colour.
  const engine::Vec2 middle{logo.x + logo.width * 0.5f, logo.y + logo.height * 0.5f};
  EXPECT_LT(ColourDistance(PixelAt(resumed, middle), PixelAt(playing, middle)), 0.12f) << "no title over the board";
}

// The pause button in play, the pause panel over the board, and the settings card opened from it.
TEST_P(ScreensPictures, ThePausePanel) {
  Shots shots(GetParam());
  WindowedGame& game = shots.game;
  REQUIRE_WINDOW(game);
  const GameConfig::Look& look = game.Config().look;
  UIManager& ui = Ui(game);
  auto& pause = *game.Engine().GetScene().FindComponent<PauseController>();
  ASSERT_TRUE(game.StartAndDeal());
  game.RunFrames(5);
  ASSERT_TRUE(pause.pauseButton->ActiveInHierarchy());
  const engine::Bitmap playing = game.Capture(Name("game-pause-button"));
  EXPECT_LT(ColourDistance(PixelAt(playing, ScreenRectOf(*pause.pauseButton->Find("BarLeft")).Center()), look.text),
            0.2f)
      << "the pause sign";
  // A fifth of the way across is on the face but to the left of its middle, where the sign is
  // drawn.
  const engine::Rect face = ScreenRectOf(*pause.pauseButton);
  EXPECT_GT(Brightness(PixelAt(playing, {face.x + face.width * 0.2f, face.y + face.height * 0.5f})), 0.9f)
      << "on a light round face";

  ASSERT_TRUE(pause.Pause());
  game.RunFrames(20);  // the panel fades and pops in, in real time
  const engine::Bitmap paused = game.Capture(Name("pause"));
  EXPECT_LT(ColourDistance(PixelAt(paused, FaceOf(pause.resumeButton->GetNode())), look.primaryButton), 0.12f)
      << "resume is the main button";
  EXPECT_LT(Brightness(PixelAt(paused, {8, 8})), Brightness(PixelAt(playing, {8, 8})) - 0.1f) << "the board is dimmed";

  // The game is not resumed first, so the settings open on top of a paused game. A pop-in driven
  // by game time would never finish here, and the check below would not find the card.
  ui.ShowSettingsUI();
  game.RunFrames(20);
  const engine::Bitmap settings = game.Capture(Name("pause-settings"));
  // The parent of the button is sampled, not the button itself, so the point falls near the left
  // end of the area that holds it.
  EXPECT_GT(Brightness(PixelAt(settings, FaceOf(*pause.settingsHowToPlayButton->GetNode().Parent()))), 0.9f)
      << "the settings card, popped in while game time stands still";
}

TEST_P(ScreensPictures, SettingsStoreAndCharacters) {
  Shots shots(GetParam());
  WindowedGame& game = shots.game;
  REQUIRE_WINDOW(game);
  const GameConfig::Look& look = game.Config().look;
  UIManager& ui = Ui(game);
  const engine::Bitmap start = game.Capture(Name("before-panels"));
  // Despite its name this is a point on the left edge, half-way down the screen. It is read before
  // and after the settings open, so `start` has to be captured while no panel is up.
  const engine::Vec2 corner{12, game.Engine().ScreenSize().y * 0.5f};

  ui.ShowSettingsUI();
  game.RunFrames(20);
  const engine::Bitmap settings = game.Capture(Name("settings"));
  EXPECT_LT(Brightness(PixelAt(settings, corner)), Brightness(PixelAt(start, corner)) - 0.25f)
      << "the backdrop dims the screen";
  EXPECT_LT(ColourDistance(PixelAt(settings, FaceOf(*ui.soundOnBtn)), look.secondaryButton), 0.12f) << "sound on";
  // Each panel is closed before the next one opens, so that every picture shows a single panel.
  ui.HideSettingsUI();

  ui.ShowStoreUI();
  game.RunFrames(20);
  const engine::Bitmap store = game.Capture(Name("store"));
  const engine::Node* list = ui.storeUI->Find("Card/ProductList");
  ASSERT_NE(list, nullptr);
  // The count is checked before the loop, because a list with missing entries would otherwise
  // pass: the loop looks only at the entries that are there.
  ASSERT_EQ(game.Config().screens.coinPacks.size(), list->Children().size());
  for (const auto& entry : list->Children()) {
    EXPECT_LT(ColourDistance(PixelAt(store, FaceOf(*entry->Find("Button"))), look.cell), 0.12f)
        << "no purchases here: the price buttons are drawn unavailable";
  }
  ui.HideStoreUI();

  ui.ShowCharacterSelectionScene();
  game.RunFrames(30);
  game.Capture(Name("characters"));
  // ActiveSelf reads the canvas's own switch, so this holds only if the canvas itself was turned
  // off and not merely something above it.
  EXPECT_FALSE(ui.mainCanvas->ActiveSelf()) << "the main canvas makes way for the panel";
  EXPECT_TRUE(ui.characterSelectionUI->ActiveInHierarchy());
  ui.CloseCharacterSelectionScene();
}

TEST_P(ScreensPictures, TheDailyRewardPresentation) {
  Shots shots(GetParam());
  WindowedGame& game = shots.game;
  REQUIRE_WINDOW(game);
  const GameConfig::Look& look = game.Config().look;
  UIManager& ui = Ui(game);
  // With both ends of the range equal the reward can only be 45, which the text is compared with
  // further down. The range has to be set before the reward is grabbed.
  DailyRewardController::Instance()->minRewardValue = DailyRewardController::Instance()->maxRewardValue = 45;
  ui.GrabDailyReward();
  const RewardUIController& reward = *ui.rewardUI->GetComponent<RewardUIController>();
  game.RunFrames(30);
  const engine::Bitmap shaking = game.Capture(Name("reward-gift"));
  const engine::Rect box = ScreenRectOf(*reward.animatedGiftBox);
  const engine::Color giftRed{0.9f, 0.28f, 0.3f, 1};
  // The point lies at 0.5 - 0.3 = 0.2 of the width and 0.7 of the height, low on the left side of
  // the box. The tolerance is wider than for the buttons, as the box is being animated.
  EXPECT_LT(ColourDistance(PixelAt(shaking, {box.x + box.width * 0.5f - box.width * 0.3f, box.y + box.height * 0.7f}),
                           giftRed),
            0.25f)
      << "the red of the gift box";
  ASSERT_TRUE(game.RunUntil([&] { return reward.congratsText->ActiveInHierarchy(); }, 600));
  game.RunFrames(40);  // the confetti has flown
  const engine::Bitmap done = game.Capture(Name("reward-coins"));
  const engine::Node* coin = reward.reward->Find("Coin");
  const engine::Rect coinRect = ScreenRectOf(*coin);
  EXPECT_LT(ColourDistance(PixelAt(done, {coinRect.x + coinRect.width * 0.3f, coinRect.y + coinRect.height * 0.5f}),
                           look.coinFace),
            0.2f)
      << "the coin";
  EXPECT_EQ("45", reward.rewardText->text);
  // The collect button is looked for only once the controller reports the presentation over. The
  // 400 frames are an upper limit, and the run stops as soon as the flag clears.
  ASSERT_TRUE(game.RunUntil([&] { return !reward.isRewarding; }, 400));
  game.RunFrames(20);
  game.Capture(Name("reward-collect"));
  EXPECT_TRUE(ui.rewardUI->Find("CollectButton")->ActiveInHierarchy());
}

TEST_P(ScreensPictures, TheSharePanelShowsTheGameAsItEnded) {
  Shots shots(GetParam());
  WindowedGame& game = shots.game;
  REQUIRE_WINDOW(game);
  UIManager& ui = Ui(game);
  ASSERT_TRUE(game.StartAndDeal());
  PlayerController::PlayerDied.Raise();
  ASSERT_TRUE(game.RunUntil([&] { return ui.JIXU->ActiveInHierarchy(); }, 90));
  game.RunFrames(20);
  ui.ShowShareUI();
  game.RunFrames(20);
  game.Capture(Name("share"));
  EXPECT_TRUE(ui.shareUI->ActiveInHierarchy());
  ASSERT_NE(ui.shareUIController->ImgTex, nullptr) << "the picture of the game as it ended";
  // The format is switched only if the panel opened on the clip, so that the last picture shows
  // the still image whichever format it started with.
  if (ui.shareUIController->ImageType == ImageFormat::GIF) ui.shareUIController->SwitchFormat();
  game.RunFrames(10);
  game.Capture(Name("share-picture"));
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensPictures, ::testing::Values(Language::Chinese, Language::English),
                         [](const ::testing::TestParamInfo<Language>& info) {
                           // The names become the last part of each test's name, as in
                           // Languages/ScreensPictures.ThePausePanel/Chinese. They must be unique
                           // and made of letters, digits or underscores.
                           return info.param == Language::Chinese ? "Chinese" : "English";
                         });

}  // namespace
}  // namespace Marrowen::render
