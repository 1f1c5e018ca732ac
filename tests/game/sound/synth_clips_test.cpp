/*
 * Renders the game's built-in sounds and measures the resulting samples, so a changed recipe or
 * synthesizer that spoils them fails here without anyone listening. The fixture's tests share one
 * set of clips made at 48 kHz and only read it, so they can run in any order. They check names,
 * lengths, levels, silence at the ends, the music's loop point, and how different the sounds are.
 * The last two tests leave the fixture aside and drive the synthesizer directly, with a single
 * probe tone and with step-by-step rendering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "FrequencyAnalysis.hpp"
#include "game/sound/SynthClips.hpp"
#include "game/sound/Synthesizer.hpp"

namespace Marrowen {
namespace {

// A multiple of 100, so the integer window arithmetic further down gives whole frames: a tenth of
// a second is 4800.
constexpr int kSynthRate = 48000;

// The clips are rendered once for the whole suite rather than before each test, so a test must not
// change them.
class SynthClipsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { clips_ = new SynthClips(MakeDefaultClips(kSynthRate)); }
  static void TearDownTestSuite() {
    delete clips_;
    clips_ = nullptr;
  }
  // Dereferences the result of Get unchecked, so the sound must have a clip.
  static const engine::AudioClip& Clip(SynthSound sound) { return *clips_->Get(sound); }
  static SynthClips* clips_;
};
SynthClips* SynthClipsTest::clips_ = nullptr;

TEST_F(SynthClipsTest, EverySoundIsMadeAndNamedAfterItsRecipe) {
  std::set<std::string> names;
  for (SynthSound sound : kAllSynthSounds) {
    ASSERT_NE(nullptr, clips_->Get(sound)) << SynthSoundName(sound);
    EXPECT_EQ(SynthSoundName(sound), Clip(sound).Name());
    EXPECT_EQ(SynthSoundName(sound), MakeRecipe(sound).name);
    EXPECT_EQ(kSynthRate, Clip(sound).SampleRate());
    names.insert(SynthSoundName(sound));
  }
  // The set drops duplicates, so two sounds sharing a name would leave it smaller than the list of
  // sounds.
  EXPECT_EQ(kAllSynthSounds.size(), names.size());
}

TEST_F(SynthClipsTest, DurationsStayWithinTheirDesign) {
  struct Design {
    SynthSound sound;
    float shortest;
    float longest;
  };
  // Limits in seconds. Only sounds with a row here are checked, so a new sound needs its own.
  const Design designs[] = {
      {SynthSound::Click, 0.02f, 0.12f},       {SynthSound::Tick, 0.02f, 0.12f},
      {SynthSound::CoinChime, 0.2f, 0.8f},     {SynthSound::PushThock, 0.05f, 0.3f},
      {SynthSound::BoardClear, 0.4f, 1.2f},    {SynthSound::UnlockFanfare, 0.8f, 2.0f},
      {SynthSound::RewardSparkle, 0.5f, 1.5f}, {SynthSound::GameOverFall, 0.8f, 2.0f},
      {SynthSound::Music, 8.0f, 16.0f},
  };
  for (const auto& d : designs) {
    const float length = Clip(d.sound).Length();
    EXPECT_GE(length, d.shortest) << SynthSoundName(d.sound);
    EXPECT_LE(length, d.longest) << SynthSoundName(d.sound);
  }
}

TEST_F(SynthClipsTest, SignalsAreCleanAndBelowFullScale) {
  for (SynthSound sound : kAllSynthSounds) {
    SCOPED_TRACE(SynthSoundName(sound));
    const auto& clip = Clip(sound);
    const auto& samples = clip.Samples();
    float peak = 0.0f;
    float largestStep = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      ASSERT_TRUE(std::isfinite(samples[i])) << "sample " << i;
      peak = std::max(peak, std::fabs(samples[i]));
      // Channels are interleaved, so the previous sample of the same channel lies Channels() back:
      // in stereo, sample 2 is compared with sample 0. The first frame has nothing before it and
      // is skipped.
      if (i >= static_cast<std::size_t>(clip.Channels())) {
        largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - clip.Channels()]));
      }
    }
    EXPECT_LT(peak, 0.9f);         // headroom below 0 dBFS
    EXPECT_GT(peak, 0.2f);         // and not lost in the mix
    EXPECT_LT(largestStep, 0.3f);  // no jumps: clicks and hard edges would show here
    for (int c = 0; c < clip.Channels(); ++c) {
      // Averaged per channel, since opposite offsets on left and right would cancel in a common
      // sum.
      double sum = 0.0;
      for (std::int64_t f = 0; f < clip.FrameCount(); ++f) sum += clip.Sample(f, c);
      EXPECT_LT(std::fabs(sum / static_cast<double>(clip.FrameCount())), 0.002) << "offset on channel " << c;
    }
  }
}

TEST_F(SynthClipsTest, EffectsStartAndEndInSilenceAndOnlyTheMusicLoops) {
  for (SynthSound sound : kAllSynthSounds) {
    SCOPED_TRACE(SynthSoundName(sound));
    EXPECT_EQ(sound == SynthSound::Music, MakeRecipe(sound).loop);
    // The music has to run on through its loop point, so silent ends would be wrong for it; its
    // seam has a test of its own.
    if (sound == SynthSound::Music) continue;
    const auto& clip = Clip(sound);
    for (int c = 0; c < clip.Channels(); ++c) {
      EXPECT_LT(std::fabs(clip.Sample(0, c)), 1e-3f);
      EXPECT_EQ(0.0f, clip.Sample(clip.FrameCount() - 1, c));
    }
  }
}

TEST_F(SynthClipsTest, MusicLoopPointIsSeamless) {
  const auto& music = Clip(SynthSound::Music);
  const std::int64_t last = music.FrameCount() - 1;
  for (int c = 0; c < 2; ++c) {
    std::vector<float> steps;
    double energy = 0.0, edges = 0.0;
    // A tenth of a second at each end, 4800 frames at 48 kHz. The two ends together are the 2 *
    // edge frames that edgeMeanSquare divides by.
    const std::int64_t edge = music.SampleRate() / 10;
    for (std::int64_t f = 0; f < last; ++f) {
      steps.push_back(std::fabs(music.Sample(f + 1, c) - music.Sample(f, c)));
      const double s = music.Sample(f, c);
      energy += s * s;
      if (f < edge || f >= last - edge) edges += s * s;
    }
    std::sort(steps.begin(), steps.end());
    // The 99th percentile rather than the maximum, so that a few unusually steep steps in the
    // music cannot excuse a jump at the seam.
    const float typicalStep = steps[steps.size() * 99 / 100];
    // Wrapping from the last frame to the first moves no further than playing on does.
    EXPECT_LE(std::fabs(music.Sample(0, c) - music.Sample(last, c)), typicalStep) << "channel " << c;
    // And the seam is not hidden by fading out and in: both ends are as loud as the middle, roughly.
    const double meanSquare = energy / static_cast<double>(last);
    const double edgeMeanSquare = edges / static_cast<double>(2 * edge);
    // A quarter of the mean square is half the RMS amplitude, so the ends may be somewhat quieter
    // than the whole but not faded.
    EXPECT_GT(edgeMeanSquare, 0.25 * meanSquare) << "channel " << c;
  }
}

TEST_F(SynthClipsTest, SoundsAreDistinctFromEachOther) {
  std::vector<std::vector<double>> spectra;
  for (SynthSound sound : kAllSynthSounds) spectra.push_back(test::BandEnergies(Clip(sound)));
  for (std::size_t a = 0; a < spectra.size(); ++a) {
    // Starting at a + 1 compares each pair once and no sound with itself. The spectra are in the
    // order of kAllSynthSounds, so the same indexes name the pair in the message.
    for (std::size_t b = a + 1; b < spectra.size(); ++b) {
      const double similarity = test::Similarity(spectra[a], spectra[b]);
      EXPECT_LT(similarity, 0.85) << SynthSoundName(kAllSynthSounds[a]) << " vs " << SynthSoundName(kAllSynthSounds[b]);
    }
  }
}

TEST_F(SynthClipsTest, RendersTheSameEveryTimeAndKeepsDurationsAcrossRates) {
  const SynthClips again = MakeDefaultClips(kSynthRate);
  const SynthClips slower = MakeDefaultClips(44100);
  for (SynthSound sound : kAllSynthSounds) {
    SCOPED_TRACE(SynthSoundName(sound));
    // Exact equality: rendering may not depend on unseeded randomness or on state left by an
    // earlier render.
    EXPECT_EQ(Clip(sound).Samples(), again.Get(sound)->Samples());
    EXPECT_EQ(44100, slower.Get(sound)->SampleRate());
    // A length is a whole number of frames, which differ in duration between the rates, so a
    // millisecond of tolerance is left.
    EXPECT_NEAR(Clip(sound).Length(), slower.Get(sound)->Length(), 0.001f);
  }
}

TEST(Synthesizer, ToneLandsWhereTheRecipeSaysAtThePeakAsked) {
  const Synthesizer synth(kSynthRate);
  Recipe recipe{.name = "probe", .channels = 2, .peak = 0.5f};
  recipe.tones.push_back({.wave = Waveform::Sine,
                          .start = 0.1f,
                          .hold = 0.2f,
                          .frequency = 1000.0f,
                          .pan = -1.0f,
                          .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.5f, .release = 0.1f}});
  const auto clip = synth.Render(recipe);
  EXPECT_NEAR(0.405f, clip->Length(), 0.001f);  // 0.1 start + 0.2 hold + 0.1 release + the closing fade
  float peak = 0.0f, beforeStart = 0.0f, right = 0.0f;
  int crossings = 0;
  for (std::int64_t f = 0; f < clip->FrameCount(); ++f) {
    peak = std::max(peak, std::fabs(clip->Sample(f, 0)));
    right = std::max(right, std::fabs(clip->Sample(f, 1)));
    if (f < kSynthRate / 10) beforeStart = std::max(beforeStart, std::fabs(clip->Sample(f, 0)));
    // Frames 7200 to 11999, or 0.15 s to 0.25 s: after the attack ends at 0.11 s and before the
    // release starts at 0.3 s.
    const bool held = f >= kSynthRate * 15 / 100 && f < kSynthRate * 25 / 100;
    // A crossing is a change of sign between neighbouring frames. Zero counts as not negative, so
    // a sample exactly on zero is not counted twice.
    if (held && f > 0 && (clip->Sample(f - 1, 0) < 0.0f) != (clip->Sample(f, 0) < 0.0f)) ++crossings;
  }
  EXPECT_FLOAT_EQ(0.5f, peak);
  EXPECT_LT(beforeStart, 1e-6f);
  EXPECT_LT(right, 1e-6f);         // panned hard left
  EXPECT_NEAR(200, crossings, 2);  // 1000 Hz over 0.1 s: 100 cycles, 200 zero crossings
}

// Made a few tones at a time (steps of any size, down to one tone), a clip has the samples of one made at once.
TEST(Synthesizer, AClipMadeInStepsIsTheClipMadeAtOnce) {
  const Synthesizer synth(8000);
  for (SynthSound sound : {SynthSound::Music, kAllSynthSounds.front()}) {
    const Recipe recipe = MakeRecipe(sound);
    const engine::AudioClipPtr atOnce = synth.Render(recipe);
    for (double toneSeconds : {0.0, 1.0, 4.0, 1000.0}) {
      SCOPED_TRACE(std::string(SynthSoundName(sound)) + " " + std::to_string(toneSeconds));
      Synthesis synthesis(synth, recipe);
      std::size_t steps = 0;
      while (!synthesis.Step(toneSeconds)) ++steps;
      // Even a budget of zero makes one tone per call. The call that finishes returns true and is
      // not counted, hence the minus one: five tones give four steps.
      if (toneSeconds == 0.0) {
        EXPECT_EQ(recipe.tones.size() - 1, steps) << "a tone a step";
      }
      const engine::AudioClipPtr stepped = synthesis.Finish();
      EXPECT_EQ(atOnce->Name(), stepped->Name());
      EXPECT_EQ(atOnce->Channels(), stepped->Channels());
      // Compared bit for bit in effect: float addition depends on order, so stepping has to mix
      // the tones in the same order as Render.
      EXPECT_EQ(atOnce->Samples(), stepped->Samples());
    }
  }
}

}  // namespace
}  // namespace Marrowen
