/*
 * Checks how an AudioClip derives its shape from interleaved samples: frames are samples divided
 * by channels, and length is frames divided by rate.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/AudioClip.hpp"
#include "support/AudioTestClips.hpp"

namespace engine {
namespace {

TEST(AudioClip, FramesLengthAndChannelsFollowTheSamples) {
  // 4000 samples on one channel at 8000 Hz last 4000 / 8000 = 0.5 seconds.
  const AudioClip mono("m", 8000, 1, std::vector<float>(4000, 0.0f));
  EXPECT_EQ(4000, mono.FrameCount());
  EXPECT_FLOAT_EQ(0.5f, mono.Length());

  const AudioClip stereo("s", 48000, 2, {0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f});
  EXPECT_EQ(3, stereo.FrameCount());
  EXPECT_FLOAT_EQ(3.0f / 48000.0f, stereo.Length());
  // Frame 1 of a stereo clip starts at sample 1 * 2 = 2, hence 0.2 on the left and -0.2 on the
  // right.
  EXPECT_FLOAT_EQ(0.2f, stereo.Sample(1, 0));
  EXPECT_FLOAT_EQ(-0.2f, stereo.Sample(1, 1));
  EXPECT_EQ("s", stereo.Name());
}

TEST(AudioClip, MonoAnswersItsOnlyChannelOnBothSides) {
  const AudioClip mono("m", 48000, 1, {0.25f, -0.5f});
  EXPECT_FLOAT_EQ(-0.5f, mono.Sample(1, 0));
  EXPECT_FLOAT_EQ(-0.5f, mono.Sample(1, 1));
}

TEST(AudioClip, RejectsImpossibleShapes) {
  struct Case {
    int rate;
    int channels;
    std::size_t samples;
  };
  // Six samples divide evenly by three channels, so that case is refused for its channel count
  // alone; five samples leave half a stereo frame.
  const Case cases[] = {{0, 1, 4}, {-8000, 1, 4}, {48000, 0, 4}, {48000, 3, 6}, {48000, 2, 5}};
  for (const auto& c : cases) {
    EXPECT_THROW(AudioClip("bad", c.rate, c.channels, std::vector<float>(c.samples, 0.0f)), std::invalid_argument)
        << c.rate << " Hz, " << c.channels << " channels, " << c.samples << " samples";
  }
}

}  // namespace
}  // namespace engine
