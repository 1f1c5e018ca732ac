// Sharing with the real renderer in a real window: the share card drawn offscreen from the capture, the clip
// recorded through the asynchronous read-back and encoded as a GIF, and a share on the desktop saving the
// file into the pictures folder named by XDG_PICTURES_DIR and telling so on the toast (pictures under
// test-output/ for a person to look at).
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ShareShots.hpp"
#include "WindowedGame.hpp"
#include "engine/render/PngFile.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/board/PlayerController.hpp"
#include "game/screens/Toast.hpp"
#include "game/screens/UIManager.hpp"
#include "game/share/ClipRecorder.hpp"
#include "game/share/ScreenshotSharer.hpp"
#include "game/share/ShareCard.hpp"
#include "game/share/ShareUIController.hpp"
#include "game/texts/Language.hpp"
#include "support/TempFolder.hpp"

namespace Marrowen::render {
namespace {

namespace fs = std::filesystem;

struct LanguageRestore {
  engine::PreferenceStore& prefs;
  ~LanguageRestore() { GameLanguage::Choose(Marrowen::Language::English, prefs); }
};

WindowedGameOptions Phone() {
  WindowedGameOptions options;
  options.width = 540;
  options.height = 960;
  return options;
}

// Plays `seconds` of a game (a board dealt, the clock running), then the player dies.
void PlayAndDie(WindowedGame& game, double seconds) {
  ASSERT_TRUE(game.StartAndDeal());
  game.RunFrames(static_cast<int>(seconds * 60));
  game.Die();
}

TEST(ShareCardPicture, IsDrawnOffscreenFromTheCaptureWithTheScoreInBothLanguages) {
  for (const Marrowen::Language language : {Marrowen::Language::English, Marrowen::Language::Chinese}) {
    WindowedGame game(Phone());
    REQUIRE_WINDOW(game);
    LanguageRestore restore{game.Engine().Prefs()};
    GameLanguage::Choose(language, game.Engine().Prefs());
    PlayAndDie(game, 0.5);
    game.RunFrames(3);
    ASSERT_NE(nullptr, Sharer().ShareCardImage);
    const engine::Bitmap& card = Sharer().ShareCardImage->Pixels();
    EXPECT_EQ(1080, card.width);
    EXPECT_EQ(1350, card.height);
    const bool chinese = language == Marrowen::Language::Chinese;
    SavePicture(card, chinese ? "share-card-zh" : "share-card");
    // Its PNG is ready to share, of the same size.
    int width = 0, height = 0, channels = 0;
    unsigned char* png = stbi_load_from_memory(
        Sharer().ShareCardPng.data(), static_cast<int>(Sharer().ShareCardPng.size()), &width, &height, &channels, 4);
    ASSERT_NE(nullptr, png);
    stbi_image_free(png);
    EXPECT_EQ(1080, width);
    EXPECT_EQ(1350, height);
    // The card's light background at its corner, the game view in its window (the camera's background
    // at the window's top), dark ink where the title is.
    const engine::Color corner = PixelAt(card, {8, 8});
    EXPECT_LT(ColourDistance(corner, {0.918f, 0.945f, 0.973f, 1}), 0.05f);
    const engine::Color viewTop = PixelAt(card, {540, 196 + 40});
    EXPECT_LT(ColourDistance(viewTop, game.Config().look.backgroundTop), 0.12f);
    int ink = 0;
    for (int y = 56; y < 176; y += 2) {
      for (int x = 300; x < 780; x += 2) {
        if (ColourDistance(PixelAt(card, {static_cast<float>(x), static_cast<float>(y)}), {0.12f, 0.16f, 0.22f, 1}) <
            0.25f) {
          ++ink;
        }
      }
    }
    EXPECT_GT(ink, 300) << "the title drew no text";
  }
}

struct GifInfo {
  int width = 0, height = 0, frames = 0;
};

GifInfo ReadGif(const std::string& path) {
  GifInfo info;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return info;
  if (DGifSlurp(gif) == GIF_OK) info = {gif->SWidth, gif->SHeight, gif->ImageCount};
  DGifCloseFile(gif, &error);
  return info;
}

// The pictures folder named by XDG_PICTURES_DIR while the object lives: a folder not there yet (the share
// makes it) in a temporary folder of the test's own.
class PicturesFolder {
 public:
  PicturesFolder() {
    const char* before = std::getenv("XDG_PICTURES_DIR");
    saved_ = before ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("XDG_PICTURES_DIR", path_.c_str(), 1);  // made by the share
  }
  ~PicturesFolder() {
    if (saved_) {
      ::setenv("XDG_PICTURES_DIR", saved_->c_str(), 1);
    } else {
      ::unsetenv("XDG_PICTURES_DIR");
    }
  }
  std::vector<fs::path> Files(const std::string& extension) const {
    std::vector<fs::path> files;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(path_, ignored)) {
      if (entry.path().extension() == extension) files.push_back(entry.path());
    }
    return files;
  }
  const fs::path& Path() const { return path_; }

 private:
  test_support::TempFolder parent_;
  fs::path path_ = parent_ / "Pictures";
  std::optional<std::string> saved_;
};

void Click(WindowedGame& game, const engine::Node& node) {
  game.PushClick(node.GetComponent<engine::RectTransform>()->ScreenRect().Center());
  game.RunFrames(3);
}

TEST(DesktopShare, TheCardAndTheClipAreSavedInThePicturesFolderAndTheToastSaysWhere) {
  PicturesFolder pictures;
  WindowedGameOptions options;
  options.width = 540;
  options.height = 960;
  WindowedGame game(options);
  REQUIRE_WINDOW(game);
  PlayAndDie(game, 5.0);
  ClipRecorder* recorder = ClipRecorder::Instance();
  ASSERT_NE(nullptr, recorder);
  ASSERT_TRUE(game.RunUntil([&] { return recorder->State() == ClipState::Ready; }, 1200))
      << "clip state " << static_cast<int>(recorder->State());
  // Exactly the last four seconds at 12.5 frames a second, at about 288 pixels wide.
  ASSERT_NE(nullptr, recorder->Clip());
  EXPECT_EQ(50u, recorder->Clip()->frames.size());
  EXPECT_EQ(288, recorder->Clip()->width);

  auto* screens = game.Engine().GetScene().FindComponent<UIManager>();
  ASSERT_NE(nullptr, screens);
  screens->ShowShareUI();
  game.RunFrames(3);
  ShareUIController& panel = *screens->shareUIController;
  // It opens on the clip, which plays.
  ASSERT_EQ(ImageFormat::GIF, panel.ImageType);
  EXPECT_FALSE(panel.noClipMsg->ActiveInHierarchy());
  const int firstShown = panel.ClipFrameShown();
  game.RunFrames(12);
  EXPECT_NE(firstShown, panel.ClipFrameShown()) << "the clip player moves on";
  game.Capture("share-panel-clip");
  SavePicture(
      [&] {
        engine::Bitmap frame;
        const ClipFrames& clip = *recorder->Clip();
        frame.width = clip.width;
        frame.height = clip.height;
        for (std::uint16_t c : clip.frames.back()) {
          const Rgb rgb = FromRgb565(c);
          frame.pixels.insert(frame.pixels.end(), {rgb.r, rgb.g, rgb.b, 255});
        }
        return frame;
      }(),
      "share-clip-last-frame");

  // The clip.
  ASSERT_TRUE(panel.ReadyToShare());
  Click(game, *panel.shareButton->GetNode().Parent()->Find("ShareButton"));
  const auto gifs = pictures.Files(".gif");
  ASSERT_EQ(1u, gifs.size());
  EXPECT_EQ(0u, gifs[0].filename().string().rfind("Orbul-", 0));
  const GifInfo gif = ReadGif(gifs[0].string());
  EXPECT_EQ(50, gif.frames);
  EXPECT_EQ(288, gif.width);
  EXPECT_LE(fs::file_size(gifs[0]), 2u * 1024 * 1024);
  auto* toast = game.Engine().GetScene().FindComponent<Toast>();
  ASSERT_NE(nullptr, toast);
  EXPECT_TRUE(toast->Showing());
  EXPECT_EQ("Saved in " + pictures.Path().string(), toast->Text());
  EXPECT_EQ("Open folder", toast->ActionText());
  game.Capture("share-toast");

  // The card.
  Click(game, *panel.pngButton->GetNode().Parent()->Find("PngButton"));
  ASSERT_EQ(ImageFormat::PNG, panel.ImageType);
  game.Capture("share-panel-card");
  Click(game, *panel.shareButton->GetNode().Parent()->Find("ShareButton"));
  const auto pngs = pictures.Files(".png");
  ASSERT_EQ(1u, pngs.size());
  int width = 0, height = 0, channels = 0;
  unsigned char* png = stbi_load(pngs[0].c_str(), &width, &height, &channels, 4);
  ASSERT_NE(nullptr, png);
  stbi_image_free(png);
  EXPECT_EQ(1080, width);
  EXPECT_EQ(1350, height);
  // A second share of the same second never overwrites the first.
  panel.Share();
  EXPECT_EQ(2u, pictures.Files(".png").size());
  // Nothing is left half-written.
  for (const auto& entry : fs::directory_iterator(pictures.Path())) {
    EXPECT_NE(".tmp", entry.path().extension()) << entry.path();
  }
}

}  // namespace
}  // namespace Marrowen::render
