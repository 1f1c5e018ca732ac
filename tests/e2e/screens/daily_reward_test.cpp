// The daily reward through the screens: the button's texts and animation triggers, the claim (rounded down to
// a multiple of 5, then the next interval), the presentation that counts the coins up and credits them at its
// end, and the panel that cannot be closed while it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "ScreensSession.hpp"
#include "engine/ui/Animator.hpp"
#include "game/flow/GameManager.hpp"
#include "game/screens/CountdownText.hpp"

namespace Marrowen::e2e {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// What one claim's presentation showed, frame by frame.
struct Presentation {
  std::vector<std::string> counted;     // the reward text's values, as they changed
  std::vector<std::int32_t> credits;    // balances announced by the coin manager
  std::string textWhenCredited;         // the reward text at the credit
  bool celebratingWhenCredited = true;  // congrats or sunburst already on at the credit
  double claimedAt = 0, creditedAt = -1, celebratedAt = -1, endedAt = -1;
  std::string celebration;  // the reward node's animator state as the celebration begins
};

// Taps the reward button and runs the presentation to its end.
Presentation ClaimAndWatch(ScreensSession& game) {
  Presentation seen;
  RewardUIController& controller = game.Presentation();
  const engine::Subscription credits = CoinManager::CoinsUpdated.Subscribe([&](std::int32_t balance) {
    seen.credits.push_back(balance);
    seen.creditedAt = game.Now();
    seen.textWhenCredited = controller.rewardText->text;
    seen.celebratingWhenCredited =
        ScreensSession::Shown(controller.congratsText) || ScreensSession::Shown(controller.sunburst);
  });
  seen.claimedAt = game.Now();
  EXPECT_TRUE(game.Tap(game.Ui().dailyRewardBtn));
  EXPECT_TRUE(controller.isRewarding);
  std::string last = controller.rewardText->text;
  game.RunUntil(
      [&] {
        if (ScreensSession::Shown(controller.reward) && controller.rewardText->text != last) {
          last = controller.rewardText->text;
          seen.counted.push_back(last);
        }
        if (seen.celebratedAt < 0 && ScreensSession::Shown(controller.congratsText)) {
          seen.celebratedAt = game.Now();
          seen.celebration = controller.reward->GetComponent<engine::Animator>()->CurrentState();
        }
        return !controller.isRewarding;
      },
      10);
  seen.endedAt = game.Now();
  return seen;
}

std::vector<std::string> OneTo(int n) {
  std::vector<std::string> numbers;
  for (int i = 1; i <= n; ++i) numbers.push_back(std::to_string(i));
  return numbers;
}

struct RoundingCase {
  int draw;
  int reward;
};

void PrintTo(const RoundingCase& c, std::ostream* out) { *out << "draw " << c.draw << " gives " << c.reward; }

class Claim : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(Claim, RoundsTheDrawDownToAMultipleOfFiveCountsItUpAndCreditsItAtTheEnd) {
  const RoundingCase c = GetParam();
  ScreensSession game;
  game.engine.Prefs().SetInt(CoinManager::PPK_COINS, 7);
  game.Load();
  game.Reward().minRewardValue = game.Reward().maxRewardValue = c.draw;
  ASSERT_TRUE(ScreensSession::Shown(game.Ui().dailyRewardBtn));
  const Presentation seen = ClaimAndWatch(game);

  EXPECT_EQ(game.Reward().TimeUntilReward(), hours(6)) << "the next reward one interval after the claim";
  EXPECT_EQ(OneTo(c.reward), seen.counted);
  EXPECT_EQ(std::vector<std::int32_t>{7 + c.reward}, seen.credits);
  EXPECT_EQ(std::to_string(c.reward), seen.textWhenCredited) << "credited when the count-up is done";
  EXPECT_FALSE(seen.celebratingWhenCredited);
  // Two seconds of shaking, the swell of about 0.15 s, then a number each 0.03 s (a frame of 1/30 s apiece).
  const double countUp = c.reward * kStep;
  EXPECT_NEAR(seen.creditedAt - seen.claimedAt, 2.0 + 0.15 + countUp, 3 * kStep);
  EXPECT_NEAR(seen.celebratedAt - seen.creditedAt, 0.2, kStep + kTimeSlack);
  EXPECT_NEAR(seen.endedAt - seen.celebratedAt, 3.0, kStep + kTimeSlack);
  EXPECT_EQ(7 + c.reward, game.Coins().Coins());
  EXPECT_EQ(7 + c.reward, game.engine.Prefs().GetInt(CoinManager::PPK_COINS));
  EXPECT_EQ("Reward", seen.celebration) << "the trigger \"Reward\" on the reward node";
}

INSTANTIATE_TEST_SUITE_P(Draws, Claim,
                         ::testing::Values(RoundingCase{23, 20}, RoundingCase{49, 45}, RoundingCase{50, 50}),
                         [](const ::testing::TestParamInfo<RoundingCase>& info) {
                           return std::to_string(info.param.draw) + "Gives" + std::to_string(info.param.reward);
                         });

TEST(DailyReward, ASecondClaimDoesNothingAndTheButtonCountsDown) {
  ScreensSession game;
  game.Load();
  UIManager& ui = game.Ui();
  ClaimAndWatch(game);
  const std::int32_t coins = game.Coins().Coins();
  const std::string stored = game.engine.Prefs().GetString(DailyRewardController::NextRewardTimePPK);
  game.platform.RunFrame();  // the collect button shows once the presentation is over
  ASSERT_TRUE(game.Tap("RewardUI/CollectButton"));
  ASSERT_FALSE(ScreensSession::Shown(ui.rewardUI));

  game.engine.GetClock().Advance(minutes(3));
  ASSERT_TRUE(game.Tap(ui.dailyRewardBtn));
  EXPECT_FALSE(ScreensSession::Shown(ui.rewardUI));
  game.platform.RunFor(5);
  EXPECT_EQ(coins, game.Coins().Coins());
  EXPECT_EQ(stored, game.engine.Prefs().GetString(DailyRewardController::NextRewardTimePPK));
  EXPECT_EQ("每日奖励倒计时  05:57:00", ui.dailyRewardBtnText->text);
  EXPECT_EQ("Idle", ui.dailyRewardAnimator->CurrentState());
}

struct TextCase {
  const char* name;
  engine::TimeSpan untilReward;
  Language language;
  std::string text;
  std::string state;      // the button's animator: "activate" leads to Active, "deactivate" to Idle
  int intervalHours = 6;  // a wait longer than the interval is mended to one interval from now
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class RewardButtonText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RewardButtonText, ShowsTheClaimOrTheCountdownAndSetsItsTrigger) {
  const TextCase& c = GetParam();
  ScreensSession game(c.language);
  game.Load();
  game.Reward().rewardIntervalHours = c.intervalHours;
  game.Reward().StoreNextRewardTime(game.LocalNow() + c.untilReward);
  game.platform.RunFrames(3);
  UIManager& ui = game.Ui();
  EXPECT_EQ(c.text, ui.dailyRewardBtnText->text);
  EXPECT_EQ(c.state, ui.dailyRewardAnimator->CurrentState());
  EXPECT_TRUE(ui.dailyRewardAnimator->IsPlaying()) << "set again every frame, the state plays on";
  EXPECT_GT(ui.dailyRewardAnimator->StateTime(), 0.0f);
}

const TextCase kTexts[] = {
    {"ClaimableNow", engine::TimeSpan(0), Language::Chinese, "领取每日奖励!", "Active"},
    {"ClaimableSinceASecond", -seconds(1), Language::Chinese, "领取每日奖励!", "Active"},
    {"FiveHoursThreeMinutesNineSeconds", hours(5) + minutes(3) + seconds(9), Language::Chinese,
     "每日奖励倒计时  05:03:09", "Idle"},
    {"DaysAreNotShown", hours(26), Language::Chinese, "每日奖励倒计时  02:00:00", "Idle", 48},
    {"AWaitBeyondTheIntervalStartsAgainFromNow", hours(26), Language::Chinese, "每日奖励倒计时  06:00:00", "Idle"},
    {"PartsOfASecondAreCutOff", seconds(59) + std::chrono::milliseconds(999), Language::Chinese,
     "每日奖励倒计时  00:00:59", "Idle"},
    {"EnglishClaim", engine::TimeSpan(0), Language::English, "Claim your daily gift!", "Active"},
    {"EnglishCountdown", hours(5) + minutes(3) + seconds(9), Language::English, "Next gift in  05:03:09", "Idle"},
};

INSTANTIATE_TEST_SUITE_P(Spans, RewardButtonText, ::testing::ValuesIn(kTexts),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(DailyReward, ThePanelCannotBeClosedWhileThePresentationRuns) {
  ScreensSession game;
  game.Load();
  UIManager& ui = game.Ui();
  RewardUIController& controller = game.Presentation();
  game.Reward().minRewardValue = game.Reward().maxRewardValue = 30;
  ASSERT_TRUE(game.Tap(ui.dailyRewardBtn));
  engine::Node& collect = game.At("RewardUI/CollectButton");
  // While shaking, while counting, and in the celebration's last moments: closing is ignored.
  const double start = game.Now();
  for (const double at : {1.0, 2.6, 5.4}) {
    SCOPED_TRACE(at);
    game.RunUntil([&] { return game.Now() - start >= at - 2.0 / 30; }, 10);
    ASSERT_TRUE(controller.isRewarding);
    EXPECT_FALSE(collect.ActiveSelf()) << "no collect button to press";
    ui.HideRewardUI();
    game.PressKey(engine::Key::Escape);
    EXPECT_TRUE(ScreensSession::Shown(ui.rewardUI));
  }
  ASSERT_TRUE(game.RunUntil([&] { return !controller.isRewarding; }, 3));
  game.platform.RunFrame();
  ASSERT_TRUE(collect.ActiveInHierarchy());
  ASSERT_TRUE(game.Tap(&collect));
  EXPECT_FALSE(ScreensSession::Shown(ui.rewardUI));
}

TEST(DailyReward, ARewardOfNothingSkipsTheCountUpButStillCreditsAndCelebrates) {
  ScreensSession game;
  game.Load();
  game.Reward().minRewardValue = game.Reward().maxRewardValue = 3;
  const std::int32_t before = game.Coins().Coins();
  const Presentation seen = ClaimAndWatch(game);
  EXPECT_TRUE(seen.counted.empty());
  EXPECT_EQ(std::vector<std::int32_t>{before}, seen.credits) << "AddCoins(0) all the same";
  EXPECT_NEAR(seen.creditedAt - seen.claimedAt, 2.15, 3 * kStep);
  EXPECT_GT(seen.celebratedAt, 0);
  EXPECT_EQ("Reward", seen.celebration) << "the trigger \"Reward\" on the reward node";
  EXPECT_EQ(before, game.Coins().Coins());
}

// A presentation cut short (here by a restart that reloads the scene) credits the coins it was showing:
// the claim has already started the next interval, so the coins would otherwise be lost.
TEST(DailyReward, APresentationCutShortStillCreditsTheClaimedCoins) {
  ScreensSession game;
  game.Load();
  game.Reward().minRewardValue = game.Reward().maxRewardValue = 40;
  const std::int32_t before = game.Coins().Coins();
  ASSERT_TRUE(game.Tap(game.Ui().dailyRewardBtn));
  game.platform.RunFor(1.0);
  ASSERT_TRUE(game.Presentation().isRewarding);
  const engine::Handle<UIManager> screens = &game.Ui();
  game.Manager().RestartGame(0.2f);
  ASSERT_TRUE(game.RunUntil([&] { return !screens; }, 1));
  EXPECT_EQ(before + 40, game.Coins().Coins());
  game.platform.RunFor(5);
  EXPECT_EQ(before + 40, game.Coins().Coins()) << "credited once";
}

TEST(DailyReward, WhenDisabledTheButtonNeverShowsAndItsTextIsLeftAlone) {
  ScreensSession game;
  game.Load();
  UIManager& ui = game.Ui();
  game.Reward().disable = true;
  ui.dailyRewardBtnText->text = "as authored";
  game.platform.RunFrames(2);
  EXPECT_EQ("as authored", ui.dailyRewardBtnText->text) << "not updated, although the launch's first screen shows it";
  ui.Reset();
  ui.ShowStartUI();
  EXPECT_FALSE(ScreensSession::Shown(ui.dailyRewardBtn));
  ui.ShowGameOverUI();
  EXPECT_FALSE(ScreensSession::Shown(ui.dailyRewardBtn));
  ui.GrabDailyReward();  // the operation itself does not look at the switch: a claim is a claim
  EXPECT_TRUE(ScreensSession::Shown(ui.rewardUI));
}

TEST(DailyReward, OnlyTheLaunchsFirstStartScreenOffersIt) {
  ScreensSession game;
  game.Load();
  UIManager& ui = game.Ui();
  EXPECT_TRUE(ScreensSession::Shown(ui.dailyRewardBtn));
  GameManager::SetGameCount(1);
  ui.Reset();
  ui.ShowStartUI();
  EXPECT_FALSE(ScreensSession::Shown(ui.dailyRewardBtn));
  ui.ShowGameOverUI();
  EXPECT_TRUE(ScreensSession::Shown(ui.dailyRewardBtn)) << "every game-over screen offers it";
  GameManager::SetGameCount(0);
}

// The text patterns: numbered fields with at least as many digits as zeros; clock components of a span.
TEST(CountdownText, FillsNumberedFieldsWithLeadingZeros) {
  struct Case {
    const char* pattern;
    std::vector<std::int64_t> values;
    const char* text;
  };
  const Case cases[] = {
      {"{0:00}:{1:00}:{2:00}", {5, 3, 9}, "05:03:09"},
      {"{0:00}:{1:00}:{2:00}", {123, 45, 6}, "123:45:06"},
      {"{0:000}|{0}|{1:0}", {7, 8}, "007|7|8"},
      {"{2:00} {1:00} {0:00}", {1, 2, 3}, "03 02 01"},
      {"{0:00}", {-5}, "-05"},
      {"{3:00} {x} {0 } {0:0a} {", {1}, "{3:00} {x} {0 } {0:0a} {"},
      {"每日奖励倒计时  {0:00}:{1:00}:{2:00}", {23, 59, 59}, "每日奖励倒计时  23:59:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, FillNumberFields(c.pattern, c.values)) << c.pattern;

  EXPECT_EQ((std::vector<std::int64_t>{5, 3, 9}), ClockComponents(hours(5) + minutes(3) + seconds(9)));
  EXPECT_EQ((std::vector<std::int64_t>{2, 0, 0}), ClockComponents(hours(26)));
  EXPECT_EQ((std::vector<std::int64_t>{23, 59, 59}), ClockComponents(hours(48) - std::chrono::milliseconds(1)));
}

}  // namespace
}  // namespace Marrowen::e2e

namespace Marrowen::e2e {
namespace {

// The gift box's shake and swell, frame by frame: for two seconds it tips by at most 10° either way and is
// stretched by 0.9 to 1.3 on each axis, a new draw every 0.07 s; then it swells from its last shaken size
// towards twenty times its size at a fifth of a second's pace, and is gone after 0.15 s, before three
// quarters of the way.
TEST(DailyReward, TheGiftShakesWithinItsRangesThenSwellsTowardsTwentyTimesItsSize) {
  ScreensSession game;
  game.Load();
  RewardUIController& controller = game.Presentation();
  ASSERT_TRUE(game.Tap(game.Ui().dailyRewardBtn));
  ASSERT_TRUE(controller.isRewarding);
  engine::Node& box = *controller.animatedGiftBox;
  std::vector<engine::Vec3> shaken;
  std::vector<float> tilts;
  std::vector<engine::Vec3> swelling;
  const double start = game.Now();
  while (ScreensSession::Shown(controller.animatedGiftBox) && game.Now() - start < 3) {
    const engine::Vec3 scale = box.LocalScale();
    if (game.Now() - start < RewardUIController::kShakeTime - kStep) {
      shaken.push_back(scale);
      const engine::Quat q = box.LocalRotation();
      tilts.push_back(2.0f * std::atan2(q.z, q.w) * 180.0f / 3.14159265f);
    } else {
      swelling.push_back(scale);
    }
    game.platform.RunFrame();
  }
  ASSERT_GE(shaken.size(), 50u);
  std::vector<float> distinct;
  for (std::size_t i = 0; i < shaken.size(); ++i) {
    for (float axis : {shaken[i].x, shaken[i].y, shaken[i].z}) {
      EXPECT_GE(axis, 0.9f) << "frame " << i;
      EXPECT_LE(axis, 1.3f) << "frame " << i;
    }
    EXPECT_LE(std::fabs(tilts[i]), 10.0f + 1e-3f) << "frame " << i;
    if (std::find(distinct.begin(), distinct.end(), shaken[i].x) == distinct.end()) distinct.push_back(shaken[i].x);
  }
  // A draw each 0.07 s over two seconds: about 28 shakes, each held two or three frames.
  EXPECT_GE(distinct.size(), 20u);
  EXPECT_LE(distinct.size(), 30u);

  ASSERT_FALSE(swelling.empty());
  // The swell: from the last shake's size s, each frame shows s + (20 − s) · t with t = elapsed / 0.2, and it
  // ends before t reaches 0.75.
  float from = shaken.back().x;
  float largest = 0;
  for (std::size_t i = 0; i < swelling.size(); ++i) {
    if (swelling[i].x <= 1.3f) {  // the last shaken frames, and the swell's first (t = 0)
      from = swelling[i].x;
      continue;
    }
    const float t = (swelling[i].x - from) / (RewardUIController::kGrowScale - from);
    EXPECT_GT(t, 0.0f) << "frame " << i;
    EXPECT_LT(t, 0.75f) << "frame " << i;
    EXPECT_GE(swelling[i].x, largest) << "it only grows";
    largest = swelling[i].x;
  }
  EXPECT_GT(largest, from + (RewardUIController::kGrowScale - from) * 0.5f) << "it swelled past half the way";
}

}  // namespace
}  // namespace Marrowen::e2e
