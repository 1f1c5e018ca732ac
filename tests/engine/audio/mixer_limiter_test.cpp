/*
 * Checks that loud sound is brought into the range -1 to 1 by lowering the gain instead of cutting
 * off peaks. The first tests drive SoftLimiter directly, from its stateless curve to the gain it
 * carries from frame to frame. The later ones send many voices through a whole AudioMixer, where
 * the limited sum is what comes out. The last compares one long mix with the same scene mixed in
 * uneven pieces, which works only if state advances by frames and not by calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "MixerFixture.hpp"
#include "engine/audio/SoftLimiter.hpp"

namespace engine::test {
namespace {

std::vector<float> Sine(float amplitude, float hz, int frames) {
  std::vector<float> out;
  for (int i = 0; i < frames; ++i) {
    out.push_back(amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / kRate)));
  }
  return out;
}

// Share of a block's energy that is not the given sine's fundamental: 0 for a pure sine, large when clipped.
double DistortionShare(const std::vector<float>& signal, float hz, int from, int to) {
  // Projects the signal on a sine and a cosine, so a phase shift does not count as distortion. A
  // pure sine of amplitude A over n samples has energy A * A * n / 2, and the fundamental comes to
  // the same, giving 0. The span should hold whole cycles and must not be silent, since the result
  // is divided by its energy.
  double sinPart = 0, cosPart = 0, energy = 0;
  for (int i = from; i < to; ++i) {
    const double phase = 2.0 * std::numbers::pi * hz * i / kRate;
    sinPart += signal[i] * std::sin(phase);
    cosPart += signal[i] * std::cos(phase);
    energy += static_cast<double>(signal[i]) * signal[i];
  }
  const double n = to - from;
  const double fundamental = 2.0 * (sinPart * sinPart + cosPart * cosPart) / n;
  return (energy - fundamental) / energy;
}

TEST(SoftLimiter, SaturationIsIdentityBelowTheThresholdAndBoundedAbove) {
  for (float x = -SoftLimiter::kThreshold; x <= SoftLimiter::kThreshold; x += 0.01f) {
    EXPECT_EQ(x, SoftLimiter::Saturate(x));
  }
  float previous = SoftLimiter::Saturate(SoftLimiter::kThreshold);
  // Steps grow by one percent, giving fine coverage near the threshold and still reaching far
  // beyond full scale.
  for (float x = SoftLimiter::kThreshold + 0.001f; x < 50.0f; x *= 1.01f) {
    const float y = SoftLimiter::Saturate(x);
    EXPECT_GE(y, previous) << x;  // monotonic: no fold-back
    EXPECT_LE(y, 1.0f) << x;
    EXPECT_EQ(-y, SoftLimiter::Saturate(-x)) << x;
    previous = y;
  }
  // The shoulder starts with slope 1: no kink at the threshold.
  const float h = 1e-3f;
  EXPECT_NEAR(1.0f, (SoftLimiter::Saturate(SoftLimiter::kThreshold + h) - SoftLimiter::kThreshold) / h, 0.02f);
}

TEST(SoftLimiter, NonFiniteInputStaysInRange) {
  struct Case {
    float in;
    float out;
  };
  // The out values serve only as a direction: above 0 the result must exceed 0.5, below 0 it must
  // be under -0.5, and 0 must land between the two.
  const Case cases[] = {{std::nanf(""), 0.0f}, {INFINITY, 1.0f}, {-INFINITY, -1.0f}};
  for (const auto& c : cases) {
    SoftLimiter limiter(kRate);
    float frame[2] = {c.in, 0.0f};
    limiter.Process(frame, 1);
    EXPECT_TRUE(std::isfinite(frame[0])) << c.in;
    EXPECT_LE(std::fabs(frame[0]), 1.0f) << c.in;
    EXPECT_EQ(c.out > 0.0f, frame[0] > 0.5f) << c.in;
    EXPECT_EQ(c.out < 0.0f, frame[0] < -0.5f) << c.in;
    // The gain carries over to later frames, so a NaN kept there would spoil everything that
    // follows.
    EXPECT_TRUE(std::isfinite(limiter.Gain()));
  }
}

TEST(SoftLimiter, LoudSineIsTurnedDownNotFlattened) {
  const int frames = kRate / 2;
  const auto loud = Sine(3.0f, 440.0f, frames);
  std::vector<float> stereo;
  for (float s : loud) {
    stereo.push_back(s);
    stereo.push_back(s);
  }
  SoftLimiter limiter(kRate);
  limiter.Process(stereo.data(), frames);
  std::vector<float> left;
  for (int i = 0; i < frames; ++i) left.push_back(stereo[2 * static_cast<std::size_t>(i)]);

  float peak = 0;
  for (float s : left) {
    EXPECT_LE(std::fabs(s), 1.0f);
    peak = std::max(peak, std::fabs(s));
  }
  EXPECT_GT(peak, 0.8f);
  // A peak of 3 needs a gain of about 1/3 to fit into full scale, just under this bound.
  EXPECT_LT(limiter.Gain(), 0.35f);
  // Once the follower has settled the sine comes out nearly pure; clipped at 1 it would not.
  std::vector<float> hardClipped;
  for (float s : loud) hardClipped.push_back(std::clamp(s, -1.0f, 1.0f));
  // Skips the first tenth of a second, while the gain is still moving. The remaining 0.4 seconds
  // hold 176 whole cycles of 440 Hz, as the measurement needs.
  const int settled = kRate / 10;
  EXPECT_LT(DistortionShare(left, 440.0f, settled, frames), 0.001);
  EXPECT_GT(DistortionShare(hardClipped, 440.0f, settled, frames), 0.05);
}

TEST(SoftLimiter, GainReturnsToExactlyOneAfterALoudPassage) {
  SoftLimiter limiter(kRate);
  std::vector<float> burst(2 * 4800, 4.0f);
  limiter.Process(burst.data(), 4800);
  // A level of 4 calls for a gain near 0.25.
  EXPECT_LT(limiter.Gain(), 0.3f);
  std::vector<float> quiet(2 * 3 * kRate, 0.1f);
  limiter.Process(quiet.data(), 3 * kRate);
  // Exact equality is meant: a gain that merely crept towards 1 would keep altering quiet sound,
  // and the last sample would not be 0.1 to the bit.
  EXPECT_EQ(1.0f, limiter.Gain());
  EXPECT_EQ(0.1f, quiet.back());
}

using MixerOutput = MixerFixture;

TEST_F(MixerOutput, ManyFullScaleVoicesNeverLeaveTheUnitRange) {
  std::vector<AudioSource> sources;
  // A fixed seed gives the same noise on each run; the unsigned arithmetic wraps by definition.
  std::uint32_t seed = 12345;
  for (int v = 0; v < 24; ++v) {
    std::vector<float> noise;
    for (int i = 0; i < 6000; ++i) {
      seed = seed * 1664525u + 1013904223u;
      // The top 24 bits fit a float exactly; divided by 2^23 they span 0 to just under 2, and
      // minus 1 gives -1 to just under 1.
      noise.push_back(static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    sources.emplace_back(mixer);
    sources.back().PlayOneShot(MonoClip(noise), 2.0f);
  }
  const auto& out = Pull(6000);
  float peak = 0;
  for (float s : out) {
    ASSERT_TRUE(std::isfinite(s));
    ASSERT_LE(std::fabs(s), 1.0f);
    peak = std::max(peak, std::fabs(s));
  }
  EXPECT_GT(peak, 0.5f);
  EXPECT_EQ(6000, device.FramesPulled());
}

// Builds the same busy, limited scene on a fresh mixer.
void BusyScene(const std::shared_ptr<AudioMixer>& mixer, std::vector<AudioSource>& sources) {
  // The voices end at different times: the loop wraps every 3000 frames, the stereo clip's 4000
  // samples last 2000 frames, and the last one-shot runs for 7000. Together their peaks can exceed
  // 1, which puts the limiter to work.
  sources.emplace_back(mixer);
  sources.back().SetClip(MonoClip(Sine(0.7f, 220.0f, 3000)));
  sources.back().SetLoop(true);
  sources.back().Play();
  sources.emplace_back(mixer);
  sources.back().PlayOneShot(StereoClip(Sine(0.9f, 660.0f, 4000)), 1.0f);
  sources.back().PlayOneShot(MonoClip(Sine(0.9f, 330.0f, 7000)), 0.7f);
}

TEST(MixerDeterminism, OutputDoesNotDependOnHowItIsPulled) {
  auto whole = std::make_shared<AudioMixer>(kRate);
  auto pieces = std::make_shared<AudioMixer>(kRate);
  std::vector<AudioSource> wholeSources, pieceSources;
  BusyScene(whole, wholeSources);
  BusyScene(pieces, pieceSources);

  const int frames = 9000;
  std::vector<float> once(2 * frames);
  whole->Mix(once.data(), frames);
  std::vector<float> chunked(2 * frames);
  const int chunks[] = {1, 7, 512, 333, 1024, 4096};
  int done = 0;
  for (int i = 0; done < frames; ++i) {
    // The sizes repeat in turn and the last piece is trimmed: after ten pieces 7850 frames are
    // done, so the eleventh is 1150 instead of 4096.
    const int n = std::min(chunks[i % 6], frames - done);
    pieces->Mix(chunked.data() + 2 * done, n);
    done += n;
  }
  // Compared bit for bit, so positions, loop wraps and gain must not depend on where a call begins
  // or ends.
  EXPECT_EQ(once, chunked);
  EXPECT_EQ(frames, whole->FramesMixed());
}

}  // namespace
}  // namespace engine::test
