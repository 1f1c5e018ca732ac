/*
 * Checks, sample by sample, what an AudioSource contributes to the mix. Each test sets up sources
 * on the fixture's mixer, pulls a few frames through the headless device and compares them with
 * the clip's own samples. A source has one clip of its own, with a position and a playing state,
 * plus one-shots that run beside it. Levels are kept low where exact values are compared, so the
 * limiter leaves the sums untouched. Time moves only when frames are pulled, so the order of calls
 * and pulls decides each expected value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MixerFixture.hpp"

namespace engine::test {
namespace {

using SourcePlayback = MixerFixture;

TEST_F(SourcePlayback, OwnClipPlaysAtExactlyItsVolume) {
  struct Case {
    const char* name;
    AudioClipPtr clip;
    float volume;
  };
  const Case cases[] = {
      {"mono at full volume", MonoClip({0.5f, -0.25f, 0.125f}), 1.0f},
      {"mono at half volume", MonoClip({0.5f, -0.25f, 0.125f}), 0.5f},
      {"stereo keeps its sides apart", StereoClip({0.4f, -0.1f, 0.2f, 0.3f, -0.6f, 0.0f}), 0.75f},
      {"silent volume", MonoClip({0.5f, 0.5f, 0.5f}), 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Lives for one case only: its destruction takes it off the mixer, so nothing carries over
    // into the next case.
    AudioSource source(mixer);
    source.SetClip(c.clip);
    source.SetVolume(c.volume);
    source.Play();
    const auto& out = Pull(3);
    for (int f = 0; f < 3; ++f) {
      // A mono clip answers the same sample for channel 1, so these two checks serve both layouts.
      EXPECT_FLOAT_EQ(c.clip->Sample(f, 0) * c.volume, Left(out, f)) << "frame " << f;
      EXPECT_FLOAT_EQ(c.clip->Sample(f, 1) * c.volume, Right(out, f)) << "frame " << f;
    }
  }
  AudioSource source(mixer);
  source.SetClip(MonoClip({0.5f}));
  source.SetVolume(0.5f);
  source.Play();
  EXPECT_FLOAT_EQ(0.25f, Left(Pull(1), 0));
}

TEST_F(SourcePlayback, VolumeIsClampedToTheUnitRange) {
  struct Case {
    float requested;
    float kept;
  };
  // NaN needs its own case because it compares false with both limits and would slip through a
  // plain clamp.
  const Case cases[] = {{-1.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {4.0f, 1.0f}, {std::nanf(""), 0.0f}};
  AudioSource source(mixer);
  for (const auto& c : cases) {
    source.SetVolume(c.requested);
    EXPECT_FLOAT_EQ(c.kept, source.Volume()) << c.requested;
  }
}

TEST_F(SourcePlayback, LoopingClipWrapsRoundWithoutAGap) {
  AudioSource source(mixer);
  source.SetClip(RampClip(4));
  source.SetLoop(true);
  source.Play();
  // Ten frames of a four-frame clip are two full rounds and two frames more, which is the position
  // checked at the end.
  const auto& out = Pull(10);
  for (int f = 0; f < 10; ++f) EXPECT_FLOAT_EQ(source.Clip()->Sample(f % 4, 0), Left(out, f)) << "frame " << f;
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(2.0f / kRate, source.Time());
}

TEST_F(SourcePlayback, ClipWithoutLoopEndsInSilenceAndRewinds) {
  AudioSource source(mixer);
  source.SetClip(RampClip(4));
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  const auto& out = Pull(6);
  for (int f = 0; f < 4; ++f) EXPECT_FLOAT_EQ(source.Clip()->Sample(f, 0), Left(out, f));
  EXPECT_EQ(0.0f, Left(out, 4));
  EXPECT_EQ(0.0f, Left(out, 5));
  EXPECT_FALSE(source.IsPlaying());
  // A clip that has run out goes back to the start instead of resting at its end.
  EXPECT_EQ(0.0f, source.Time());
}

TEST_F(SourcePlayback, MuteSilencesButKeepsThePositionMoving) {
  AudioSource source(mixer);
  source.SetClip(RampClip(8));
  source.SetLoop(true);
  source.Play();
  source.SetMute(true);
  const auto& muted = Pull(3);
  for (float sample : muted) EXPECT_EQ(0.0f, sample);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(3.0f / kRate, source.Time());

  source.SetMute(false);
  const auto& heard = Pull(2);
  // Three frames passed while muted, so sound returns at frame 3 and not at frame 0.
  EXPECT_FLOAT_EQ(source.Clip()->Sample(3, 0), Left(heard, 0));
  EXPECT_FLOAT_EQ(source.Clip()->Sample(4, 0), Left(heard, 1));
}

TEST_F(SourcePlayback, MuteAlsoSilencesOneShotsWhichStillRunOut) {
  AudioSource source(mixer);
  source.SetMute(true);
  source.PlayOneShot(RampClip(4));
  for (float sample : Pull(2)) EXPECT_EQ(0.0f, sample);
  EXPECT_EQ(1, source.OneShotCount());
  // The four-frame one-shot used two frames while muted, so two more finish it.
  Pull(2);
  EXPECT_EQ(0, source.OneShotCount());
}

TEST_F(SourcePlayback, OverlappingOneShotsSumAtTheirScales) {
  AudioSource source(mixer);
  source.SetVolume(0.8f);
  const auto clip = MonoClip(std::vector<float>(6, 0.2f));
  source.PlayOneShot(clip, 1.0f);
  // Offsets the two one-shots: the first has four frames left when the second starts with six. The
  // sum is 0.16 + 0.08 = 0.24 for four frames, then 0.08 alone for two.
  Pull(2);
  source.PlayOneShot(clip, 0.5f);
  EXPECT_EQ(2, source.OneShotCount());

  const auto& out = Pull(6);
  const float first = 0.2f * 0.8f;
  const float second = 0.2f * (0.8f * 0.5f);
  for (int f = 0; f < 4; ++f) EXPECT_FLOAT_EQ(first + second, Left(out, f)) << "frame " << f;
  for (int f = 4; f < 6; ++f) EXPECT_FLOAT_EQ(second, Left(out, f)) << "frame " << f;
  EXPECT_EQ(0, source.OneShotCount());
  EXPECT_EQ(0.0f, Left(Pull(1), 0));
}

TEST_F(SourcePlayback, OneShotsSoundOverTheOwnClipAndOverOtherSources) {
  AudioSource music(mixer);
  music.SetClip(MonoClip(std::vector<float>(8, 0.1f)));
  music.SetVolume(0.5f);
  music.Play();
  AudioSource effects(mixer);
  effects.PlayOneShot(MonoClip(std::vector<float>(8, 0.3f)), 0.25f);
  music.PlayOneShot(MonoClip(std::vector<float>(8, 0.2f)));
  const auto& out = Pull(1);
  // A one-shot is scaled by its source's volume as well as its own scale: 0.05 + 0.1 + 0.075 =
  // 0.225.
  EXPECT_FLOAT_EQ(0.1f * 0.5f + 0.2f * 0.5f + 0.3f * 0.25f, Left(out, 0));
  EXPECT_TRUE(music.IsPlaying());
  // IsPlaying speaks for the source's own clip; a one-shot that is still sounding does not count.
  EXPECT_FALSE(effects.IsPlaying());
}

TEST_F(SourcePlayback, PauseFreezesEverythingAndResumeContinuesFromThere) {
  AudioSource source(mixer);
  source.SetClip(RampClip(8));
  source.Play();
  source.PlayOneShot(MonoClip(std::vector<float>(4, 0.1f)));
  // Uses two of the one-shot's four frames, so exactly two must be left to sound after Resume.
  Pull(2);

  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  // Five frames are more than the one-shot has left; it would have ended here if the pause did not
  // hold it too.
  for (float sample : Pull(5)) EXPECT_EQ(0.0f, sample);
  EXPECT_FLOAT_EQ(2.0f / kRate, source.Time());
  EXPECT_EQ(1, source.OneShotCount());

  source.Resume();
  EXPECT_TRUE(source.IsPlaying());
  const auto& out = Pull(3);
  EXPECT_FLOAT_EQ(source.Clip()->Sample(2, 0) + 0.1f, Left(out, 0));
  EXPECT_FLOAT_EQ(source.Clip()->Sample(3, 0) + 0.1f, Left(out, 1));
  EXPECT_FLOAT_EQ(source.Clip()->Sample(4, 0), Left(out, 2));
}

TEST_F(SourcePlayback, StopSilencesRewindsAndDropsOneShots) {
  AudioSource source(mixer);
  source.SetClip(RampClip(8));
  source.SetLoop(true);
  source.Play();
  source.PlayOneShot(RampClip(8));
  Pull(3);

  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(0, source.OneShotCount());
  EXPECT_EQ(0.0f, source.Time());
  for (float sample : Pull(4)) EXPECT_EQ(0.0f, sample);

  source.Play();
  // A one-shot that had survived Stop would add to this sample.
  EXPECT_FLOAT_EQ(source.Clip()->Sample(0, 0), Left(Pull(1), 0));
}

TEST_F(SourcePlayback, PlayRestartsAndAChangedClipStopsTheOldOne) {
  AudioSource source(mixer);
  source.SetClip(RampClip(8));
  source.Play();
  Pull(3);
  // Play on a source that is already playing starts again from frame 0.
  source.Play();
  EXPECT_FLOAT_EQ(source.Clip()->Sample(0, 0), Left(Pull(1), 0));

  source.SetClip(MonoClip({0.9f, 0.9f}));
  // A new clip does not take over the playing state; it needs its own Play.
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(0.0f, Left(Pull(1), 0));
}

TEST_F(SourcePlayback, TimeCanBeSetWithinTheClip) {
  AudioSource source(mixer);
  source.SetClip(RampClip(8));
  source.Play();
  source.SetTime(5.0f / kRate);
  EXPECT_FLOAT_EQ(source.Clip()->Sample(5, 0), Left(Pull(1), 0));
  source.SetTime(100.0f);
  // A time past the end is held at the last frame, 7 of the frames 0 to 7.
  EXPECT_FLOAT_EQ(7.0f / kRate, source.Time());
}

TEST_F(SourcePlayback, NothingHappensWithoutAClip) {
  AudioSource source(mixer);
  source.Play();
  source.PlayOneShot(nullptr);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(0, source.OneShotCount());
  for (float sample : Pull(2)) EXPECT_EQ(0.0f, sample);
}

TEST_F(SourcePlayback, ClipAtAnotherRateIsResampled) {
  AudioSource source(mixer);
  // At half the mixer's rate each output frame advances half a clip frame, and values in between
  // are interpolated linearly: halfway from 0.0 to 0.8 is 0.4. Output frame 7 lies between the
  // last sample and the first, so -0.4 there shows that interpolation reaches across the loop.
  source.SetClip(MonoClip({0.0f, 0.8f, 0.0f, -0.8f}, kRate / 2));
  source.SetLoop(true);
  source.Play();
  const float expected[] = {0.0f, 0.4f, 0.8f, 0.4f, 0.0f, -0.4f, -0.8f, -0.4f, 0.0f, 0.4f};
  const auto& out = Pull(10);
  for (int f = 0; f < 10; ++f) EXPECT_NEAR(expected[f], Left(out, f), 1e-6f) << "frame " << f;
  EXPECT_FLOAT_EQ(1.0f / (kRate / 2), source.Time());  // 10 output frames = 5 clip frames = 1 past the loop
}

TEST_F(SourcePlayback, OneShotsOfOneSourceAreCapped) {
  AudioSource source(mixer);
  const auto clip = RampClip(4);
  // Asks for six more than the limit; the surplus must not raise either count.
  for (int i = 0; i < AudioMixer::kMaxOneShotsPerSource + 6; ++i) source.PlayOneShot(clip);
  EXPECT_EQ(AudioMixer::kMaxOneShotsPerSource, source.OneShotCount());
  EXPECT_EQ(AudioMixer::kMaxOneShotsPerSource, mixer->ActiveVoiceCount());
}

}  // namespace
}  // namespace engine::test
