// The five layouts of the screens, node by node: what each switches on, off, or leaves as it was, from a
// screen with every node on and from one with every node off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScreensSession.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/flow/GameManager.hpp"

namespace Marrowen::e2e {
namespace {

// What a layout does to a node: on, off, leave it, the reward button's rule, or the new-best rule.
enum class Effect { On, Off, Keep, RewardButton, NewBest };
constexpr Effect on = Effect::On, off = Effect::Off, keep = Effect::Keep, reward = Effect::RewardButton,
                 best = Effect::NewBest;

struct Row {
  const char* node;
  std::function<engine::Handle<engine::Node>(UIManager&)> find;
  Effect reset, start, game, gameOver, startJixu;
};

engine::Handle<engine::Node> ScoreNode(UIManager& ui) { return &ui.score->GetNode(); }

#define NODE(member) #member, [](UIManager & ui) { return ui.member; }

const std::vector<Row>& Table() {
  static const std::vector<Row> rows = {
      // node                       Reset Start   Game  GameOver StartJIXU
      {NODE(header), off, on, on, on, on},
      {NODE(title), off, on, off, off, on},
      {NODE(JIXU), keep, off, off, on, off},
      {"score", ScoreNode, off, keep, on, on, keep},
      {NODE(newBestScore), off, keep, keep, best, keep},
      {NODE(playBtn), off, on, off, off, on},
      {NODE(restartBtn), keep, off, off, on, off},
      {NODE(menuButtons), off, on, off, on, on},
      {NODE(dailyRewardBtn), off, reward, off, reward, keep},
      {NODE(countDownSlider), off, keep, on, keep, keep},
      {NODE(settingsUI), off, off, keep, off, off},
      {NODE(characterSelectionUI), off, keep, keep, keep, keep},
      {NODE(storeUI), off, keep, keep, keep, keep},
      {NODE(shareUI), off, keep, keep, keep, keep},
      {NODE(shareBtn), keep, off, keep, keep, off},
      {NODE(watchRewardedAdBtn), off, keep, off, keep, keep},
      {NODE(iapPurchaseBtn), off, keep, keep, keep, keep},
      {NODE(removeAdsBtn), off, keep, keep, keep, keep},
      {NODE(restorePurchaseBtn), off, keep, keep, keep, keep},
  };
  return rows;
}

struct Layout {
  const char* name;
  const char* layoutName;  // what UIManager::Layout answers afterwards
  void (UIManager::*apply)();
  Effect Row::*column;
  bool rewardButtonOnlyBeforeTheFirstGame;
};

const Layout kLayouts[] = {
    {"Reset", "Reset", &UIManager::Reset, &Row::reset, false},
    {"ShowStartUI", "Start", &UIManager::ShowStartUI, &Row::start, true},
    {"ShowGameUI", "Game", &UIManager::ShowGameUI, &Row::game, false},
    {"ShowGameOverUI", "GameOver", &UIManager::ShowGameOverUI, &Row::gameOver, false},
    {"ShowStartJIXUUI", "StartJIXU", &UIManager::ShowStartJIXUUI, &Row::startJixu, false},
};

struct World {
  int gameCount;
  bool rewardDisabled;
  bool newHighScore;
};

TEST(ScreenLayouts, EachLayoutSwitchesItsNodesAndLeavesTheRestAsTheyWere) {
  ScreensSession game;
  game.Load();
  UIManager& ui = game.Ui();
  for (const World world : {World{0, false, false}, World{1, false, true}, World{0, true, true}}) {
    GameManager::SetGameCount(world.gameCount);
    game.Reward().disable = world.rewardDisabled;
    game.Score().Reset();
    if (world.newHighScore) game.Score().AddScore(game.Score().HighScore() + 1);
    ASSERT_EQ(world.newHighScore, game.Score().HasNewHighScore());
    for (const Layout& layout : kLayouts) {
      for (const bool before : {true, false}) {
        SCOPED_TRACE(std::string(layout.name) + " from every node " + (before ? "on" : "off") + ", games " +
                     std::to_string(world.gameCount) + (world.rewardDisabled ? ", reward disabled" : "") +
                     (world.newHighScore ? ", new best" : ""));
        for (const Row& row : Table()) row.find(ui)->SetActive(before);
        (ui.*layout.apply)();
        EXPECT_EQ(layout.layoutName, ui.Layout());
        for (const Row& row : Table()) {
          bool expected = before;
          switch (row.*layout.column) {
            case Effect::On:
              expected = true;
              break;
            case Effect::Off:
              expected = false;
              break;
            case Effect::Keep:
              break;
            case Effect::RewardButton: {
              const bool shows =
                  !world.rewardDisabled && (!layout.rewardButtonOnlyBeforeTheFirstGame || world.gameCount == 0);
              expected = shows || before;
              break;
            }
            case Effect::NewBest:
              expected = world.newHighScore;
              break;
          }
          EXPECT_EQ(expected, row.find(ui)->ActiveSelf()) << row.node;
        }
      }
    }
  }
  GameManager::SetGameCount(0);
}

// On start the screens look the animators up, then Reset and the start layout; the start routines leave the
// start layout in place (the state stays Prepare), with the reward button of the launch's first screen.
TEST(ScreenLayouts, TheSceneOpensOnTheStartLayout) {
  ScreensSession game;
  game.Load();
  UIManager& ui = game.Ui();
  EXPECT_EQ(ui.scoreAnimator.Get(), ui.score->GetNode().GetComponent<engine::Animator>());
  EXPECT_EQ(ui.dailyRewardAnimator.Get(), ui.dailyRewardBtn->GetComponent<engine::Animator>());
  ASSERT_NE(ui.scoreAnimator.Get(), nullptr);
  ASSERT_NE(ui.dailyRewardAnimator.Get(), nullptr);
  for (const auto& shown : {ui.header, ui.title, ui.playBtn, ui.menuButtons, ui.dailyRewardBtn, ui.mainCanvas}) {
    EXPECT_TRUE(ScreensSession::Shown(shown)) << shown->Name();
  }
  for (const auto& hidden :
       {ui.JIXU, ui.restartBtn, engine::Handle<engine::Node>(&ui.score->GetNode()), ui.newBestScore, ui.countDownSlider,
        ui.settingsUI, ui.storeUI, ui.shareUI, ui.characterSelectionUI, ui.rewardUI, ui.shareBtn, ui.leaderboardBtn,
        ui.achievementBtn, ui.watchRewardedAdBtn, ui.iapPurchaseBtn, ui.removeAdsBtn, ui.restorePurchaseBtn}) {
    EXPECT_FALSE(ScreensSession::Shown(hidden)) << hidden->Name();
  }
  EXPECT_EQ(GameState::Prepare, game.Manager().GetGameState());
  EXPECT_EQ("Start", ui.Layout());
}

}  // namespace
}  // namespace Marrowen::e2e

namespace Marrowen::e2e {
namespace {

// Every button of the screens' own panels can be hit by a finger (at least 120 × 120 reference pixels) and
// lies above the banner's strip (the bottom 150 of the 1920 reference pixels).
TEST(ScreenLayouts, ButtonsAreBigEnoughAndClearOfTheBanner) {
  ScreensSession game;
  game.Load();
  UIManager& ui = game.Ui();
  ui.ShowStoreUI();  // its entries are made and placed when it first opens
  game.platform.RunFor(0.5);
  int checked = 0;
  for (const char* panel : {"MainCanvas", "SettingsUI", "StoreUI", "RewardUI"}) {
    std::vector<engine::Button*> buttons;
    game.At(panel).GetComponentsInChildren(buttons);
    for (const engine::Button* button : buttons) {
      if (button->GetNode().Name() == "Backdrop") continue;  // the dimmed screen around a card
      const engine::Rect rect = button->GetNode().GetComponent<engine::RectTransform>()->CanvasRect();
      SCOPED_TRACE(std::string(panel) + "/" + button->GetNode().Name());
      EXPECT_GE(rect.width, 120.0f);
      EXPECT_GE(rect.height, 120.0f);
      EXPECT_LE(rect.y + rect.height, 1920.0f - 150.0f);
      EXPECT_GE(rect.y, 48.0f);
      EXPECT_GE(rect.x, 48.0f);
      EXPECT_LE(rect.x + rect.width, 1080.0f - 48.0f);
      ++checked;
    }
  }
  EXPECT_GT(checked, 25);
}

}  // namespace
}  // namespace Marrowen::e2e
