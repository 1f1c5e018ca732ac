// The screens' pictures: painted near their shapes' edges only, they are the pictures every pixel would give.
#include <gtest/gtest.h>

#include "game/screens/ScreenArt.hpp"

namespace Marrowen::ScreenArt {
namespace {

struct Picture {
  const char* name;
  int size;
};

// Every picture, at the sizes the screens paint them (the sunburst smaller) and a few others (a side that is no power
// of two).
const Picture kPictures[] = {
    {kTrophy, 128},    {kGear, 128},       {kSoundOn, 128},  {kSoundOff, 128}, {kMusicOn, 128},  {kMusicOff, 128},
    {kCharacter, 128}, {kBag, 128},        {kGiftIcon, 128}, {kShare, 128},    {kPlay, 128},     {kRestart, 128},
    {kClose, 128},     {kStar, 128},       {kGlobe, 128},    {kHeart, 128},    {kArrowUp, 128},  {kArrowDown, 128},
    {kArrowLeft, 128}, {kArrowRight, 128}, {kCoin, 128},     {kGift, 256},     {kCoinPile, 256}, {kSunburst, 256},
    {kGear, 37},       {kCoin, 100},       {kGift, 72},      {kSunburst, 64}};

TEST(ScreenArt, PaintingNearTheEdgesGivesThePicturesOfEveryPixel) {
  for (const Picture& picture : kPictures) {
    SCOPED_TRACE(std::string(picture.name) + " at " + std::to_string(picture.size));
    const auto fast = Make(picture.name, picture.size);
    const auto slow = Make(picture.name, picture.size, Asking::EveryPixel);
    ASSERT_NE(nullptr, fast);
    ASSERT_NE(nullptr, slow);
    ASSERT_EQ(picture.size, fast->width);
    ASSERT_EQ(picture.size, fast->height);
    ASSERT_EQ(engine::PixelFormat::RGBA8, fast->format);
    // A picture with something in it: some of it covered, some clear.
    int covered = 0, clear = 0;
    for (std::size_t i = 3; i < fast->pixels.size(); i += 4) {
      covered += fast->pixels[i] == 255 ? 1 : 0;
      clear += fast->pixels[i] == 0 ? 1 : 0;
    }
    EXPECT_GT(covered, 0);
    EXPECT_GT(clear, 0);
    ASSERT_EQ(slow->pixels.size(), fast->pixels.size());
    for (std::size_t i = 0; i < fast->pixels.size(); ++i) {
      ASSERT_EQ(slow->pixels[i], fast->pixels[i]) << "pixel " << i / 4 << ", channel " << i % 4;
    }
  }
  EXPECT_EQ(nullptr, Make("screens.no-such-picture", 64));
}

}  // namespace
}  // namespace Marrowen::ScreenArt
