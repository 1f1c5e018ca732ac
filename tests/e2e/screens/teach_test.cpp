// What the game shows to teach and to explain, in whole games through the screens: the time bar drawn
// smoothly between the countdown's ticks with its colour by the time left, the ring where a failed push got
// stuck, the reason on the game-over card (time, a push that did not fit, both in one game), the buzz of a
// failed push, and the first board's hint, shown once per installation.
#include <gtest/gtest.h>

#include <cmath>

#include "ScreensSession.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/autoplay/BoardReader.hpp"
#include "game/board/FailedPushBuzz.hpp"
#include "game/board/Tile.hpp"
#include "game/guide/FirstBoardHint.hpp"
#include "game/look/FailedPushMark.hpp"
#include "game/look/TimeBarLook.hpp"
#include "game/screens/EndReasonText.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/sqlite/SqlitePreferenceStore.hpp"
#include "support/TempFolder.hpp"

namespace Marrowen::e2e {
namespace {

using test_support::TempFolder;

using LP = LayoutPosition;

// Left then Top clears it; Top first slides the Top tiles down to the far row, where Left cannot enter.
Grid TopBlocksLeft() { return PatternOfRows({{LP::Top, LP::Top}, {LP::Left, LP::Left}}); }

TimeBarLook& DrawnBar(GameSession& game) {
  auto* look = game.engine.GetScene().FindComponent<TimeBarLook>();
  if (!look) throw std::logic_error("no drawn time bar");
  return *look;
}
FailedPushMark& Mark(GameSession& game) { return *game.engine.GetScene().FindComponent<FailedPushMark>(); }
FirstBoardHint& Hint(GameSession& game) { return *game.engine.GetScene().FindComponent<FirstBoardHint>(); }
std::string ReasonText(ScreensSession& game) {
  return game.At("MainCanvas/Continue/Card/Reason").GetComponent<engine::Label>()->text;
}

void StartFirstBoard(ScreensSession& game) {
  ASSERT_TRUE(game.Tap(game.Ui().playBtn));
  ASSERT_EQ(GameState::Playing, game.Manager().GetGameState());
  ASSERT_TRUE(game.RunUntilDealt());
}

// Pushes Top then Left on the TopBlocksLeft board: the second push fails.
void FailAPush(ScreensSession& game) {
  ASSERT_TRUE(game.TapSide(LP::Top));
  ASSERT_TRUE(game.TapSide(LP::Left));
  ASSERT_EQ(MoveType::Fail, game.pushes.back().moveType);
}

TEST(DrawnTimeBar, RunsSmoothlyBetweenTheTicksAndTakesItsColourByTheTimeLeft) {
  ScreensSession game;
  constexpr float kTotal = 6;
  game.config.levels = {BoardLevel("A", kTotal, 2, 10)};
  game.Load();
  ASSERT_NO_FATAL_FAILURE(StartFirstBoard(game));
  const double requested = game.requests.back().time;
  TimeBarLook& bar = DrawnBar(game);
  const engine::Image& counted = *game.Misc().timeSlider;
  const engine::Image& drawn = *bar.GetComponent<engine::Image>();
  EXPECT_FALSE(counted.Enabled()) << "the countdown's own bar holds its value and is not drawn";
  const struct {
    double at;  // seconds after the request
    float countedFill;
    engine::Color colour;
  } cases[] = {{1.5, 1 - 2 / kTotal, bar.plenty},
               {2.25, 1 - 3 / kTotal, bar.plenty},
               {3.5, 1 - 4 / kTotal, bar.plenty},
               {4.5, 1 - 5 / kTotal, bar.hurry},
               {5.5, 1 - 6 / kTotal, bar.late}};
  for (const auto& c : cases) {
    ASSERT_TRUE(game.RunUntil([&] { return game.Now() - requested >= c.at; }, kTotal));
    const double t = game.Now() - requested;
    const float expected = 1.0f - static_cast<float>(t / kTotal);
    EXPECT_NEAR(expected, bar.DrawnFill(), 1e-4) << "at " << t;
    EXPECT_NEAR(expected, drawn.FillAmount(), 1e-4) << "what is drawn, at " << t;
    EXPECT_NEAR(c.countedFill, counted.FillAmount(), 1e-5) << "the countdown's own value steps, at " << t;
    EXPECT_EQ(c.colour.g, drawn.color.g) << "at " << t;
  }
  ASSERT_TRUE(game.RunUntilState(GameState::GameOver, 2));
  EXPECT_FLOAT_EQ(0.0f, bar.DrawnFill()) << "empty when the time is up";
  EXPECT_FALSE(bar.Running());
  game.RunUntil([] { return false; }, 1.5);
  EXPECT_FLOAT_EQ(0.0f, bar.DrawnFill());
}

TEST(DrawnTimeBar, StopsWhereItIsWhenAFailedPushEndsTheGame) {
  ScreensSession game;
  game.config.levels = {BoardLevel("A", 30, 2, 10)};
  game.Load();
  game.DealPatterns({TopBlocksLeft()});
  ASSERT_NO_FATAL_FAILURE(StartFirstBoard(game));
  const double requested = game.requests.back().time;
  ASSERT_NO_FATAL_FAILURE(FailAPush(game));
  ASSERT_TRUE(game.RunUntilState(GameState::GameOver, 3));
  TimeBarLook& bar = DrawnBar(game);
  const float held = bar.DrawnFill();
  EXPECT_NEAR(1.0f - static_cast<float>((game.stateChanges.back().time - requested) / 30.0), held, 1e-4);
  game.RunUntil([] { return false; }, 2);
  EXPECT_FLOAT_EQ(held, bar.DrawnFill()) << "held after the game ended";
  EXPECT_EQ(bar.plenty.g, bar.GetComponent<engine::Image>()->color.g);
}

struct ReasonCase {
  const char* name;
  Language language;
  bool failAPush;
  bool timeRunsOut;  // the time runs out (during the failed push's pause, when there is one)
  GameEndReason reason;
  const char* text;
};

void PrintTo(const ReasonCase& c, std::ostream* out) { *out << c.name; }

class EndReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(EndReason, IsRecordedWhereDecidedAndTheGameOverCardSaysIt) {
  const ReasonCase& c = GetParam();
  ScreensSession game(c.language);
  constexpr float kTotal = 3;
  game.config.levels = {BoardLevel("A", c.timeRunsOut ? kTotal : 60, 2, 10)};
  game.Load();
  game.DealPatterns({TopBlocksLeft()});
  ASSERT_NO_FATAL_FAILURE(StartFirstBoard(game));
  const double requested = game.requests.back().time;
  const double pause = game.Setting().GameOverDelayTime();
  if (c.failAPush) {
    if (c.timeRunsOut) {
      // Late enough that the clock runs out during the pause that follows.
      ASSERT_TRUE(game.RunUntil([&] { return game.Now() - requested >= kTotal - pause * 0.5; }, kTotal));
    }
    ASSERT_NO_FATAL_FAILURE(FailAPush(game));
    EXPECT_EQ(GameEndReason::PushDidNotFit, game.Handler().FailReason()) << "decided with the push";
  }
  ASSERT_TRUE(game.RunUntilState(GameState::GameOver, kTotal + pause + 1));
  if (c.failAPush && c.timeRunsOut) {
    EXPECT_NEAR(requested + kTotal, game.boardFails.front(), kStep + kTimeSlack) << "the clock ended it first";
    ASSERT_TRUE(game.RunUntil([&] { return game.boardFails.size() == 2; }, pause + 1));
  }
  EXPECT_EQ(c.reason, game.Manager().EndReason());

  // The card one second after the end, with the reason in the game's language.
  ASSERT_TRUE(game.RunUntil([&] { return ScreensSession::Shown(game.Ui().JIXU); }, 2));
  EXPECT_EQ(c.text, ReasonText(game));
  EXPECT_EQ(c.reason, game.At("MainCanvas/Continue/Card/Reason").GetComponent<EndReasonText>()->Shown());

  // Continue: a new game, no reason until it ends.
  ASSERT_TRUE(game.Tap("MainCanvas/Continue/Card/ContinueButton"));
  ASSERT_TRUE(game.Tap(game.Ui().playBtn));
  EXPECT_EQ(GameState::Playing, game.Manager().GetGameState());
  EXPECT_EQ(GameEndReason::None, game.Manager().EndReason());
  EXPECT_EQ(GameEndReason::None, game.Handler().FailReason());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EndReason,
    ::testing::Values(
        ReasonCase{"TimeChinese", Language::Chinese, false, true, GameEndReason::TimeRanOut, "时间到了"},
        ReasonCase{"TimeEnglish", Language::English, false, true, GameEndReason::TimeRanOut, "Time's up"},
        ReasonCase{"PushChinese", Language::Chinese, true, false, GameEndReason::PushDidNotFit, "这一推放不下"},
        ReasonCase{"PushEnglish", Language::English, true, false, GameEndReason::PushDidNotFit, "That push didn't fit"},
        ReasonCase{"BothThePushIsTheReason", Language::English, true, true, GameEndReason::PushDidNotFit,
                   "That push didn't fit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FailedPush, MarksTheTilesThatDidNotFitUntilTheGameOverCardAndBuzzesWithTheSoundOn) {
  ScreensSession game;
  game.config.levels = {BoardLevel("A", 60, 2, 10)};
  game.Load();
  game.DealPatterns({TopBlocksLeft(), TopBlocksLeft()});
  ASSERT_NO_FATAL_FAILURE(StartFirstBoard(game));
  FailedPushMark& mark = Mark(game);
  EXPECT_FALSE(mark.Shown());

  // Where the Left tiles come to rest: both stay outside (the first step is already blocked).
  std::vector<engine::Vec3> expected;
  const auto& left = *game.TheBoard().GetMovableTilesFromLayoutPosition(LP::Left);
  for (const auto& entry : left.Cells()) {
    if (const Tile* tile = entry.Get()) expected.push_back(tile->GetNode().Position());
  }
  ASSERT_EQ(2u, expected.size());
  ASSERT_NO_FATAL_FAILURE(FailAPush(game));
  const double failedAt = game.Now();
  ASSERT_TRUE(mark.Shown());
  ASSERT_EQ(expected.size(), mark.MarkedAt().size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(expected[i].x, mark.MarkedAt()[i].x, 1e-4);
    EXPECT_NEAR(expected[i].z, mark.MarkedAt()[i].z, 1e-4);
  }
  EXPECT_EQ(std::vector<int>{FailedPushBuzz::kDefaultMilliseconds}, game.platform.Vibrations()) << "one buzz";

  // It flashes, then holds; its rings are drawn in the failure's red.
  float dimmest = 1;
  game.RunUntil(
      [&] {
        dimmest = std::min(dimmest, mark.Strength());
        return game.Now() - failedAt >= mark.flashTime;
      },
      2);
  EXPECT_LT(dimmest, 0.5f);
  game.platform.RunFrame();
  EXPECT_FLOAT_EQ(1.0f, mark.Strength());
  std::size_t rings = 0;
  for (const auto& child : mark.GetNode().Children()) {
    const auto* renderer = child->GetComponent<engine::MeshRenderer>();
    if (!child->IsDestroyed() && renderer && child->Name() == "FailedPushMark") {
      ++rings;
      EXPECT_NEAR(game.config.look.timeBarLate.r, renderer->material.color.r, 1e-5);
      EXPECT_FLOAT_EQ(1.0f, renderer->material.color.a);
    }
  }
  EXPECT_EQ(2u, rings);

  // Still there when the card opens; gone with the next board.
  ASSERT_TRUE(game.RunUntil([&] { return ScreensSession::Shown(game.Ui().JIXU); }, 4));
  EXPECT_TRUE(mark.Shown());
  ASSERT_TRUE(game.Tap("MainCanvas/Continue/Card/ContinueButton"));
  ASSERT_TRUE(game.Tap(game.Ui().playBtn));
  EXPECT_FALSE(mark.Shown());

  // With the sound off a failed push is silent and still.
  ASSERT_TRUE(game.RunUntilDealt());
  SoundManager::Instance()->ToggleSound();
  ASSERT_TRUE(SoundManager::Instance()->IsSoundOff());
  ASSERT_NO_FATAL_FAILURE(FailAPush(game));
  EXPECT_TRUE(mark.Shown());
  EXPECT_EQ(1u, game.platform.Vibrations().size());
}

TEST(FirstBoardHint, PointsAtTheFirstSideOfAWorkingOrderOnTheFirstBoardOfAnInstallationOnly) {
  TempFolder folder;
  const auto path = folder / platform::sqlite::SqlitePreferenceStore::FileName;
  {
    ScreensSession first(platform::sqlite::SqlitePreferenceStore::Open(path), Language::English);
    first.config.levels = {BoardLevel("A", 60, 2, 10)};
    first.Load();
    first.DealPatterns({TopBlocksLeft(), TopBlocksLeft()});
    FirstBoardHint& hint = Hint(first);
    EXPECT_TRUE(hint.Pending());
    ASSERT_NO_FATAL_FAILURE(StartFirstBoard(first));
    ASSERT_TRUE(hint.Shown());
    const auto order = FindSolvingOrder(*ReadDealtPattern(first.TheBoard()));
    ASSERT_TRUE(order);
    EXPECT_EQ(order->front(), *hint.Side());
    EXPECT_EQ(LP::Left, *hint.Side()) << "Top first would block Left";
    EXPECT_EQ(2u, hint.RingsAt().size()) << "one ring around each of the side's tiles";
    EXPECT_TRUE(first.engine.Prefs().HasKey(hint.shownKey)) << "its own mark, written as it shows";
    // The arrow stands beyond the side's outer edge and nudges along the push.
    const engine::Vec3 before = hint.ArrowAt();
    first.RunUntil([] { return false; }, hint.pulseTime * 0.5);
    EXPECT_GT((hint.ArrowAt() - before).x, 0.0f) << "Left tiles slide towards +x";
    EXPECT_LT(hint.ArrowAt().x, hint.RingsAt().front().x);

    ASSERT_TRUE(first.TapSide(LP::Left));
    EXPECT_FALSE(hint.Shown()) << "gone with the first push";
    ASSERT_TRUE(first.TapSide(LP::Top));
    ASSERT_TRUE(first.RunUntil([&] { return first.requests.size() == 2; }, 3));
    ASSERT_TRUE(first.RunUntilDealt());
    EXPECT_FALSE(hint.Shown()) << "the first board only";
  }
  {
    ScreensSession second(platform::sqlite::SqlitePreferenceStore::Open(path), Language::English);
    second.Load();
    EXPECT_FALSE(Hint(second).Pending());
    ASSERT_NO_FATAL_FAILURE(StartFirstBoard(second));
    EXPECT_FALSE(Hint(second).Shown()) << "once per installation";
  }
}

}  // namespace
}  // namespace Marrowen::e2e
