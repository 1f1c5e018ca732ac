// Screenshot sharing with the real renderer: the capture on the player's death is the main camera's view
// alone, read back from the GPU, refilled in place when the screen changes; the share panel and the house
// banner as drawn (pictures under test-output/ for a person to look at).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ShareShots.hpp"
#include "WindowedGame.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/PngFile.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/board/BoardSpawner.hpp"
#include "game/board/PlayerController.hpp"
#include "game/board/Tile.hpp"
#include "game/share/PremiumFeaturesManager.hpp"
#include "game/share/ScreenshotSharer.hpp"
#include "game/share/ShareUIController.hpp"
#include "game/texts/Language.hpp"

namespace Marrowen::render {
namespace {

// A part of a picture, for a closer look.
engine::Bitmap Crop(const engine::Bitmap& from, int x, int y, int width, int height) {
  // The rectangle must lie wholly inside the source, since nothing is clamped. Rows are copied one
  // after another at four bytes a pixel, so a part 1080 wide takes 4320 bytes from each row and
  // the result has no padding.
  engine::Bitmap part;
  part.width = width;
  part.height = height;
  for (int row = y; row < y + height; ++row) {
    const std::uint8_t* start = from.At(x, row);
    part.pixels.insert(part.pixels.end(), start, start + static_cast<std::ptrdiff_t>(width) * 4);
  }
  return part;
}

// A bright square in the top-left corner of the UI: on screen, never in a capture of the camera.
void AddUiMarker(WindowedGame& game) {
  engine::Node& marker = game.Engine().GetScene().CreateNode("Marker");
  auto& rect = marker.AddComponent<engine::RectTransform>();
  // With both anchors and the pivot at the same corner, sizeDelta is the marker's full size and
  // the position is its offset from that corner. Pixel (20, 20), which the capture test reads, is
  // then well inside it.
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.anchoredPosition = {0, 0};
  rect.sizeDelta = {200, 200};
  marker.AddComponent<engine::Panel>().color = {1.0f, 0.0f, 1.0f, 1.0f};
}

TEST(ScreenshotCapture, OnDeathTheMainCameraAloneIsReadBackAndShowsTheBoard) {
  WindowedGame game;
  REQUIRE_WINDOW(game);
  ASSERT_TRUE(game.StartAndDeal());
  AddUiMarker(game);
  game.RunFrames(1);
  ASSERT_EQ(nullptr, Sharer().CapturedScreenshot);

  game.Die();
  // The end of the next frame renders and reads; one frame later the camera draws to the screen again;
  // one frame after that the image is made.
  for (int frame = 1; frame <= 2; ++frame) {
    game.RunFrames(1);
    EXPECT_EQ(nullptr, Sharer().CapturedScreenshot) << "after frame " << frame;
  }
  // The third frame is the first on which the image may exist. Tests below that need a capture run
  // three frames after Die() for this reason, so a change in this timing has to be carried over to
  // them.
  game.RunFrames(1);
  ASSERT_NE(nullptr, Sharer().CapturedScreenshot);
  const CapturedImage& image = *Sharer().CapturedScreenshot;
  const engine::Vec2 screen = game.Engine().ScreenSize();
  EXPECT_EQ(static_cast<int>(screen.x), image.Width());
  EXPECT_EQ(static_cast<int>(screen.y), image.Height());
  SavePicture(image.Pixels(), "share-capture");

  // Every dealt tile shows its side's colour where it stands.
  const GameConfig::Look& look = game.Config().look;
  const auto* spawner = game.Engine().GetScene().FindComponent<BoardSpawner>();
  int tiles = 0;
  for (const auto& node : spawner->spawnedMovableTiles) {
    // Entries may be empty or switched off, and those are passed over. The count after the loop
    // makes sure that the colours of some tiles were really compared.
    if (!node || !node->ActiveInHierarchy()) continue;
    const Tile* tile = node->GetComponent<Tile>();
    const engine::Vec3 size = node->LossyScale();
    // The point is on the tile's top face, off its centre: for a scale of 1 it is 0.24 along x,
    // 0.5 up and 0.24 towards negative z. The screen point can be used directly in the picture
    // because the two have the same size.
    const engine::Vec3 corner = node->Position() + engine::Vec3{size.x * 0.24f, size.y * 0.5f, -size.z * 0.24f};
    const engine::Color pixel = PixelAt(image.Pixels(), game.ScreenPoint(corner));
    EXPECT_EQ(ToString(tile->LayoutPosition), Family(pixel, look)) << tile->ToString();
    ++tiles;
  }
  EXPECT_GT(tiles, 0);
  // The camera's background, and none of the UI: the marker is on screen but not in the picture.
  const engine::Color corner = PixelAt(image.Pixels(), {20, 20});
  EXPECT_LT(ColourDistance(corner, look.backgroundTop), 0.08f);
  // The same pixel is read in the capture and on the screen. Without this second reading, a marker
  // that was never drawn at all would also pass the check above.
  const engine::Bitmap shown = game.Capture("share-capture-screen");
  EXPECT_LT(ColourDistance(PixelAt(shown, {20, 20}), {1, 0, 1, 1}), 0.05f);
  // Opaque, as an RGB picture.
  for (std::size_t alpha = 3; alpha < image.Pixels().pixels.size(); alpha += 4097 * 4) {
    EXPECT_EQ(255, image.Pixels().pixels[alpha]);
  }
  // Registered for the share panel's picture.
  const engine::TextureRegistry& textures = game.Engine().Textures();
  const engine::TextureEntry* entry = textures.Get(textures.Find(ScreenshotSharer::kTextureName));
  ASSERT_NE(nullptr, entry);
  // Addresses are compared, not contents: the registered texture must use the image's own bitmap
  // and not a copy, or a refill in place would not reach it.
  EXPECT_EQ(&image.Pixels(), entry->bitmap.get());
}

TEST(ScreenshotCapture, ALaterCaptureAtAnotherSizeRefillsTheSameImage) {
  WindowedGame game;
  REQUIRE_WINDOW(game);
  ASSERT_TRUE(game.StartAndDeal());
  game.Die();
  game.RunFrames(3);
  ASSERT_NE(nullptr, Sharer().CapturedScreenshot);
  // Holding a shared pointer keeps the first image alive, so a new image could not turn up at the
  // same address and pass for the old one. Width and version are copied as plain values because
  // the refill changes them.
  const std::shared_ptr<CapturedImage> first = Sharer().CapturedScreenshot;
  const engine::Bitmap* pixels = &first->Pixels();
  const int firstWidth = first->Width();
  const engine::TextureRegistry& textures = game.Engine().Textures();
  const std::uint32_t version = textures.Get(textures.Find(ScreenshotSharer::kTextureName))->version;

  SDL_SetWindowSize(game.Platform().Window().Handle(), 400, 640);
  // A window system may apply the new size some time after the request, so the test waits for the
  // engine to report another width before the second death. Dying earlier could capture at the old
  // size.
  ASSERT_TRUE(game.RunUntil([&] { return static_cast<int>(game.Engine().ScreenSize().x) != firstWidth; }, 120));
  game.RunFrames(2);
  game.Die();
  game.RunFrames(3);
  EXPECT_EQ(first, Sharer().CapturedScreenshot);
  EXPECT_EQ(pixels, &Sharer().CapturedScreenshot->Pixels());
  const engine::Vec2 screen = game.Engine().ScreenSize();
  EXPECT_EQ(static_cast<int>(screen.x), first->Width());
  EXPECT_EQ(static_cast<int>(screen.y), first->Height());
  EXPECT_NE(firstWidth, first->Width());
  // Exactly one step: the refill must mark the texture as changed, and do so once for the capture.
  EXPECT_EQ(version + 1, textures.Get(textures.Find(ScreenshotSharer::kTextureName))->version);
  SavePicture(first->Pixels(), "share-capture-resized");
}

TEST(ScreenshotCapture, WithThePremiumFeaturesOffNothingIsCaptured) {
  WindowedGame game;
  REQUIRE_WINDOW(game);
  ASSERT_TRUE(game.StartAndDeal());
  PremiumFeaturesManager::Instance()->enablePremiumFeatures = false;
  game.Die();
  // A capture takes three frames, so after five an empty result means that none was made, not that
  // it is still on its way.
  game.RunFrames(5);
  EXPECT_EQ(nullptr, Sharer().CapturedScreenshot);
}

// Opens the share panel with the sharer's capture, as the screens do.
ShareUIController& OpenSharePanel(WindowedGame& game) {
  auto* controller = game.Engine().GetScene().FindComponent<ShareUIController>();
  // The picture is handed over before the panel is activated, so it is already there when the
  // panel starts up. It may be null, which is how the tests without a death get the message in
  // place of a picture.
  controller->ImgTex = Sharer().CapturedScreenshot;
  controller->GetNode().SetActive(true);
  game.RunFrames(15);  // past the panel's fade-in
  return *controller;
}

void Click(WindowedGame& game, ShareUIController& controller, const std::string& path) {
  const engine::Node* node = controller.GetNode().Find(path);
  // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore check
  // what the click should have changed, such as the format or the message.
  ASSERT_NE(nullptr, node) << path;
  game.PushClick(node->GetComponent<engine::RectTransform>()->ScreenRect().Center());
  game.RunFrames(3);
}

// Counts the pixels of a label's rectangle near the text colour.
int Inked(const engine::Bitmap& frame, const engine::Node& node, engine::Color text) {
  const engine::Rect rect = node.GetComponent<engine::RectTransform>()->ScreenRect();
  int inked = 0;
  // Every pixel is visited, with both ends cut down to whole numbers and the far one left out: a
  // label from x = 10.6 to 15.6 is read at 10 to 14.
  for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
    for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
      if (ColourDistance(PixelAt(frame, {static_cast<float>(x), static_cast<float>(y)}), text) < 0.3f) ++inked;
    }
  }
  return inked;
}

TEST(SharePanelPicture, ShowsTheCaptureFittedInTheFrame) {
  WindowedGameOptions options;
  options.width = 1080;
  options.height = 1920;
  WindowedGame game(options);
  REQUIRE_WINDOW(game);
  ASSERT_TRUE(game.StartAndDeal());
  game.Die();
  game.RunFrames(3);
  ASSERT_NE(nullptr, Sharer().CapturedScreenshot);
  // This refers to the sharer's own pixels, which a later capture would refill, so no second death
  // may happen before the comparison below.
  const engine::Bitmap& picture = Sharer().CapturedScreenshot->Pixels();

  ShareUIController& panel = OpenSharePanel(game);
  game.Capture("share-panel-gif");
  Click(game, panel, "Card/Toolbar/FormatSwitch/PngButton");
  ASSERT_EQ(ImageFormat::PNG, panel.ImageType);
  const engine::Bitmap shown = game.Capture("share-panel-png");

  // Points of the frame show the picture's pixels at the same fractions of its size.
  const engine::Rect frame = panel.ContainerRT()->ScreenRect();
  for (const engine::Vec2 at : {engine::Vec2{0.5f, 0.5f}, engine::Vec2{0.3f, 0.45f}, engine::Vec2{0.7f, 0.55f},
                                engine::Vec2{0.5f, 0.1f}, engine::Vec2{0.5f, 0.9f}}) {
    // Each point is a fraction of both rectangles, so the scale of the frame does not matter. For
    // a picture 1080 by 1920 the point {0.5, 0.1} compares pixel (540, 192) with the spot a tenth
    // of the way down the frame.
    const engine::Color drawn = PixelAt(shown, {frame.x + frame.width * at.x, frame.y + frame.height * at.y});
    const engine::Color source = PixelAt(picture, {picture.width * at.x, picture.height * at.y});
    EXPECT_LT(ColourDistance(drawn, source), 0.12f) << at.x << "," << at.y;
  }
  // The fractions above would also match a stretched picture, so the proportions are checked
  // apart: 1080 by 1920 gives 0.5625, and the frame may differ by 0.01.
  EXPECT_NEAR(frame.width / frame.height, static_cast<float>(picture.width) / static_cast<float>(picture.height),
              0.01f);
}

TEST(SharePanelPicture, WithoutACaptureShowsTheMessage) {
  WindowedGameOptions options;
  options.width = 1080;
  options.height = 1920;
  WindowedGame game(options);
  REQUIRE_WINDOW(game);
  ShareUIController& panel = OpenSharePanel(game);
  Click(game, panel, "Card/Toolbar/FormatSwitch/PngButton");
  const engine::Bitmap shown = game.Capture("share-panel-empty");
  ASSERT_TRUE(panel.noImageMsg->ActiveInHierarchy());
  EXPECT_GT(Inked(shown, *panel.noImageMsg->Find("Heading"), game.Config().look.text), 200)
      << "the message drew no text";
}

TEST(SharePanelPicture, InChineseThePanelAndTheBannerShowTheChineseTexts) {
  // The destructor puts English back even when an ASSERT ends the test early. The object must be
  // declared after the game, so that it is destroyed first, while the preferences it refers to
  // still exist.
  struct English {
    engine::PreferenceStore& prefs;
    ~English() { GameLanguage::Choose(Language::English, prefs); }
  };
  WindowedGameOptions options;
  options.width = 1080;
  options.height = 1920;
  WindowedGame game(options);
  REQUIRE_WINDOW(game);
  English restore{game.Engine().Prefs()};
  GameLanguage::Choose(Language::Chinese, game.Engine().Prefs());
  ASSERT_TRUE(game.RunUntil(
      [&] {
        const engine::Node* strip = game.Engine().GetScene().Find("HouseBannerAd/Strip");
        return strip && strip->ActiveInHierarchy();
      },
      240));
  ShareUIController& panel = OpenSharePanel(game);
  const engine::Bitmap gif = game.Capture("share-panel-gif-zh");
  Click(game, panel, "Card/Toolbar/FormatSwitch/PngButton");
  const engine::Bitmap empty = game.Capture("share-panel-empty-zh");
  // The bottom 240 rows hold the banner's 150-unit strip and some of the screen above it; at a
  // height of 1920 the crop starts at row 1680.
  SavePicture(Crop(empty, 0, empty.height - 240, empty.width, 240), "house-banner-strip-zh");

  const engine::Node& title = *panel.GetNode().Find("Card/Title");
  EXPECT_EQ("分享截图", title.GetComponent<engine::Label>()->text);
  // The label's string can be right while its characters are missing from the font, so the drawn
  // ink is counted as well.
  EXPECT_GT(Inked(empty, title, game.Config().look.text), 500);
  const engine::Node& heading = *panel.noImageMsg->Find("Heading");
  EXPECT_EQ("还没有截图", heading.GetComponent<engine::Label>()->text);
  EXPECT_GT(Inked(empty, heading, game.Config().look.text), 200);
  const engine::Node& tagline = *game.Engine().GetScene().Find("HouseBannerAd/Strip/Tagline");
  EXPECT_EQ("点一侧，滑进来，填满格子", tagline.GetComponent<engine::Label>()->text);
}

TEST(HouseBannerPicture, AppearsInTheBottomStripOnceTheSdkHasInitialisedAndLoaded) {
  WindowedGameOptions options;
  options.width = 1080;
  options.height = 1920;
  WindowedGame game(options);
  REQUIRE_WINDOW(game);
  const auto stripShown = [&] {
    const engine::Node* strip = game.Engine().GetScene().Find("HouseBannerAd/Strip");
    return strip && strip->ActiveInHierarchy();
  };
  // This has to be captured before the wait below. The strip's rectangle is measured only later,
  // and its centre is then looked up in this earlier picture.
  const engine::Bitmap before = game.Capture("house-banner-before");
  ASSERT_TRUE(game.RunUntil(stripShown, 240));
  ASSERT_TRUE(game.StartAndDeal());
  const engine::Bitmap frame = game.Capture("house-banner");
  SavePicture(Crop(frame, 0, frame.height - 240, frame.width, 240), "house-banner-strip");

  const engine::Node* strip = game.Engine().GetScene().Find("HouseBannerAd/Strip");
  const engine::Rect rect = strip->GetComponent<engine::RectTransform>()->ScreenRect();
  // The layout is 1920 units high, so at 960 pixels the scale is 0.5 and the strip may start no
  // higher than 960 - 75 = 885, less half a pixel for rounding.
  const float scale = static_cast<float>(frame.height) / 1920.0f;
  EXPECT_GE(rect.y, static_cast<float>(frame.height) - 150.0f * scale - 0.5f);
  EXPECT_LE(rect.y + rect.height, static_cast<float>(frame.height));
  // The card is light where the text leaves it bare, and the icon shows the four side colours.
  const GameConfig::Look& look = game.Config().look;
  EXPECT_GT(PixelAt(frame, {rect.x + rect.width * 0.62f, rect.y + rect.height * 0.5f}).r, 0.9f);
  const engine::Node* icon = strip->Find("Icon");
  const std::pair<const char*, engine::Color> tiles[] = {
      {"Top", look.top}, {"Right", look.right}, {"Left", look.left}, {"Bottom", look.bottom}};
  // The nodes are found by name under the icon and each is read at its centre, so a swapped pair
  // of colours fails as surely as a wrong one.
  for (const auto& [name, colour] : tiles) {
    const engine::Rect tile = icon->Find(name)->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_LT(ColourDistance(PixelAt(frame, tile.Center()), colour), 0.08f) << name;
  }
  // Before it had loaded, the strip showed the game's background.
  EXPECT_LT(ColourDistance(PixelAt(before, rect.Center()), look.backgroundBottom), 0.08f);
}

}  // namespace
}  // namespace Marrowen::render
