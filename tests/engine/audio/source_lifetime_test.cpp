/*
 * Checks what happens to sound when an AudioSource or its AudioMixer goes away, or when a source
 * is moved. A source registers with its mixer and can outlive it; it then keeps its settings but
 * plays nothing. Moving hands the registration and the playing position to the new object, and the
 * source it replaces leaves the mixer.
 */
#include <gtest/gtest.h>

#include <optional>

#include "MixerFixture.hpp"

namespace engine::test {
namespace {

using SourceLifetime = MixerFixture;

TEST_F(SourceLifetime, DestroyedSourceLeavesTheMixerAndFallsSilent) {
  auto source = std::make_optional<AudioSource>(mixer);
  source->SetClip(RampClip(8));
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(RampClip(8));
  EXPECT_EQ(1, mixer->SourceCount());
  // One source holds two voices here, its own looping clip and the one-shot.
  EXPECT_EQ(2, mixer->ActiveVoiceCount());
  EXPECT_NE(0.0f, Left(Pull(1), 0));

  source.reset();
  EXPECT_EQ(0, mixer->SourceCount());
  EXPECT_EQ(0, mixer->ActiveVoiceCount());
  for (float sample : Pull(4)) EXPECT_EQ(0.0f, sample);
}

TEST_F(SourceLifetime, SourceOutlivingItsMixerDoesNothing) {
  AudioSource source(mixer);
  source.SetClip(RampClip(4));
  source.Play();
  EXPECT_TRUE(source.IsAttached());

  // The device was opened on the same shared mixer, so it is closed before the fixture's pointer
  // is reset; the source detaches once the mixer is really gone.
  device.Close();
  mixer.reset();
  EXPECT_FALSE(source.IsAttached());
  source.Play();
  source.PlayOneShot(RampClip(4));
  source.SetVolume(0.5f);
  source.Pause();
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(0, source.OneShotCount());
  EXPECT_EQ(0.0f, source.Time());
  EXPECT_FLOAT_EQ(0.5f, source.Volume());  // settings are still kept on the source
}

TEST_F(SourceLifetime, MovedSourceKeepsPlayingAndTheOldHandleIsDetached) {
  AudioSource first(mixer);
  first.SetClip(RampClip(8));
  first.SetVolume(0.5f);
  first.Play();
  // Two frames are used up before the move, so the new object must go on at frame 2, and the next
  // one at frame 3.
  Pull(2);

  AudioSource second(std::move(first));
  EXPECT_FALSE(first.IsAttached());  // NOLINT(bugprone-use-after-move): a moved-from source is detached
  EXPECT_TRUE(second.IsPlaying());
  EXPECT_FLOAT_EQ(0.5f, second.Volume());
  first.Stop();  // must not reach the moved state
  EXPECT_FLOAT_EQ(second.Clip()->Sample(2, 0) * 0.5f, Left(Pull(1), 0));

  AudioSource third(mixer);
  third = std::move(second);
  EXPECT_EQ(1, mixer->SourceCount());  // the replaced source of `third` left the mixer
  EXPECT_TRUE(third.IsPlaying());
  EXPECT_FLOAT_EQ(third.Clip()->Sample(3, 0) * 0.5f, Left(Pull(1), 0));
}

TEST_F(SourceLifetime, DefaultSourceIsDetachedAndHarmless) {
  AudioSource source;
  EXPECT_FALSE(source.IsAttached());
  source.SetClip(RampClip(4));
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(0, mixer->SourceCount());
  source = AudioSource(mixer);
  EXPECT_TRUE(source.IsAttached());
  EXPECT_EQ(1, mixer->SourceCount());
}

}  // namespace
}  // namespace engine::test
