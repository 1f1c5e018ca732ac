// TapAd's status lines, its banner's life and the SDK's view of it, on the house SDK.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BannerAdScene.hpp"
#include "engine/core/Log.hpp"

namespace Marrowen {
// Read by the test framework when it names a case.
static void PrintTo(Language language, std::ostream* out) {
  *out << (language == Language::Chinese ? "Chinese" : "English");
}
}  // namespace Marrowen

namespace Marrowen::testing {
namespace {

// One thing a case does, and the status messages it has written by then.
struct Step {
  // Names the step in a failure message, after the case's own name.
  const char* what;
  std::function<void(BannerAdTest&)> act;
  // The whole status text expected after the step, not just what the step added, so a step that
  // writes nothing repeats the list before it. Pointers to the messages let one table serve both
  // languages.
  std::vector<const LocalText*> written;
};

// These actions are free functions taking the fixture, so the table below can name them in its
// rows. They reach the fixture from outside, which works because its members are public.
void Play(BannerAdTest& t) { t.Ad().PlayBannerAd(); }
void LoadAd(BannerAdTest& t) { t.Ad().LoadBannerAd(); }
void Frame(BannerAdTest& t) { t.platform.RunFrame(); }
void UntilInitialised(BannerAdTest& t) { t.RunUntilInitialised(); }
// Runs one step longer than the load time (0.2 s plus 1/30 s), so a load that is due exactly on a
// frame has finished when this returns.
void LoadTime(BannerAdTest& t) { t.platform.RunFor(TestSdkSettings().loadSeconds + kAdStep); }

struct MessageCase {
  const char* name;
  std::vector<Step> steps;
};

class StatusLines : public BannerAdTest, public ::testing::WithParamInterface<Language> {};

// Each case starts from a new SDK and a reloaded scene, so no status text or banner carries over.
// The status is checked after every step, which catches a message that comes too early as well as
// one that is missing.
TEST_P(StatusLines, AreAppendedInOrderInTheGamesLanguage) {
  const LocalText* ok = &TapAd::kInitCalled;
  const LocalText* loadEarly = &TapAd::kNotInitialisedOnLoad;
  const LocalText* ready = &TapAd::kInitialisedAfterWait;
  const LocalText* playEarly = &TapAd::kNotInitialisedOnPlay;
  const LocalText* none = &TapAd::kNoBanner;
  const LocalText* baselineWrong = &TapAd::kBadBaseline;
  // In the longest case the first "ok" comes from TapAd's start, and a load before initialisation
  // adds loadEarly and a second "ok" from the Init it calls itself. The ready message follows only
  // once the SDK is initialised; the finished load and the play then add nothing.
  const std::vector<MessageCase> cases = {
      {"play right after start", {{"play", Play, {ok, playEarly}}}},
      {"load before the SDK is initialised",
       {{"load", LoadAd, {ok, loadEarly, ok}},
        {"a frame", Frame, {ok, loadEarly, ok}},
        {"initialised", UntilInitialised, {ok, loadEarly, ok, ready}},
        {"a frame more", Frame, {ok, loadEarly, ok, ready}},
        {"loaded", LoadTime, {ok, loadEarly, ok, ready}},
        {"play", Play, {ok, loadEarly, ok, ready}}}},
      {"load once initialised", {{"initialised", UntilInitialised, {ok}}, {"load", LoadAd, {ok}}}},
      {"play without a banner", {{"initialised", UntilInitialised, {ok}}, {"play", Play, {ok, none}}}},
      {"play a banner still loading",
       {{"initialised", UntilInitialised, {ok}}, {"load", LoadAd, {ok}}, {"play", Play, {ok}}}},
      {"a baseline that is neither 0 nor 1",
       {{"initialised", UntilInitialised, {ok}},
        {"load", LoadAd, {ok}},
        {"baseline 2", [](BannerAdTest& t) { t.Ad().bannerBaseline = "2"; }, {ok}},
        {"play", Play, {ok, baselineWrong}}}},
  };
  const Language language = GetParam();
  // Must come before the scene loads, because the first message is written in the frame of the
  // starts. The fixture's destructor puts English back.
  GameLanguage::Choose(language, engine.Prefs());
  for (const MessageCase& c : cases) {
    LoadWithFreshSdk();
    for (const Step& step : c.steps) {
      step.act(*this);
      // The messages are joined with nothing between them: in Chinese, "ok" followed by playEarly
      // is expected as "okTapAd 需要先初始化!".
      std::string expected;
      for (const LocalText* message : step.written) expected += message->In(language);
      EXPECT_EQ(expected, Status()) << c.name << ", after " << step.what;
    }
  }
}

// PrintToStringParamName goes through PrintTo above, so the cases end in /Chinese and /English
// instead of a number.
INSTANTIATE_TEST_SUITE_P(BothLanguages, StatusLines, ::testing::Values(Language::Chinese, Language::English),
                         ::testing::PrintToStringParamName());

// The cases above build their expected text from the same constants that TapAd writes, so they
// would still pass if a wording changed. Only the literals here notice that.
TEST_F(BannerAdTest, TheChineseStatusLinesAreTheQuotedOnes) {
  EXPECT_EQ("ok", TapAd::kInitCalled.chinese);
  EXPECT_EQ("TapAd 没有初始化!将自动初始化", TapAd::kNotInitialisedOnLoad.chinese);
  EXPECT_EQ("TapAd 初始化完毕", TapAd::kInitialisedAfterWait.chinese);
  EXPECT_EQ("TapAd 需要先初始化!", TapAd::kNotInitialisedOnPlay.chinese);
  EXPECT_EQ("未加载好视频,无法播放!", TapAd::kNoBanner.chinese);
  EXPECT_EQ("Banner Baseline 只能设置成 0 或者 1", TapAd::kBadBaseline.chinese);
}

// Covers both ways a load can go: on an initialised SDK the banner exists as soon as LoadBannerAd
// returns, otherwise the load waits and makes it in a later frame.
TEST_F(BannerAdTest, ASecondLoadReleasesTheFirstBannerBeforeMakingItsOwn) {
  struct Case {
    const char* name;
    bool initialisedFirst;
  };
  for (const Case c : {Case{"initialised", true}, Case{"still initialising", false}}) {
    LoadWithFreshSdk();
    if (c.initialisedFirst) RunUntilInitialised();
    Ad().LoadBannerAd();
    // The comma puts both calls under the if. RunUntilInitialised stops as soon as the SDK reports
    // itself initialised, and the extra frame gives the waiting load its turn to make the banner.
    if (!c.initialisedFirst) RunUntilInitialised(), platform.RunFrame();
    // A shared copy, so the first banner can still be examined once TapAd has let go of it.
    const std::shared_ptr<ads::BannerAd> first = Ad()._tapBannerAd;
    ASSERT_NE(first, nullptr) << c.name;
    Ad().cc();
    if (!c.initialisedFirst) platform.RunFrame();
    const auto* firstBanner = dynamic_cast<ads::HouseBannerAd*>(first.get());
    EXPECT_TRUE(firstBanner->Released()) << c.name;
    EXPECT_EQ(nullptr, firstBanner->Root()) << c.name;
    ASSERT_NE(first, Ad()._tapBannerAd) << c.name;
    EXPECT_FALSE(Banner()->Released()) << c.name;
    // The SDK is new in each case, so its count starts at zero and exactly one release belongs to
    // the first banner.
    EXPECT_EQ(1, sdk->BannersReleased()) << c.name;
    EXPECT_EQ(1, BannerRoots()) << c.name;
  }
}

// Neither waiting load cancels the other. Both make a banner once the SDK is ready, and the second
// releases the first one's, hence two created, one released and one root left.
TEST_F(BannerAdTest, TwoLoadsWaitingForInitialisationEndWithOneBanner) {
  Load();
  Ad().LoadBannerAd();
  Ad().LoadBannerAd();
  RunUntilInitialised();
  platform.RunFrame();
  EXPECT_EQ(2, sdk->BannersCreated());
  EXPECT_EQ(1, sdk->BannersReleased());
  EXPECT_EQ(1, BannerRoots());
  ASSERT_NE(nullptr, Banner());
  EXPECT_FALSE(Banner()->Released());
}

TEST_F(BannerAdTest, AFailedLoadIsLoggedAndTheBannerStays) {
  // A missing message is logged as NULL, while an empty one leaves nothing after the colon; the
  // two must stay distinct.
  struct Case {
    std::optional<std::string> message;
    const char* line;
  };
  const Case cases[] = {{std::nullopt, "加载Banner错误! 错误 code: 1004 message: NULL"},
                        {std::string("no ad to show"), "加载Banner错误! 错误 code: 1004 message: no ad to show"},
                        {std::string(""), "加载Banner错误! 错误 code: 1004 message: "}};
  for (const Case& c : cases) {
    LoadWithFreshSdk();
    RunUntilInitialised();
    sdk->FailNextLoad(1004, c.message);
    // Starts capturing after initialisation, and anew in each case, so the single line expected
    // below can only come from this load.
    engine::LogCapture log;
    Ad().LoadBannerAd();
    platform.RunFor(TestSdkSettings().loadSeconds + kAdStep);
    ASSERT_EQ(1u, log.Lines().size()) << c.line;
    EXPECT_EQ((engine::LogLine{engine::LogLevel::Error, c.line}), log.Lines()[0]);
    ASSERT_NE(nullptr, Banner());
    EXPECT_FALSE(Banner()->Loaded());
    EXPECT_FALSE(Banner()->Released());
    // Showing it is still asked of the SDK, silently; there is nothing to show.
    const std::string before = Status();
    Ad().PlayBannerAd();
    platform.RunFrame();
    EXPECT_EQ(before, Status());
    EXPECT_FALSE(Banner()->Shown());
  }
}

TEST_F(BannerAdTest, TheSdkGetsTheSettingsTheSlotAndNoToEveryPrivacyQuestion) {
  Load();
  const ads::AdConfig& config = sdk->Config();
  EXPECT_EQ(777, config.mediaId);
  EXPECT_EQ("果果跳", config.mediaName);
  EXPECT_EQ(std::string(64, 'K'), config.mediaKey);
  EXPECT_TRUE(config.enableDebugLog);
  EXPECT_EQ("1", config.mediaVersion);
  EXPECT_EQ("test-channel", config.channel);
  EXPECT_EQ("clientidclientid18", config.clientId);

  // The SDK hands back its controller by base type; the cast reaches Owner, and the assertion
  // stops the test before a null pointer is used.
  const auto* controller = dynamic_cast<const FormalCustomControllerWrapper*>(sdk->Controller());
  ASSERT_NE(nullptr, controller);
  EXPECT_EQ(&Ad(), controller->Owner().Get());
  const std::pair<const char*, bool> answers[] = {{"CanUseLocation", controller->CanUseLocation()},
                                                  {"CanUsePhoneState", controller->CanUsePhoneState()},
                                                  {"CanUseWifiState", controller->CanUseWifiState()},
                                                  {"CanUseWriteExternal", controller->CanUseWriteExternal()},
                                                  {"Alist", controller->Alist()},
                                                  {"CanUseAndroidId", controller->CanUseAndroidId()}};
  for (const auto& [question, answer] : answers) EXPECT_FALSE(answer) << question;
  EXPECT_FALSE(controller->GetTapAdLocation().has_value());
  EXPECT_EQ("", controller->GetDevImei());
  EXPECT_FALSE(controller->GetDevOaid().has_value());
  EXPECT_FALSE(controller->ProvideCustomer().has_value());

  // There is no banner to ask before a load on an initialised SDK, so the slot is checked last.
  // The fixture's LANDSCAPE_BANNER_ID, 4242, must arrive as the request's spaceId.
  RunUntilInitialised();
  Ad().LoadBannerAd();
  ASSERT_NE(nullptr, Banner());
  EXPECT_EQ(4242, Banner()->Request().spaceId);
}

TEST_F(BannerAdTest, TheSdkReportsItselfInitialisedItsDelayAfterTheFirstInit) {
  Load();  // Init ran in this frame's start stage
  const double initialisedAt = engine.GetTime().GameTime() + TestSdkSettings().initSeconds;
  // A later Init (LoadBannerAd's own) keeps the schedule.
  platform.RunFrames(3);
  // Comes three frames after the first Init. If it restarted the delay, the SDK would be ready
  // three frames late and the last expectation would fail.
  Ad().Init();
  EXPECT_EQ(2, sdk->InitCalls());
  // Half a second is 15 steps of 1/30 s. Three have run, so the loop runs 11 more and stops when
  // the next step would reach the due time; the frame after the loop lands on it. The 1e-6 keeps
  // rounding from adding a frame.
  while (engine.GetTime().GameTime() + kAdStep < initialisedAt - 1e-6) {
    EXPECT_FALSE(sdk->IsInited()) << "at " << engine.GetTime().GameTime();
    platform.RunFrame();
  }
  platform.RunFrame();
  EXPECT_TRUE(sdk->IsInited()) << "at " << engine.GetTime().GameTime();
}

TEST_F(BannerAdTest, AShownBannerLiesInTheFreeStripAtTheBottomOfTheCanvas) {
  struct Case {
    const char* baseline;
    const char* offset;
    float bottomGap;  // from the banner's lower edge to the canvas's bottom
  };
  // The height the banner can move within its strip. It starts from the middle, kRoom / 2;
  // baseline 1 moves it up by the offset and baseline 0 down. The gap stays between 0 and kRoom,
  // so an offset of 400 ends at one of those limits.
  constexpr float kRoom = ads::HouseAdSdk::kStripHeight - ads::HouseAdSdk::kBannerHeight;
  const Case cases[] = {{"1", "", kRoom / 2},      {"0", "", kRoom / 2}, {"1", "5", kRoom / 2 + 5},
                        {"0", "5", kRoom / 2 - 5}, {"1", "400", kRoom},  {"0", "400", 0}};
  for (const Case& c : cases) {
    // The scene's builder copies both members into TapAd, so they must be set before the load.
    baseline = c.baseline;
    offset = c.offset;
    LoadWithFreshSdk();
    RunUntilInitialised();
    Ad().LoadBannerAd();
    // Asked for while the banner is still loading. The request is kept, and the banner appears
    // when its load finishes, without a second call.
    Ad().PlayBannerAd();
    EXPECT_FALSE(Banner()->Shown()) << "shown before it has loaded";
    platform.RunFor(TestSdkSettings().loadSeconds + kAdStep);
    ASSERT_TRUE(Banner()->Shown());
    engine::Node* strip = Banner()->Strip();
    ASSERT_NE(nullptr, strip);
    EXPECT_TRUE(strip->ActiveInHierarchy());
    const engine::Rect rect = strip->GetComponent<engine::RectTransform>()->CanvasRect();
    const engine::Vec2 canvas = engine.CanvasReference();
    // Canvas y grows downwards, so y plus height is the banner's lower edge and canvas.y is the
    // bottom of the canvas.
    EXPECT_NEAR(canvas.y - c.bottomGap, rect.y + rect.height, 1e-3) << c.baseline << "/" << c.offset;
    EXPECT_GE(rect.y, canvas.y - ads::HouseAdSdk::kStripHeight - 1e-3);
    EXPECT_GE(rect.x, 0.0f);
    EXPECT_LE(rect.x + rect.width, canvas.x);
  }
}

TEST_F(BannerAdTest, ADestroyedTapAdReleasesItsBanner) {
  Load();
  RunUntilInitialised();
  Ad().LoadBannerAd();
  Ad().PlayBannerAd();
  platform.RunFor(TestSdkSettings().loadSeconds + kAdStep);
  // Keeps the banner alive past its TapAd, so its state can be read after the reload.
  const std::shared_ptr<ads::BannerAd> shown = Ad()._tapBannerAd;
  ASSERT_TRUE(Banner()->Shown());
  Load();  // the scene reloads: its TapAd goes
  const auto* old = dynamic_cast<ads::HouseBannerAd*>(shown.get());
  EXPECT_TRUE(old->Released());
  EXPECT_FALSE(old->Shown());
  // The new scene's TapAd has not been asked for a banner, so any root found here would be left
  // over from the old one.
  EXPECT_EQ(0, BannerRoots());
  EXPECT_EQ(1, sdk->BannersReleased());
}

TEST_F(BannerAdTest, WithoutAnSdkTheCallsReportAnErrorAndDoNothingElse) {
  // Must precede the load, because the scene's builder gives TapAd whatever the fixture's pointer
  // holds at that moment.
  sdk.reset();
  engine::LogCapture log;
  Load();
  Ad().LoadBannerAd();
  Ad().PlayBannerAd();
  // Thirty frames make one second, twice the house SDK's initialisation delay, so a load left
  // waiting would have had time to act.
  platform.RunFrames(30);
  EXPECT_EQ(2, log.Count(engine::LogLevel::Error, "TapAd has no advertising SDK"));
  // The status holds the play's message alone: without an SDK, neither the start nor the load
  // writes a line.
  EXPECT_EQ(TapAd::kNotInitialisedOnPlay.english, Status());
  EXPECT_EQ(nullptr, Ad()._tapBannerAd);
}

}  // namespace
}  // namespace Marrowen::testing
