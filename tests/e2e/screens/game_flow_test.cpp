// A whole game through the screens' buttons: play, the game-over screen one second after the end (with the
// new-best badge or without it), continue (the level and the score kept) and restart (0.2 s later the scene
// reloads, passes through the start layout and plays).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ScreensSession.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiGroup.hpp"
#include "game/flow/GameManager.hpp"
#include "game/screens/ScreenButton.hpp"
#include "game/texts/GameTexts.hpp"

namespace Marrowen::e2e {
namespace {

// Taps play on the start screen and waits for the first board.
void TapPlay(ScreensSession& game) {
  ASSERT_TRUE(game.Tap(game.Ui().playBtn));
  ASSERT_EQ(GameState::Playing, game.Manager().GetGameState());
  ASSERT_TRUE(game.RunUntilDealt());
}

// Lets the board's countdown run out; answers when the game ended.
double RunOutOfTime(ScreensSession& game) {
  EXPECT_TRUE(game.RunUntilState(GameState::GameOver, game.config.levels.front().TotalTime() + 3));
  return game.stateChanges.back().time;
}

bool InGameLayout(UIManager& ui) {
  return ScreensSession::Shown(ui.header) && ScreensSession::Shown(&ui.score->GetNode()) &&
         ScreensSession::Shown(ui.countDownSlider) && !ScreensSession::Shown(ui.playBtn) &&
         !ScreensSession::Shown(ui.menuButtons) && !ScreensSession::Shown(ui.title) && !ScreensSession::Shown(ui.JIXU);
}

// On screen: switched on, and not faded out by a group on the way up.
bool Drawn(const engine::Handle<engine::Node>& node) {
  if (!ScreensSession::Shown(node)) return false;
  for (const engine::Node* n = node.Get(); n; n = n->Parent()) {
    if (const auto* group = n->GetComponent<engine::UiGroup>(); group && group->alpha <= 0) return false;
  }
  return true;
}

struct BestCase {
  const char* name;
  int storedBest;
  int cleared;  // boards cleared before the time runs out on the next one
  bool newBest;
};

void PrintTo(const BestCase& c, std::ostream* out) { *out << c.name; }

class GameOverScreen : public ::testing::TestWithParam<BestCase> {};

TEST_P(GameOverScreen, ShowsOneSecondAfterTheEndWithTheNewBestBadgeOnlyForANewBest) {
  ScreensSession game;
  game.engine.Prefs().SetInt(ScoreManager::HIGHSCORE, GetParam().storedBest);
  const BestCase& c = GetParam();
  game.config.levels = {BoardLevel("A", 4, 2, 10)};
  game.Load();
  ASSERT_NO_FATAL_FAILURE(TapPlay(game));
  EXPECT_TRUE(InGameLayout(game.Ui()));
  for (int board = 0; board < c.cleared; ++board) {
    ASSERT_TRUE(game.RunUntilDealt());
    ASSERT_TRUE(game.SolveBoard());
    ASSERT_TRUE(game.RunUntil([&] { return game.requests.size() == static_cast<std::size_t>(board) + 2; }, 3));
  }
  ASSERT_EQ(c.cleared, game.Score().Score());
  EXPECT_EQ("NewScore", game.Ui().scoreAnimator->CurrentState()) << "each point plays the score's state";
  const double endedAt = RunOutOfTime(game);

  UIManager& ui = game.Ui();
  ASSERT_TRUE(game.RunUntil([&] { return game.Now() - endedAt >= 1.0 - 2 * kStep; }, 2));
  EXPECT_FALSE(ScreensSession::Shown(ui.JIXU)) << "the game-over screen came early";
  EXPECT_TRUE(ScreensSession::Shown(ui.countDownSlider)) << "the in-game layout stays until then";
  ASSERT_TRUE(game.RunUntil([&] { return ScreensSession::Shown(ui.JIXU); }, 2 * kStep + kTimeSlack));
  EXPECT_GE(game.Now() - endedAt, 1.0 - kTimeSlack);
  EXPECT_LT(game.Now() - endedAt, 1.0 + kStep);
  EXPECT_EQ(c.newBest, ScreensSession::Shown(ui.newBestScore));
  for (const auto& shown : {ui.header, ui.restartBtn, ui.menuButtons, ui.dailyRewardBtn}) {
    EXPECT_TRUE(ScreensSession::Shown(shown)) << shown->Name();
  }
  EXPECT_FALSE(ScreensSession::Shown(ui.playBtn));
  EXPECT_FALSE(ScreensSession::Shown(ui.title));
  EXPECT_EQ(std::to_string(c.cleared), ui.score->text);
  EXPECT_EQ(std::to_string(std::max(c.cleared, c.storedBest)), ui.bestScore->text);
}

INSTANTIATE_TEST_SUITE_P(Best, GameOverScreen,
                         ::testing::Values(BestCase{"FirstEver", 0, 1, true}, BestCase{"Beaten", 1, 2, true},
                                           BestCase{"OnlyEqualled", 2, 2, false}, BestCase{"NotReached", 5, 1, false}),
                         [](const ::testing::TestParamInfo<BestCase>& info) { return info.param.name; });

// The new-best badge belongs to the game-over card: it is not seen on the continue-start layout nor in the
// game played on after a continue, while HasNewHighScore keeps its rule (as the last point left it).
// The continue-start layout draws neither the title nor the gift over the dealt board, and its main button
// says what it does.
TEST(GameThroughTheScreens, TheNewBestBadgeIsOnlyOnTheGameOverCardAndTheContinueStartLayoutKeepsTheBoardClear) {
  for (const Language language : {Language::Chinese, Language::English}) {
    SCOPED_TRACE(GameLanguage::Code(language));
    ScreensSession game(language);
    game.config.levels = {BoardLevel("A", 4, 2, 10)};
    game.Load();
    UIManager& ui = game.Ui();
    EXPECT_TRUE(Drawn(ui.title)) << "the start screen shows the title";
    EXPECT_EQ(Tr("button.play").In(language), ui.playCaption->text);
    ASSERT_NO_FATAL_FAILURE(TapPlay(game));
    ASSERT_TRUE(game.SolveBoard());
    ASSERT_TRUE(game.RunUntil([&] { return game.requests.size() == 2; }, 3));
    RunOutOfTime(game);
    ASSERT_TRUE(game.RunUntil([&] { return ScreensSession::Shown(ui.JIXU); }, 1.2));
    ASSERT_TRUE(game.Score().HasNewHighScore());
    const double shownAt = game.Now();
    ASSERT_TRUE(game.RunUntil([&] { return game.Now() - shownAt >= 0.3; }, 1));  // the layer's fade
    EXPECT_TRUE(Drawn(ui.newBestScore));
    EXPECT_EQ(ui.JIXU->Find("Card"), ui.newBestScore->Parent()) << "the badge sits on the card";
    EXPECT_EQ("1", ui.gameOverScore->text);
    EXPECT_EQ("1", ui.gameOverBest->text);
    for (const auto& over : {ui.menuButtons, ui.dailyRewardBtn}) {
      EXPECT_TRUE(Drawn(over)) << over->Name() << " below the card";
      const engine::Rect card = ui.JIXU->Find("Card")->GetComponent<engine::RectTransform>()->CanvasRect();
      EXPECT_GE(over->GetComponent<engine::RectTransform>()->CanvasRect().y, card.y + card.height)
          << over->Name() << " lies below the card";
    }

    ASSERT_TRUE(game.Tap("MainCanvas/Continue/Card/ContinueButton"));
    EXPECT_EQ("StartJIXU", ui.Layout());
    EXPECT_FALSE(Drawn(ui.newBestScore));
    EXPECT_TRUE(ScreensSession::Shown(ui.title)) << "switched on as the layout says…";
    EXPECT_FALSE(Drawn(ui.title)) << "…but not drawn over the dealt board";
    EXPECT_TRUE(ScreensSession::Shown(ui.dailyRewardBtn));
    EXPECT_FALSE(Drawn(ui.dailyRewardBtn));
    EXPECT_FALSE(ui.dailyRewardBtn->GetComponent<engine::UiGroup>()->blocksRaycasts) << "nor tapped unseen";
    EXPECT_EQ(Tr("button.continue").In(language), ui.playCaption->text);
    EXPECT_EQ(language == Language::Chinese ? "继续" : "Continue", ui.playCaption->text);

    ASSERT_TRUE(game.Tap(ui.playBtn));
    EXPECT_TRUE(InGameLayout(ui));
    for (int frame = 0; frame < 30; ++frame) {
      game.platform.RunFrame();
      ASSERT_FALSE(Drawn(ui.newBestScore)) << "frame " << frame << " of the game played on";
    }
    EXPECT_TRUE(game.Score().HasNewHighScore()) << "the rule itself is kept";
  }
}

TEST(GameThroughTheScreens, ContinueKeepsLevelAndScoreAndRestartPlaysAfreshAfterAFifthOfASecond) {
  ScreensSession game;
  const BoardLevel a("A", 10, 2, 1);
  const BoardLevel b("B", 4, 2, 5);
  game.config.levels = {a, b};
  game.Load();
  ASSERT_NO_FATAL_FAILURE(TapPlay(game));
  ASSERT_TRUE(game.SolveBoard());
  ASSERT_TRUE(game.RunUntil([&] { return game.requests.size() == 2; }, 3));
  ASSERT_EQ("B", game.requests.back().level);
  RunOutOfTime(game);
  ASSERT_TRUE(game.RunUntil([&] { return ScreensSession::Shown(game.Ui().JIXU); }, 1.2));

  // Continue: the continue card's button brings the start-like layout; its play button plays on.
  ASSERT_TRUE(game.Tap("MainCanvas/Continue/Card/ContinueButton"));
  UIManager& ui = game.Ui();
  EXPECT_FALSE(ScreensSession::Shown(ui.JIXU));
  EXPECT_TRUE(ScreensSession::Shown(ui.title));
  EXPECT_TRUE(ScreensSession::Shown(ui.playBtn));
  EXPECT_FALSE(ScreensSession::Shown(ui.restartBtn));
  EXPECT_EQ(GameState::GameOver, game.Manager().GetGameState()) << "nothing starts before play is pressed";
  const std::size_t changes = game.stateChanges.size();
  ASSERT_TRUE(game.Tap(ui.playBtn));
  ASSERT_EQ(changes + 1, game.stateChanges.size());
  EXPECT_EQ(GameState::Playing, game.stateChanges.back().newState);
  EXPECT_EQ(GameState::GameOver, game.stateChanges.back().oldState);
  EXPECT_EQ("B", game.requests.back().level) << "the level reached";
  EXPECT_EQ(1, game.Score().Score());
  EXPECT_TRUE(InGameLayout(ui));

  // Restart from the next game-over screen.
  RunOutOfTime(game);
  ASSERT_TRUE(game.RunUntil([&] { return ScreensSession::Shown(game.Ui().restartBtn); }, 1.2));
  const engine::Handle<UIManager> oldScreens = &game.Ui();
  const double pressedAt = game.Now();
  ASSERT_TRUE(game.Tap(game.Ui().restartBtn));
  ASSERT_TRUE(game.RunUntil([&] { return !oldScreens; }, 1));
  EXPECT_GE(game.Now() - pressedAt, 0.2 - kTimeSlack);
  EXPECT_LT(game.Now() - pressedAt, 0.2 + 2 * kStep);
  // The new scene's start routines: the start layout first, then the game's in-game layout on top.
  ASSERT_TRUE(game.RunUntil(
      [&] { return GameManager::Instance() && game.Manager().GetGameState() == GameState::Playing; }, 0.5));
  game.Watch();
  EXPECT_TRUE(InGameLayout(game.Ui()));
  EXPECT_FALSE(ScreensSession::Shown(game.Ui().dailyRewardBtn)) << "only the launch's first start screen shows it";
  EXPECT_EQ(0, game.Score().Score());
  EXPECT_EQ("A", game.requests.back().level);
  EXPECT_EQ(2, GameManager::GameCount());
}

// After a restart the reloaded screens apply their start layout before the state machine's start puts the
// game on: when Playing is announced the start layout is up, and the first frame drawn shows the game.
TEST(GameThroughTheScreens, TheReloadedScenePassesThroughTheStartLayoutIntoTheGame) {
  ScreensSession game;
  game.config.levels = {BoardLevel("A", 3, 2, 5)};
  game.Load();
  ASSERT_NO_FATAL_FAILURE(TapPlay(game));
  RunOutOfTime(game);
  ASSERT_TRUE(game.RunUntil([&] { return ScreensSession::Shown(game.Ui().restartBtn); }, 1.2));
  const engine::Handle<UIManager> before = &game.Ui();
  bool startLayoutWhenPlayBegan = false;
  int playing = 0;
  // Subscribed before the reloaded screens, so it hears the change before they switch to the game.
  const engine::Subscription watch = GameManager::GameStateChanged.Subscribe([&](GameState state, GameState) {
    if (state != GameState::Playing || before) return;
    ++playing;
    UIManager& ui = game.Ui();
    startLayoutWhenPlayBegan = ScreensSession::Shown(ui.title) && ScreensSession::Shown(ui.playBtn) &&
                               ScreensSession::Shown(ui.header) && !ScreensSession::Shown(ui.JIXU);
  });
  ASSERT_TRUE(game.Tap(game.Ui().restartBtn));
  ASSERT_TRUE(game.RunUntil([&] { return !before; }, 1));
  game.platform.RunFrame();  // the new scene's starts
  EXPECT_EQ(1, playing);
  EXPECT_TRUE(startLayoutWhenPlayBegan);
  std::vector<bool> inGame;
  for (int frame = 0; frame < 5; ++frame) {
    inGame.push_back(InGameLayout(game.Ui()));
    game.platform.RunFrame();
  }
  EXPECT_EQ(std::vector<bool>(5, true), inGame);
}

// The keys: Enter or Space press the layout's main button, Escape closes the open panel.
TEST(GameThroughTheScreens, EnterPlaysAndEscapeClosesTheOpenPanel) {
  ScreensSession game;
  game.Load();
  UIManager& ui = game.Ui();
  ASSERT_TRUE(game.Tap("MainCanvas/MenuButtons/SettingsButton"));
  ASSERT_TRUE(ScreensSession::Shown(ui.settingsUI));
  game.PressKey(engine::Key::Enter);
  EXPECT_EQ(GameState::Prepare, game.Manager().GetGameState()) << "the play button lies under the settings";
  game.PressKey(engine::Key::Escape);
  EXPECT_FALSE(ScreensSession::Shown(ui.settingsUI));
  ASSERT_TRUE(game.Tap("MainCanvas/MenuButtons/StoreButton"));
  ASSERT_TRUE(ScreensSession::Shown(ui.storeUI));
  game.PressKey(engine::Key::Escape);
  EXPECT_FALSE(ScreensSession::Shown(ui.storeUI));
  game.PressKey(engine::Key::Space);
  EXPECT_EQ(GameState::Playing, game.Manager().GetGameState());
}

// A tap on the dimmed backdrop beside a panel's card closes the panel; a tap on the card does not.
TEST(GameThroughTheScreens, ATapBesideAPanelsCardClosesIt) {
  ScreensSession game;
  game.Load();
  UIManager& ui = game.Ui();
  for (const char* path : {"MainCanvas/MenuButtons/SettingsButton", "MainCanvas/MenuButtons/StoreButton"}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(game.Tap(path));
    engine::Node& overlay = *(ScreensSession::Shown(ui.settingsUI) ? ui.settingsUI : ui.storeUI);
    const engine::Rect card = overlay.Find("Card")->GetComponent<engine::RectTransform>()->ScreenRect();
    game.platform.Tap({card.x + card.width * 0.5f, card.y + 20});
    game.platform.RunFrame();
    EXPECT_TRUE(overlay.ActiveSelf());
    game.platform.Tap({card.x + card.width * 0.5f, card.y + card.height + 60});
    game.platform.RunFrame();
    EXPECT_FALSE(overlay.ActiveSelf());
  }
}

// The character panel: the menu's button opens it in place of the main canvas, its close button brings the
// main canvas back.
TEST(GameThroughTheScreens, TheCharacterPanelTakesThePlaceOfTheMainCanvas) {
  ScreensSession game;
  game.Load();
  UIManager& ui = game.Ui();
  ASSERT_TRUE(game.Tap("MainCanvas/MenuButtons/CharactersButton"));
  EXPECT_TRUE(ScreensSession::Shown(ui.characterSelectionUI));
  EXPECT_FALSE(ScreensSession::Shown(ui.mainCanvas));
  engine::Button* close = nullptr;
  for (engine::Button* button : [&] {
         std::vector<engine::Button*> all;
         ui.characterSelectionUI->GetComponentsInChildren(all);
         return all;
       }()) {
    if (button->GetComponent<ScreenButton>()) close = button;
  }
  ASSERT_NE(close, nullptr) << "the panel's close button is wired to the screens";
  ASSERT_TRUE(game.Tap(&close->GetNode()));
  EXPECT_FALSE(ScreensSession::Shown(ui.characterSelectionUI));
  EXPECT_TRUE(ScreensSession::Shown(ui.mainCanvas));
}

}  // namespace
}  // namespace Marrowen::e2e
