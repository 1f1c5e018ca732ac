// The countdown of a board: its tick timeline, the bar, the tick sound, the restart on a new board and its
// interplay with a failed push.
#include <gmock/gmock.h>

#include "BoardFlowScene.hpp"
#include "ParamNames.hpp"

namespace Marrowen::testing {
namespace {

using ::testing::ElementsAre;

struct Tick {
  float passed;
  float total;
  double at;  // seconds after the board request
  float bar;  // the bar's fill amount right after the tick
};

class CountDownTest : public BoardFlowTest {
 protected:
  void Record() {
    tickRecorder_ = timer().OnOneSecondPassed.Subscribe([this](float passed, float total) {
      ticks.push_back({passed, total, Now() - requestedAt, -1.0f});
    });
    // The bar is read after every subscriber of the tick has run.
    barRecorder_ = timer().OnOneSecondPassed.Subscribe([this](float, float) { ticks.back().bar = bar().FillAmount(); });
  }
  void StartAndRecord() {
    Load();
    Record();
    requestedAt = Now();
    StartGame();
  }

  std::vector<Tick> ticks;
  double requestedAt = 0;

 private:
  engine::Subscription tickRecorder_;
  engine::Subscription barRecorder_;
};

struct TimelineCase {
  float totalTime;
  std::vector<Tick> ticks;
  double failAt;
};

void PrintTo(const TimelineCase& c, std::ostream* out) {
  *out << c.totalTime << " s: " << c.ticks.size() << " ticks, fails at " << c.failAt << " s";
}

class CountDownTimelineTest : public CountDownTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(CountDownTimelineTest, TicksEverySecondFromTheRequestAndFailsWhenTheTimeIsUp) {
  const TimelineCase& c = GetParam();
  levels = {BoardLevel("A", c.totalTime, 2, 1)};
  StartAndRecord();
  RunFor(c.failAt + 2.0);

  ASSERT_EQ(c.ticks.size(), ticks.size());
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c.ticks[i].passed, ticks[i].passed);
    EXPECT_EQ(c.ticks[i].total, ticks[i].total);
    EXPECT_DOUBLE_EQ(c.ticks[i].at, ticks[i].at);
    EXPECT_NEAR(c.ticks[i].bar, ticks[i].bar, 1e-6);
  }
  ASSERT_EQ(1u, boardFails.size());
  EXPECT_DOUBLE_EQ(requestedAt + c.failAt, boardFails[0]);
  EXPECT_EQ(GameState::GameOver, manager().GetGameState());
  EXPECT_FALSE(timer().IsCounting());
  // One tick sound per counted second.
  EXPECT_EQ(static_cast<int>(c.ticks.size()), Playing(sound().tick));
}

INSTANTIATE_TEST_SUITE_P(
    TotalTimes, CountDownTimelineTest,
    ::testing::Values(TimelineCase{3.0f, {{1, 3, 0, 2.0f / 3}, {2, 3, 1, 1.0f / 3}, {3, 3, 2, 0}}, 3.0},
                      // The last tick of a time with a fraction carries the next whole number; the bar is empty.
                      TimelineCase{2.5f, {{1, 2.5f, 0, 0.6f}, {2, 2.5f, 1, 0.2f}, {3, 2.5f, 2, 0}}, 3.0},
                      TimelineCase{1.0f, {{1, 1, 0, 0}}, 1.0},
                      // No time at all fails at the request itself, without a tick.
                      TimelineCase{0.0f, {}, 0.0}, TimelineCase{-2.0f, {}, 0.0}),
    [](const ::testing::TestParamInfo<TimelineCase>& info) { return "Total" + NamePart(info.param.totalTime) + "s"; });

TEST_F(CountDownTest, BarIsFullAgainAtEveryBoardRequest) {
  levels = {BoardLevel("A", 4.0f, 2, 1)};
  StartAndRecord();
  RunFor(2.0);
  EXPECT_FLOAT_EQ(0.25f, bar().FillAmount());
  auto& displayer = *misc().GetNode().GetComponent<CountDownTimeDisplayer>();
  displayer.ResetDisplay();
  EXPECT_FLOAT_EQ(1.0f, bar().FillAmount());
  displayer.UpdateTimeDisplay(1.0f, 4.0f);
  EXPECT_FLOAT_EQ(0.75f, bar().FillAmount());
  // A board without time: no tick follows the request, so the reset shows.
  BoardLevelHandler::OnNextBoardRequest.Raise(BoardLevel("Z", 0.0f, 2, 1));
  EXPECT_FLOAT_EQ(1.0f, bar().FillAmount());
}

TEST_F(CountDownTest, NewBoardRestartsTheCountAndThePreviousCountNeverFails) {
  levels = {BoardLevel("A", 2.0f, 2, 1), BoardLevel("B", 3.0f, 2, 1)};
  nextBoardRequestDelayTime = 0.5f;
  StartAndRecord();
  FinishDeal();
  RunFor(1.0);
  ClearBoard();  // the count of the cleared board runs on through the pause
  RunFor(0.5);
  ASSERT_EQ(2u, requests.size());
  EXPECT_DOUBLE_EQ(1.5, requests[1].time - requestedAt) << "before the old count's expiry at 2 s";
  RunFor(5.0);

  std::vector<std::pair<float, double>> seen;
  for (const Tick& t : ticks) seen.emplace_back(t.passed, t.at);
  // A: (1, 0), (2, 1); B from its request at 1.5: (1, 1.5), (2, 2.5), (3, 3.5); B fails at 4.5.
  EXPECT_THAT(seen, ElementsAre(std::pair{1.0f, 0.0}, std::pair{2.0f, 1.0}, std::pair{1.0f, 1.5}, std::pair{2.0f, 2.5},
                                std::pair{3.0f, 3.5}));
  EXPECT_EQ(3.0f, ticks.back().total);
  ASSERT_EQ(1u, boardFails.size());
  EXPECT_DOUBLE_EQ(requestedAt + 4.5, boardFails[0]);
}

TEST_F(CountDownTest, ClearingDoesNotStopTheCountSoItCanRunOutDuringThePause) {
  levels = {BoardLevel("A", 2.0f, 2, 1)};
  nextBoardRequestDelayTime = 3.0f;
  StartAndRecord();
  FinishDeal();
  ClearBoard();
  RunFor(4.0);
  EXPECT_THAT(boardFails, ElementsAre(requestedAt + 2.0));
  EXPECT_EQ(1u, requests.size()) << "the game ended during the pause, so no next board";
  EXPECT_EQ(1, score().Score());
}

TEST_F(CountDownTest, FailedPushStopsTheCountWhenItsFailureIsReported) {
  levels = {BoardLevel("A", 10.0f, 2, 1)};
  StartAndRecord();
  FinishDeal();
  RunFor(0.5);
  ReportFailedPush();  // reported 1 + 3 * 0.125 s later
  RunFor(12.0);
  EXPECT_THAT(boardFails, ElementsAre(requestedAt + 0.5 + 1.375));
  // Ticks at 0 and 1 only: the count was stopped at 1.875.
  ASSERT_EQ(2u, ticks.size());
  EXPECT_DOUBLE_EQ(1.0, ticks.back().at);
  EXPECT_FALSE(timer().IsCounting());
}

TEST_F(CountDownTest, TimeRunningOutDuringTheFailPauseReportsTheFailureTwice) {
  levels = {BoardLevel("A", 1.0f, 2, 1)};
  StartAndRecord();
  FinishDeal();
  RunFor(0.5);
  ReportFailedPush();
  RunFor(3.0);
  // The countdown's expiry at 1 s, then the end of the failure pause at 0.5 + 1.375 s.
  EXPECT_THAT(boardFails, ElementsAre(requestedAt + 1.0, requestedAt + 1.875));
  EXPECT_EQ(boardFails, playerDeaths);
  EXPECT_EQ(2, GameManager::GameCount());
}

TEST_F(CountDownTest, UpdateNewCounterValuesLeavesTheRunningCountAlone) {
  levels = {BoardLevel("A", 3.0f, 2, 1)};
  StartAndRecord();
  timer().UpdateNewCounterValues(5.0f);
  EXPECT_EQ(5.0f, timer().TotalTime());
  EXPECT_EQ(0.0f, timer().PassedTime());
  EXPECT_TRUE(timer().IsCounting());
  RunFor(6.0);
  // The running count reads the new values at its next step: 1..5 again after the first tick.
  ASSERT_EQ(6u, ticks.size());
  EXPECT_EQ(1.0f, ticks[1].passed);
  EXPECT_EQ(5.0f, ticks.back().passed);
  EXPECT_THAT(boardFails, ElementsAre(requestedAt + 6.0));
}

}  // namespace
}  // namespace Marrowen::testing
