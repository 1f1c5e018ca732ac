// The overlays: the store's entries from the coin packs, the sound and music buttons following the sound
// manager, the language switch, the links, and the share panel that gets the captured picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensSession.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/screens/AppInfo.hpp"
#include "game/screens/InAppPurchaser.hpp"
#include "game/screens/Toast.hpp"
#include "game/share/ScreenshotSharer.hpp"
#include "game/share/ShareUIController.hpp"
#include "game/sound/SoundManager.hpp"
#include "game/texts/GameTexts.hpp"

namespace Marrowen::e2e {
namespace {

// Drives the store, settings, links and share overlays of a running game, mostly by taps and keys,
// and compares what the node tree shows with the managers that hold the state behind it. Tests
// that need a game build a fresh ScreensSession, change its configuration before Load where a case
// calls for it, and fetch the managers from their Instance calls only after Load. Nodes are found
// by path, so renaming one in the scene breaks these tests. Where links are pressed, a recorder
// takes the place of the link opener and the test compares the addresses it collected.
std::string TextOf(engine::Node& entry, const char* path) {
  return entry.Find(path)->GetComponent<engine::Label>()->text;
}

// Reads the live children on every call and skips those already destroyed, which a parent may
// still list, so the count is that of usable entries. The order is the child order, which the
// store test compares with the pack order. The pointers are borrowed from the tree and must not
// outlive the session.
std::vector<engine::Node*> Entries(ScreensSession& game) {
  std::vector<engine::Node*> entries;
  for (const auto& child : game.At("StoreUI/Card/ProductList").Children()) {
    if (!child->IsDestroyed()) entries.push_back(child.get());
  }
  return entries;
}

TEST(Store, ListsOneEntryPerCoinPackInOrderAndAnEntryOnlyClicks) {
  struct Case {
    const char* name;
    bool authored;  // the packs of game.json, else `packs`
    // Read only when `authored` is false; the authored case leaves it empty and uses what Load put
    // into the purchaser.
    std::vector<CoinPack> packs;
    Language language;
  };
  const Case cases[] = {
      {"Authored", true, {}, Language::Chinese},
      {"Custom", false, {{"a", "$1", 60, {"一点", "A few"}}, {"b", "$5", 330, {"很多", "Lots"}}}, Language::English},
      {"None", false, {}, Language::English},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreensSession game(c.language);
    game.Load();
    InAppPurchaser& purchaser = *InAppPurchaser::Instance();
    // Replacing the packs this late still works because the list is filled when the store first
    // opens, not during Load.
    if (!c.authored) purchaser.coinPacks = c.packs;
    const std::vector<CoinPack> packs = purchaser.coinPacks;
    if (c.authored) {
      ASSERT_EQ(game.config.screens.coinPacks.size(), packs.size());
      ASSERT_FALSE(packs.empty());
      // Ties the purchaser's packs to the configuration, so the authored case cannot pass by
      // comparing the purchaser with itself alone.
      EXPECT_EQ(game.config.screens.coinPacks.front().titleChinese, packs.front().title.chinese);
    }
    EXPECT_TRUE(Entries(game).empty()) << "filled on the store's start, when it first opens";
    ASSERT_TRUE(game.Tap("MainCanvas/MenuButtons/StoreButton"));
    // The entries are made in the store's start, so the list is read only after a frame has run.
    game.platform.RunFrame();
    const std::vector<engine::Node*> entries = Entries(game);
    ASSERT_EQ(packs.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(std::to_string(packs[i].coinValue), TextOf(*entries[i], "CoinValue"));
      EXPECT_EQ(packs[i].priceString, TextOf(*entries[i], "Button/PriceString"));
      EXPECT_EQ(packs[i].title.In(c.language), TextOf(*entries[i], "Title"));
      EXPECT_EQ(engine::Vec3(1, 1, 1), entries[i]->LocalScale());
      if (i > 0) {
        // Canvas y grows downwards, so a later pack must have the larger y. The tops must be more
        // than 100 reference pixels apart: with one entry at y 400, the next has to start below
        // 500.
        EXPECT_GT(entries[i]->GetComponent<engine::RectTransform>()->CanvasRect().y,
                  entries[i - 1]->GetComponent<engine::RectTransform>()->CanvasRect().y + 100)
            << "entries stand one under the other";
      }
    }
    // The case without packs ends here: an empty list has no button to press, and back() on it
    // would be undefined.
    if (entries.empty()) continue;
    const std::int32_t coins = game.Coins().Coins();
    const std::size_t states = game.stateChanges.size();
    // The last entry is pressed, and neither the coins nor the game state may move: a press on a
    // price gives nothing by itself.
    ASSERT_TRUE(game.Tap(entries.back()->Find("Button")->GetHandle()));
    EXPECT_EQ(coins, game.Coins().Coins());
    EXPECT_EQ(states, game.stateChanges.size());
    EXPECT_TRUE(ScreensSession::Shown(game.Ui().storeUI));
    // Closing and opening again keeps the one list.
    ASSERT_TRUE(game.Tap("StoreUI/Card/CloseButton"));
    ASSERT_TRUE(game.Tap("MainCanvas/MenuButtons/StoreButton"));
    // A list filled on every opening would hold twice the packs here, for example four entries
    // instead of two in the custom case.
    EXPECT_EQ(packs.size(), Entries(game).size());
  }
}

// No platform the game runs on has purchases: the price buttons are drawn unavailable, and a press says why
// in a toast above the banner for two seconds (a second press shows it anew), changing nothing else.
TEST(Store, PriceButtonsAreDrawnUnavailableAndAPressSaysWhy) {
  for (const Language language : {Language::Chinese, Language::English}) {
    SCOPED_TRACE(GameLanguage::Code(language));
    ScreensSession game(language);
    game.Load();
    UIManager& ui = game.Ui();
    // A precondition for the rest: the unavailable look and the toast are expected only while this
    // flag is false.
    ASSERT_FALSE(InAppPurchaser::Instance()->purchasesAvailable);
    ASSERT_TRUE(game.Tap("MainCanvas/MenuButtons/StoreButton"));
    game.platform.RunFrame();
    const std::vector<engine::Node*> entries = Entries(game);
    ASSERT_FALSE(entries.empty());
    for (engine::Node* entry : entries) {
      const auto* face = entry->Find("Button")->GetComponent<engine::Image>();
      EXPECT_EQ(game.config.look.cell, face->color) << "drawn unavailable, not as a live primary button";
    }
    EXPECT_FALSE(ui.toast->Showing());
    const std::int32_t coins = game.Coins().Coins();
    ASSERT_TRUE(game.Tap(entries.front()->Find("Button")->GetHandle()));
    EXPECT_TRUE(ui.toast->Showing()) << "the press says why nothing is bought";
    EXPECT_EQ(Tr("store.unavailable").In(language), ui.toast->Text());
    // Text() and the label are checked separately, since a toast could hold the right text and
    // still draw an old one.
    EXPECT_EQ(Tr("store.unavailable").In(language), ui.toast->label->text) << "the text drawn";
    EXPECT_FALSE(ui.toast->actionButton->GetNode().ActiveSelf()) << "no action offered";
    EXPECT_EQ(coins, game.Coins().Coins());
    const double shownAt = game.Now();
    // The second press has to come while the first toast is still up. With the first at 0 s and
    // the second at 1.5 s, a restarted timer hides the toast at about 3.5 s; one that was not
    // restarted would hide it at 2 s, only 0.5 s after the second press, and the check below would
    // fail.
    ASSERT_TRUE(game.RunUntil([&] { return game.Now() - shownAt >= 1.5; }, 2));
    ASSERT_TRUE(game.Tap(entries.back()->Find("Button")->GetHandle()));
    const double again = game.Now();
    ASSERT_TRUE(game.RunUntil([&] { return !ui.toast->Showing(); }, 3));
    // The end is seen only between frames, so the measured time may be off by a step at either
    // side.
    EXPECT_NEAR(Toast::kSeconds, game.Now() - again, 2 * kStep) << "timed from the latest press";
    EXPECT_TRUE(ScreensSession::Shown(ui.storeUI)) << "the store stays open";
  }
}

TEST(Settings, TheSoundAndMusicButtonsFollowTheSoundManager) {
  ScreensSession game;
  game.Load();
  UIManager& ui = game.Ui();
  ASSERT_TRUE(game.Tap("MainCanvas/MenuButtons/SettingsButton"));
  game.platform.RunFrame();
  SoundManager& sound = *SoundManager::Instance();
  // Checks the manager and the four buttons together. The on and off buttons of a pair must be
  // opposites, so both showing or both hidden fails whichever state is expected.
  const auto expect = [&](bool soundOn, bool musicOn) {
    EXPECT_EQ(soundOn, !sound.IsSoundOff());
    EXPECT_EQ(musicOn, !sound.IsMusicOff());
    EXPECT_EQ(soundOn, ScreensSession::Shown(ui.soundOnBtn));
    EXPECT_EQ(!soundOn, ScreensSession::Shown(ui.soundOffBtn));
    EXPECT_EQ(musicOn, ScreensSession::Shown(ui.musicOnBtn));
    EXPECT_EQ(!musicOn, ScreensSession::Shown(ui.musicOffBtn));
  };
  expect(true, true);
  // The visible button names the current state, so pressing the "on" button switches the sound
  // off, and the "off" button further down switches it back on.
  ASSERT_TRUE(game.Tap(ui.soundOnBtn));
  game.platform.RunFrame();
  expect(false, true);
  // The default of 1 matters: if nothing had been saved, the read would give 1 and fail, so a 0
  // proves the choice was stored.
  EXPECT_EQ(0, game.engine.Prefs().GetInt(SoundManager::SOUND_PREFERENCE, 1));
  ASSERT_TRUE(game.Tap(ui.musicOnBtn));
  game.platform.RunFrame();
  expect(false, false);
  ASSERT_TRUE(game.Tap(ui.soundOffBtn));
  game.platform.RunFrame();
  expect(true, false);
  // A change from elsewhere shows at the next frame.
  sound.SetMusicOn(true);
  game.platform.RunFrame();
  expect(true, true);
}

TEST(Settings, TheLanguageSwitchChangesTheLabelsAndIsKept) {
  ScreensSession game;
  game.Load();
  // Looks the node up again on each call, so it reads the caption as it is now and not as it was
  // before the switch.
  const auto caption = [&](const char* path) { return TextOf(game.At(path), "Caption"); };
  EXPECT_EQ("开始", caption("MainCanvas/PlayButton"));
  EXPECT_EQ("设置", caption("MainCanvas/MenuButtons/SettingsButton"));
  EXPECT_EQ("领取每日奖励!", game.Ui().dailyRewardBtnText->text);
  ASSERT_TRUE(game.Tap("MainCanvas/MenuButtons/SettingsButton"));
  ASSERT_TRUE(game.Tap("SettingsUI/Card/Language/English"));
  EXPECT_EQ(Language::English, GameLanguage::Current());
  EXPECT_EQ("Play", caption("MainCanvas/PlayButton"));
  EXPECT_EQ("Settings", TextOf(game.At("SettingsUI/Card"), "Title"));
  EXPECT_EQ("en", game.engine.Prefs().GetString(kLanguageKey));
  // The daily reward label is compared only after one more frame, unlike the captions above.
  game.platform.RunFrame();
  EXPECT_EQ("Claim your daily gift!", game.Ui().dailyRewardBtnText->text);
  // The next launch follows the pick, whatever the device says.
  GameLanguage::Load(game.engine.Prefs(), "zh_CN.UTF-8");
  EXPECT_EQ(Language::English, GameLanguage::Current());
  ASSERT_TRUE(game.Tap("SettingsUI/Card/Language/Chinese"));
  EXPECT_EQ("开始", caption("MainCanvas/PlayButton"));
  EXPECT_EQ("zh", game.engine.Prefs().GetString(kLanguageKey));
}

// The fields are filled by position: App Store, Play Store, Facebook, Twitter. All four differ, so
// a mix-up between two of them shows in the comparisons.
ScreensConfig::Links SetLinks() {
  return {"https://apps.example.org/orbul", "https://play.example.org/orbul", "https://social.example.org/orbul",
          "https://micro.example.org/orbul"};
}

TEST(Links, RatingOpensTheStorePageOfThePlatformAndTheSocialPagesOpenEverywhere) {
  struct Case {
    engine::PlatformKind platform;
    std::string ratePage;  // empty: rating opens nothing
  };
  ScreensSession game;
  // Set before Load, so that the settings card is built with its follow buttons.
  game.config.screens.links = SetLinks();
  game.Load();
  const ScreensConfig::Links& links = game.config.screens.links;
  const Case cases[] = {{engine::PlatformKind::Android, links.playStore},
                        {engine::PlatformKind::IPhone, links.appStore},
                        {engine::PlatformKind::Desktop, ""},
                        {engine::PlatformKind::Web, ""},
                        {engine::PlatformKind::Other, ""}};
  std::vector<std::string> opened;
  // Records the address and answers true, as an opener that succeeded would. It captures `opened`
  // by reference, so the vector has to stay alive as long as links can be pressed.
  game.engine.SetLinkOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    // One loaded session serves all the platforms, which requires RateApp to look the platform up
    // at each call instead of keeping the one seen at Load.
    game.engine.SetPlatform(c.platform);
    opened.clear();
    // Called directly because the card has no rate button in this session to tap, as the null
    // check on Card/Rate further down shows.
    game.Ui().RateApp();
    EXPECT_EQ(c.ratePage.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.ratePage}, opened);
  }
  opened.clear();
  ASSERT_TRUE(game.Tap("MainCanvas/MenuButtons/SettingsButton"));
  ASSERT_TRUE(game.Tap("SettingsUI/Card/Follow/Facebook"));
  ASSERT_TRUE(game.Tap("SettingsUI/Card/Follow/Twitter"));
  // The order counts too: Facebook was tapped first, so its page must come first.
  EXPECT_EQ((std::vector<std::string>{links.facebook, links.twitter}), opened);
  EXPECT_EQ(nullptr, game.Ui().settingsUI->Find("Card/Rate")) << "no store page to rate on this platform";

  // Only web links are opened.
  opened.clear();
  // The capture has to exist before the call, or the warning would be logged with nobody
  // collecting it.
  engine::LogCapture log;
  // Changed after Load, so the scheme has to be checked when the page is opened, not just when the
  // links are read in.
  AppInfo::Instance()->FACEBOOK_LINK = "file:///etc/passwd";
  game.Ui().OpenFacebookPage();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Not opening \"file:///etc/passwd\": only http and https links are opened"));
}

// A link button whose page is not set is not shown (the game ships with none set); the rating row shows only
// on a phone platform with its store page set.
TEST(Links, ButtonsOfPagesNotSetAreHidden) {
  struct Case {
    const char* name;
    engine::PlatformKind platform;
    ScreensConfig::Links links;
    bool facebook, twitter, rate;
  };
  const ScreensConfig::Links all = SetLinks();
  const Case cases[] = {
      {"Shipped", engine::PlatformKind::Android, {}, false, false, false},
      {"AllSetOnAndroid", engine::PlatformKind::Android, all, true, true, true},
      {"AllSetOnDesktop", engine::PlatformKind::Desktop, all, true, true, false},
      {"OnlyTwitter", engine::PlatformKind::IPhone, {"", "", "", all.twitter}, false, true, false},
      {"OnlyTheAppStoreOnIPhone", engine::PlatformKind::IPhone, {all.appStore, "", "", ""}, false, false, true},
      {"OnlyThePlayStoreOnIPhone", engine::PlatformKind::IPhone, {"", all.playStore, "", ""}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreensSession game;
    // Platform and links are both in place before Load, so the card is made from them whichever
    // step builds it.
    game.engine.SetPlatform(c.platform);
    game.config.screens.links = c.links;
    game.Load();
    std::vector<std::string> opened;
    game.engine.SetLinkOpener([&](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    ASSERT_TRUE(game.Tap("MainCanvas/MenuButtons/SettingsButton"));
    engine::Node& card = *game.Ui().settingsUI->Find("Card");
    // A button without a page must be missing from the tree altogether; one merely switched off
    // would still be found here.
    EXPECT_EQ(c.facebook, card.Find("Follow/Facebook") != nullptr);
    EXPECT_EQ(c.twitter, card.Find("Follow/Twitter") != nullptr);
    EXPECT_EQ(c.facebook || c.twitter, card.Find("Follow") != nullptr) << "no row of links without a link";
    // The page must belong to the platform: with only the Play Store link set on an iPhone, there
    // is a store link but no rate button.
    EXPECT_EQ(c.rate, card.Find("Rate/RateButton") != nullptr);
    if (c.rate) {
      ASSERT_TRUE(game.Tap("SettingsUI/Card/Rate/RateButton"));
      EXPECT_EQ(1u, opened.size());
    }
    // Whatever is shown fits on the card.
    const engine::Rect cardRect = card.GetComponent<engine::RectTransform>()->CanvasRect();
    for (const char* row : {"Language", "Follow", "Rate"}) {
      // A row may rightly be missing, so only the rows found are measured: the bottom edge must
      // not pass that of the card.
      if (const engine::Node* node = card.Find(row)) {
        const engine::Rect rect = node->GetComponent<engine::RectTransform>()->CanvasRect();
        EXPECT_LE(rect.y + rect.height, cardRect.y + cardRect.height) << row;
      }
    }
  }
}

TEST(Links, OnlyHttpAndHttpsAreWebLinks) {
  struct Case {
    const char* link;
    bool web;
  };
  // The scheme is matched without regard to case, something must follow the slashes, and a leading
  // space is not trimmed away but makes the link fail.
  const Case cases[] = {{"https://example.org/orbul", true},
                        {"http://example.org", true},
                        {"HTTPS://X.ORG", true},
                        {"https://", false},
                        {"ftp://example.org", false},
                        {"javascript:alert(1)", false},
                        {"", false},
                        {" https://example.org", false}};
  for (const Case& c : cases) EXPECT_EQ(c.web, AppInfo::IsWebLink(c.link)) << c.link;
}

TEST(Share, ThePanelGetsTheCapturedPictureAndStaysShutWhenSharingIsOff) {
  ScreensSession game;
  game.Load();
  UIManager& ui = game.Ui();
  ScreenshotSharer& sharer = *ScreenshotSharer::Instance();
  // The picture has a name but no pixels. That is enough here, because the test compares the
  // pointer and not the drawing.
  auto picture = std::make_shared<CapturedImage>(ScreenshotSharer::kTextureName);
  sharer.CapturedScreenshot = picture;
  // Shows the layout directly instead of losing a game, since the share button sits on the card of
  // the game-over screen.
  ui.ShowGameOverUI();
  game.platform.RunFrame();
  engine::Node& button = game.At("MainCanvas/Continue/Card/ShareButton");
  ASSERT_TRUE(game.Tap(&button));
  EXPECT_TRUE(ScreensSession::Shown(ui.shareUI));
  EXPECT_EQ(picture, ui.shareUIController->ImgTex);
  game.PressKey(engine::Key::Escape);
  EXPECT_FALSE(ScreensSession::Shown(ui.shareUI));

  sharer.disableSharing = true;
  // The button is hidden by a per-frame update, so a frame must pass after the flag changes.
  game.platform.RunFrame();
  EXPECT_FALSE(button.ActiveSelf()) << "no share control while sharing is off";
  // Goes round the hidden button to show that the panel itself also refuses to open.
  ui.ShowShareUI();
  EXPECT_FALSE(ScreensSession::Shown(ui.shareUI));
}

// A one-colour picture of width x height, as a capture would leave it.
std::shared_ptr<CapturedImage> PictureOf(engine::Engine& engine, const char* name, int width, int height) {
  engine::Bitmap pixels;
  pixels.width = width;
  pixels.height = height;
  // Four bytes per pixel, all 180. The cast comes first so the product is computed as size_t: 1080
  // x 1350 gives 5,832,000 bytes.
  pixels.pixels.assign(static_cast<std::size_t>(width) * height * 4, 180);
  auto picture = std::make_shared<CapturedImage>(name);
  picture->CopyFrom(pixels, engine.Textures());
  return picture;
}

// The panel lays its picture out as it opens, so the picture must be handed over first: a panel opened before
// would show the previous picture (or none) when reopened.
TEST(Share, ThePictureIsHandedOverBeforeThePanelShowsAndTheCardIsPreferred) {
  ScreensSession game;
  game.Load();
  UIManager& ui = game.Ui();
  ScreenshotSharer& sharer = *ScreenshotSharer::Instance();
  ShareUIController& panel = *ui.shareUIController;
  panel.ImageType = ImageFormat::PNG;
  ui.ShowGameOverUI();
  game.platform.RunFrame();
  ui.ShowShareUI();
  EXPECT_TRUE(ScreensSession::Shown(panel.noImageMsg)) << "no picture yet";
  ui.HideShareUI();

  // Portrait, landscape, the share card and a square, so that a frame left over from the round
  // before has the wrong shape for the next picture.
  const struct {
    int width, height;
    bool card;
  } pictures[] = {{108, 192, false}, {192, 108, false}, {1080, 1350, true}, {64, 64, false}};
  for (const auto& p : pictures) {
    const auto picture = PictureOf(
        game.engine, p.card ? ScreenshotSharer::kCardTextureName : ScreenshotSharer::kTextureName, p.width, p.height);
    // In the card round both pictures exist, and the screenshot is given another shape: 30 / 40 is
    // 0.75 while the card's 1080 / 1350 is 0.8. A panel that chose or measured the screenshot
    // would miss the 0.01 tolerance.
    sharer.CapturedScreenshot = p.card ? PictureOf(game.engine, ScreenshotSharer::kTextureName, 30, 40) : picture;
    // Cleared in the other rounds; otherwise the card of the third round would still be preferred
    // in the fourth.
    sharer.ShareCardImage = p.card ? picture : nullptr;
    ui.ShowShareUI();  // no frame in between: what the panel shows was laid out as it opened
    EXPECT_EQ(picture, panel.ImgTex) << p.width << "x" << p.height;
    EXPECT_FALSE(ScreensSession::Shown(panel.noImageMsg)) << p.width << "x" << p.height;
    const engine::Vec2 frame = panel.ContainerRT()->Size();
    // The frame must take the picture's proportions, whatever its size: 108 x 192 asks for about
    // 0.56 and 192 x 108 for about 1.78.
    EXPECT_NEAR(static_cast<float>(p.width) / static_cast<float>(p.height), frame.x / frame.y, 0.01f)
        << p.width << "x" << p.height;
    // The panel lays out on opening, so it has to be shut before the next round for ShowShareUI to
    // open it anew.
    ui.HideShareUI();
  }
}

}  // namespace
}  // namespace Marrowen::e2e
