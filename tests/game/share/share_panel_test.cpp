// The share panel as a player meets it: opened with or without a picture, the picture fitted into the
// frame, the PNG/GIF switch, and what the share button does with and without a sharing service.
#include <stb_image.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include "ShareScene.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/DeviceServices.hpp"
#include "engine/ui/Image.hpp"

namespace Marrowen::testing {
namespace {

// Compares all four numbers with a tolerance of 0.05 units, because the rectangles have been
// through scaling in float. The text says which row of a table failed.
void ExpectRect(engine::Rect expected, engine::Rect actual, const std::string& what) {
  EXPECT_NEAR(expected.x, actual.x, 0.05f) << what;
  EXPECT_NEAR(expected.y, actual.y, 0.05f) << what;
  EXPECT_NEAR(expected.width, actual.width, 0.05f) << what;
  EXPECT_NEAR(expected.height, actual.height, 0.05f) << what;
}

TEST_F(ShareSceneTest, IsBuiltClosedAndStartsWithTheToolbarAndNoMessages) {
  Load();
  EXPECT_FALSE(panel.shareUI->ActiveSelf());
  EXPECT_EQ(&Part("Card/CloseButton"), &panel.closeButton->GetNode());
  Open(nullptr);
  ShareUIController& c = *panel.controller;
  EXPECT_FALSE(Showing(c.modal));
  EXPECT_FALSE(Showing(c.statusbar));
  EXPECT_FALSE(Showing(c.giphyLogo));
  EXPECT_TRUE(Showing(c.toolbar));
  // GIF is the format a panel opens with, so the tests that need the picture tap the PNG button
  // first.
  EXPECT_EQ(ImageFormat::GIF, c.ImageType);
  // The picture's and the clip's widgets take the frame's size.
  const engine::Vec2 frame = c.ContainerRT()->Size();
  const engine::Vec2 picture = c.staticImage->GetComponent<engine::RectTransform>()->Size();
  const engine::Vec2 clip = c.clipPlayer->GetComponent<engine::RectTransform>()->Size();
  EXPECT_FLOAT_EQ(frame.x, picture.x);
  EXPECT_FLOAT_EQ(frame.y, picture.y);
  EXPECT_FLOAT_EQ(frame.x, clip.x);
  EXPECT_FLOAT_EQ(frame.y, clip.y);
}

// The picked format decides which widget is shown, and the presence of its content decides about
// the message. With PNG and no picture the static image is shown together with its message; with
// GIF a captured picture makes no difference, as there is still no clip.
TEST_F(ShareSceneTest, ShowsThePictureTheNoImageMessageOrTheNoClipMessage) {
  struct Case {
    const char* name;
    bool picture;
    bool pickPng;
    bool staticShown, noImageShown, clipShown, noClipShown;
  };
  const Case cases[] = {
      {"no picture, GIF", false, false, false, false, true, true},
      {"no picture, PNG", false, true, true, true, false, false},
      {"a picture, GIF", true, false, false, false, true, true},
      {"a picture, PNG", true, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    // Loading again for each row brings the format back to GIF: the third row expects the clip
    // player without a tap, although the second row had picked PNG.
    Load();
    Open(c.picture ? Picture(1080, 1920, 230, 159, 0) : nullptr);
    ShareUIController& ui = *panel.controller;
    // One frame has to pass before the rows with GIF are checked, since the message about the clip
    // appears a frame later than the clip player.
    platform.RunFrame();
    if (c.pickPng) Tap(kPngButton);
    platform.RunFrame();
    EXPECT_EQ(c.staticShown, Showing(ui.staticImage->GetNode().GetHandle())) << c.name;
    EXPECT_EQ(c.noImageShown, Showing(ui.noImageMsg)) << c.name;
    EXPECT_EQ(c.clipShown, Showing(ui.clipPlayer)) << c.name;
    EXPECT_EQ(c.noClipShown, Showing(ui.noClipMsg)) << c.name;
    if (c.picture && c.pickPng) {
      // The image refers to its picture by texture name, the one the screenshot sharer registers.
      EXPECT_EQ(ScreenshotSharer::kTextureName, ui.staticImage->sprite) << c.name;
    }
  }
}

// Opening shows the clip player at once, but its message only after the next frame. Code that
// reads noClipMsg directly after opening sees it hidden.
TEST_F(ShareSceneTest, TheNoClipMessageComesOneFrameAfterTheClipPlayer) {
  Load();
  Open(nullptr);
  EXPECT_TRUE(Showing(panel.controller->clipPlayer));
  EXPECT_FALSE(Showing(panel.controller->noClipMsg));
  platform.RunFrame();
  EXPECT_TRUE(Showing(panel.controller->noClipMsg));
}

// AutoHeight keeps the frame's width and derives the height: 600 * 1920 / 1080 = 1066.67 for a
// portrait shot and 600 * 1080 / 1920 = 337.5 for a landscape one. AutoWidth keeps the height: 800
// * 1080 / 1920 = 450, and 800 * 1600 / 1000 = 1280.
TEST_F(ShareSceneTest, ThePictureIsFittedIntoTheFrame) {
  struct Shot {
    int width, height;
    engine::Vec2 frame;  // the frame's size afterwards
  };
  struct Case {
    const char* name;
    ScaleMode mode;
    engine::Vec2 frame;
    std::vector<Shot> shots;
  };
  // The first frame starts at a height of 1067, and the check below allows only 0.01, so a frame
  // left at its starting size would not pass for 1066.67.
  const Case cases[] = {
      {"AutoHeight, portrait",
       ScaleMode::AutoHeight,
       {600, 1067},
       {{1080, 1920, {600, 1066.6667f}}, {540, 960, {600, 1066.6667f}}, {1920, 1080, {600, 337.5f}}}},
      {"AutoHeight, landscape first",
       ScaleMode::AutoHeight,
       {600, 500},
       {{1920, 1080, {600, 337.5f}}, {1080, 1920, {600, 1066.6667f}}}},
      {"AutoWidth", ScaleMode::AutoWidth, {600, 800}, {{1080, 1920, {450, 800}}, {1600, 1000, {1280, 800}}}},
  };
  for (const Case& c : cases) {
    // Set before Load, so that the panel under test has this row's frame and scale mode.
    frameSize = c.frame;
    scaleMode = c.mode;
    Load();
    Open(nullptr);
    // Tapped once for all shots of the row, as the picked format outlasts closing and opening the
    // panel.
    Tap(kPngButton);
    for (const Shot& shot : c.shots) {
      const std::string what =
          std::string(c.name) + ", " + std::to_string(shot.width) + "x" + std::to_string(shot.height);
      // All shots of a row go through the same panel. Each fit must therefore come out right from
      // whatever size the previous shot left: going from 337.5 back to 1066.67 shows that the fits
      // do not build up.
      Close();
      Open(Picture(shot.width, shot.height, 0, 114, 178));
      platform.RunFrame();
      const engine::RectTransform& frame = *panel.controller->ContainerRT();
      EXPECT_NEAR(shot.frame.x, frame.Size().x, 0.01f) << what;
      EXPECT_NEAR(shot.frame.y, frame.Size().y, 0.01f) << what;
      // The picture, drawn at its scale, covers the frame exactly.
      const auto& picture = *panel.controller->staticImage->GetComponent<engine::RectTransform>();
      // The picture's own size stays that of the bitmap, 1080 wide for the first shot, and its
      // scale brings it down to the 600 of the frame. Size() ignores that scale and CanvasRect()
      // includes it, which is why the two are checked separately.
      EXPECT_FLOAT_EQ(static_cast<float>(shot.width), picture.Size().x) << what;
      ExpectRect(frame.CanvasRect(), picture.CanvasRect(), what);
      // The card holds the frame, the title and the toolbar.
      const engine::Rect card = Part("Card").GetComponent<engine::RectTransform>()->CanvasRect();
      const engine::Rect framed = frame.CanvasRect();
      // At least 150 units of card have to remain above the frame and another 150 below it,
      // whatever height the fit has given the frame.
      EXPECT_LE(card.y, framed.y - 150) << what;
      EXPECT_GE(card.y + card.height, framed.y + framed.height + 150) << what;
    }
    // Switching away and back does not change the fit.
    const engine::Rect before = panel.controller->staticImage->GetComponent<engine::RectTransform>()->CanvasRect();
    Tap(kGifButton);
    Tap(kPngButton);
    ExpectRect(before, panel.controller->staticImage->GetComponent<engine::RectTransform>()->CanvasRect(),
               std::string(c.name) + ", after switching");
  }
}

// A portrait picture gives the tallest card among the shapes used here. With the fixture's own
// frame size the card must stay between 48 and 1920 - 150 - 48 = 1722.
TEST_F(ShareSceneTest, AnAuthoredPanelWithAPortraitPictureStaysClearOfTheBannerStrip) {
  Load();
  Open(Picture(1080, 1920, 0, 158, 115));
  Tap(kPngButton);
  platform.RunFrame();
  const engine::Rect card = Part("Card").GetComponent<engine::RectTransform>()->CanvasRect();
  EXPECT_GE(card.y, 48.0f);
  EXPECT_LE(card.y + card.height, 1920.0f - 150.0f - 48.0f);
  // The buttons must stay at least 120 units wide and high on the canvas, measured after any
  // scaling of the card.
  for (const char* path : {kPngButton, kGifButton, kShareButton, "Card/CloseButton"}) {
    const engine::Rect button = Part(path).GetComponent<engine::RectTransform>()->CanvasRect();
    EXPECT_GE(button.width, 120.0f) << path;
    EXPECT_GE(button.height, 120.0f) << path;
  }
}

TEST_F(ShareSceneTest, TheFormatButtonsPickTheirFormatAndShowWhichIsPicked) {
  Load();
  Open(Picture(1080, 1920, 204, 121, 167));
  ShareUIController& ui = *panel.controller;
  // Reads both button images anew on each call, so the colours are those after the latest tap.
  const auto colours = [&] {
    return std::make_pair(ui.pngButton->GetComponent<engine::Image>()->color,
                          ui.gifButton->GetComponent<engine::Image>()->color);
  };
  // An exact comparison of all four components: a button has to carry the controller's colour
  // itself, not something close to it.
  const auto same = [](engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  struct Case {
    const char* tap;
    ImageFormat format;
  };
  // The first row taps nothing and checks the state after opening. The repeated taps show that a
  // button picks its own format and does not flip: PNG tapped twice stays PNG.
  const Case cases[] = {{nullptr, ImageFormat::GIF},    {kPngButton, ImageFormat::PNG}, {kPngButton, ImageFormat::PNG},
                        {kGifButton, ImageFormat::GIF}, {kGifButton, ImageFormat::GIF}, {kPngButton, ImageFormat::PNG}};
  for (const Case& c : cases) {
    if (c.tap) {
      Tap(c.tap);
    } else {
      platform.RunFrame();
    }
    const std::string what = c.tap ? c.tap : "opened";
    EXPECT_EQ(c.format, ui.ImageType) << what;
    const auto [png, gif] = colours();
    const bool pngPicked = c.format == ImageFormat::PNG;
    EXPECT_TRUE(same(pngPicked ? ui.buttonEnableColor : ui.buttonDisableColor, png)) << what;
    EXPECT_TRUE(same(pngPicked ? ui.buttonDisableColor : ui.buttonEnableColor, gif)) << what;
  }
  // SwitchFormat itself flips, whichever is picked.
  ui.SwitchFormat();
  EXPECT_EQ(ImageFormat::GIF, ui.ImageType);
  ui.SwitchFormat();
  EXPECT_EQ(ImageFormat::PNG, ui.ImageType);
}

// For PNG the lack of a picture is reported before the sharing service is considered, so the first
// row gets its own line. GIF gives the general notice with or without a picture.
TEST_F(ShareSceneTest, WithoutASharingServiceShareLogsTheNoticeAndWritesNothing) {
  struct Case {
    const char* name;
    bool picture;
    bool png;
    std::vector<engine::LogLine> lines;
  };
  const Case cases[] = {
      {"PNG without a picture", false, true, {{engine::LogLevel::Info, "SharePNG failed: no captured screenshot."}}},
      {"PNG with a picture", true, true, {{engine::LogLevel::Info, "Sharing feature requires Quillet plugin."}}},
      {"GIF with a picture", true, false, {{engine::LogLevel::Info, "Sharing feature requires Quillet plugin."}}},
      {"GIF without a picture", false, false, {{engine::LogLevel::Info, "Sharing feature requires Quillet plugin."}}},
  };
  for (const Case& c : cases) {
    Load();
    Open(c.picture ? Picture(108, 192, 230, 159, 0) : nullptr);
    platform.RunFrame();
    if (c.png) Tap(kPngButton);
    // Starts only after the panel is open and the format picked, so that the captured lines are
    // those of the share tap alone.
    engine::LogCapture log;
    Tap(kShareButton);
    EXPECT_EQ(c.lines, log.Lines()) << c.name;
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << c.name << ": nothing is written";
  }
}

TEST_F(ShareSceneTest, WithTheDevicesServiceThePictureGoesToItAsPngBytesAndTheScreensAreTold) {
  struct Case {
    engine::ShareResult result;
    engine::LogLine line;
  };
  // The name is made from the local date and time: 01:04:05 UTC plus two hours gives 030405. A
  // name built from UTC would end in 010405 and fail every row.
  const std::string name = "Orbul-20270102-030405.png";
  // The result's second value depends on the outcome: the path for Saved, the reason for Failed,
  // and empty otherwise. Only Failed is logged as a warning.
  const Case cases[] = {
      {{engine::ShareOutcome::SheetOpened, {}},
       {engine::LogLevel::Info, "Handed " + name + " to the device's share sheet."}},
      {{engine::ShareOutcome::Downloaded, {}}, {engine::LogLevel::Info, "Downloaded " + name + "."}},
      {{engine::ShareOutcome::Saved, "/p/" + name}, {engine::LogLevel::Info, "Saved " + name + " as /p/" + name}},
      {{engine::ShareOutcome::Failed, "no room"}, {engine::LogLevel::Warning, "Could not share " + name + ": no room"}},
      {{engine::ShareOutcome::Unavailable, {}}, {engine::LogLevel::Info, "Sharing feature requires Quillet plugin."}},
  };
  // 03:04:05 local time, two hours east of UTC.
  engine.GetClock().SetZone(std::make_shared<engine::FixedOffsetTimeZone>(std::chrono::hours(2)));
  engine.GetClock().SetFixedUtcNow(engine::DateTime::FromCivil(2027, 1, 2, 1, 4, 5, engine::DateTimeKind::Utc));
  for (const Case& c : cases) {
    std::vector<engine::SharedFile> handed;
    // The lambda refers to this round's handed vector. The next round installs a new one before
    // anything is shared, and the last one is cleared after the loop.
    engine.Device().SetFileSharer([&](const engine::SharedFile& file) {
      handed.push_back(file);
      return c.result;
    });
    std::vector<std::pair<engine::ShareOutcome, std::string>> told;
    // Declared after told and therefore destroyed before it, at the end of each round.
    const engine::Subscription listening = ShareUIController::Shared.Subscribe(
        [&](engine::ShareOutcome outcome, const std::string& where) { told.emplace_back(outcome, where); });
    Load();
    Open(Picture(108, 192, 230, 159, 0));
    platform.RunFrame();
    Tap(kPngButton);
    engine::LogCapture log;
    Tap(kShareButton);
    EXPECT_EQ(std::vector<engine::LogLine>{c.line}, log.Lines()) << c.line.text;
    ASSERT_EQ(1u, handed.size()) << c.line.text;
    EXPECT_EQ(name, handed[0].name);
    EXPECT_EQ("image/png", handed[0].mimeType);
    // The score is 0 because no game has been played in this scene.
    EXPECT_EQ("Awesome! I've just scored 0 in Orbul! #Orbul", handed[0].text);
    int width = 0, height = 0, channels = 0;
    // Decoded as four channels whatever the PNG holds, so data[0] is the red of the first pixel,
    // the 230 given to Picture. The buffer belongs to stb_image and has to be released with
    // stbi_image_free.
    unsigned char* data = stbi_load_from_memory(handed[0].bytes.data(), static_cast<int>(handed[0].bytes.size()),
                                                &width, &height, &channels, 4);
    ASSERT_NE(nullptr, data) << "the bytes are a PNG";
    EXPECT_EQ(108, width);
    EXPECT_EQ(192, height);
    EXPECT_EQ(230, data[0]);
    stbi_image_free(data);
    // Listeners are told exactly once, with the service's own outcome and text, also when the
    // share failed or was unavailable.
    EXPECT_EQ((std::vector<std::pair<engine::ShareOutcome, std::string>>{{c.result.outcome, c.result.where}}), told);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "nothing written to the data folder";
  }
  engine.Device().SetFileSharer({});
}

// Once a service is set, the share button can be pressed only when the picked format has something
// to share. Without a service it takes the tap in any case, in order to log its notice.
TEST_F(ShareSceneTest, WithAServiceShareWaitsForTheFileToBeReady) {
  // The result does not matter, as share is never tapped here; having a sharer set is what the
  // test needs.
  engine.Device().SetFileSharer([](const engine::SharedFile&) { return engine::ShareResult{}; });
  Load();
  Open(nullptr);
  platform.RunFrame();
  ShareUIController& c = *panel.controller;
  const engine::Button& share = *Part(kShareButton).GetComponent<engine::Button>();
  // The clip: there is none.
  EXPECT_EQ(ImageFormat::GIF, c.ImageType);
  EXPECT_FALSE(c.ReadyToShare());
  EXPECT_FALSE(share.interactable);
  // The picture: none, then one.
  Tap(kPngButton);
  EXPECT_FALSE(share.interactable);
  Close();
  // PNG is still picked from before the panel was closed, so the new picture alone makes the
  // button usable.
  Open(Picture(20, 30, 1, 2, 3));
  platform.RunFrame();
  EXPECT_TRUE(c.ReadyToShare());
  EXPECT_TRUE(share.interactable);
  engine.Device().SetFileSharer({});
}

// One bitmap object serves all captures: its address stays the same, the registry entry shares it,
// and a higher version marks new contents. Alpha is overwritten with 255, here in place of 0 and
// 7.
TEST(CapturedImage, IsRefilledInPlaceAndMadeOpaque) {
  engine::TextureRegistry textures;
  CapturedImage image("picture");
  // Taken before the first copy, so that the comparisons below also cover the step from empty to
  // filled.
  const engine::Bitmap* pixels = &image.Pixels();
  engine::Bitmap source;
  source.width = 2;
  source.height = 1;
  source.pixels = {10, 20, 30, 0, 40, 50, 60, 7};
  ASSERT_TRUE(image.CopyFrom(source, textures));
  EXPECT_EQ(pixels, &image.Pixels());
  EXPECT_EQ((std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}), image.Pixels().pixels);
  const engine::TextureEntry* entry = textures.Get(textures.Find("picture"));
  ASSERT_NE(nullptr, entry);
  EXPECT_EQ(pixels, entry->bitmap.get());
  // Kept as a number, because the entry is looked up again after the refill and must then be
  // exactly one higher.
  const std::uint32_t version = entry->version;

  // The second source is smaller, 1 x 1 after 2 x 1, and the same bitmap has to shrink with it.
  source.width = 1;
  source.pixels = {1, 2, 3, 4};
  ASSERT_TRUE(image.CopyFrom(source, textures));
  EXPECT_EQ(pixels, &image.Pixels());
  EXPECT_EQ(1, image.Width());
  EXPECT_EQ(version + 1, textures.Get(textures.Find("picture"))->version);

  // A bitmap in another pixel format is refused; only four bytes per pixel can be copied.
  engine::Bitmap grey;
  grey.width = 1;
  grey.height = 1;
  grey.format = engine::PixelFormat::R8;
  grey.pixels = {9};
  EXPECT_FALSE(image.CopyFrom(grey, textures));
  // Three bytes where a 1 x 1 picture needs four: the pixel count has to match the size.
  engine::Bitmap torn = source;
  torn.pixels.pop_back();
  EXPECT_FALSE(image.CopyFrom(torn, textures));
  // Both refusals leave the last good picture in place, 1, 2, 3 with its alpha made 255.
  EXPECT_EQ((std::vector<std::uint8_t>{1, 2, 3, 255}), image.Pixels().pixels);
}

}  // namespace
}  // namespace Marrowen::testing
