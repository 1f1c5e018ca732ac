/*
 * Turns a recipe, a list of tones, into a finished audio clip. A Synthesis sizes a silent buffer,
 * Step has RenderTone add the tones to it in recipe order, and Finish renders what is left,
 * removes any offset, scales the result to the recipe's peak and moves the buffer into the clip.
 * Render does all of this in one call. RenderTone keeps its running state in locals, so tones do
 * not affect each other and the division into steps does not change the samples.
 */
#include "game/sound/Synthesizer.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace Marrowen {

namespace {

constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;
// Being a multiple of kControl, it leaves a pitch stretch shorter than kControl only at the very
// end of a tone.
constexpr int kBlock = 256;  // a multiple of kControl
constexpr int kControl = 16;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Phases are wrapping 32-bit fractions of a cycle: the overflow of the add is the wrap.
constexpr double kPhaseScale = 4294967296.0;
constexpr float kPhaseToUnit = 1.0f / 4294967296.0f;
constexpr double kMaxIncrement = 0.499 * kPhaseScale;  // just below half a cycle a sample (Nyquist)

// Rounds to the nearest frame and turns negative times into 0: 0.005 s at 48000 Hz is 240 frames.
std::int64_t Frames(double seconds, int rate) { return std::max<std::int64_t>(0, std::llround(seconds * rate)); }

float Smoothstep(float t) { return t * t * (3.0f - 2.0f * t); }

// A full cycle is 2^32, so 440 Hz at 48000 Hz advances the phase by about 39.4 million a sample.
// The clamp also keeps the value within what the cast can hold.
std::uint32_t PhaseIncrement(double hz, int rate) {
  return static_cast<std::uint32_t>(std::clamp(hz * kPhaseScale / rate, 0.0, kMaxIncrement));
}

// Removes the step discontinuity of a naive square wave around phase 0 (polyBLEP), which keeps its
// upper partials from folding back as harsh aliases.
float PolyBlep(float phase, float increment) {
  // Both arguments are in cycles, and only samples within one increment of the edge are changed.
  // At phase 0 the result is -1, which turns the square's +1 into 0, halfway up the jump. An
  // increment of 0 meets neither condition, so it is never divided by.
  if (phase < increment) {
    const float t = phase / increment;
    return t + t - t * t - 1.0f;
  }
  if (phase > 1.0f - increment) {
    const float t = (phase - 1.0f) / increment;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float LowPassCoefficient(float hz, int rate) {
  // A coefficient of 1 means no filter, and RenderTone then skips the filter loop. A cutoff of 0
  // or less asks for that, and so does one too close to half the sample rate to matter.
  if (hz <= 0.0f || hz >= 0.45f * rate) return 1.0f;
  return static_cast<float>(1.0 - std::exp(-kTwoPi * hz / rate));
}

// Smooth attack, exponential decay towards the sustain level while held, then a release that falls
// exponentially and along a straight line at once, so it reaches exactly zero.
class EnvelopeRun {
 public:
  // Hold and release are in frames, and release must be at least 1 because two steps divide by it.
  // The attack is cut off at the hold, but attackScale_ keeps its full length: with an attack of
  // 480 frames and a hold of 240, the release starts from a level of about 0.5.
  EnvelopeRun(const Envelope& e, std::int64_t hold, std::int64_t release, int rate)
      : attackEnd_(std::min(hold, std::max<std::int64_t>(1, Frames(e.attack, rate)))),
        hold_(hold),
        end_(hold + release),
        sustain_(std::clamp(e.sustain, 0.0f, 1.0f)),
        decayStep_(e.decay > 0.0f ? static_cast<float>(std::exp(-1.0 / (e.decay * rate))) : 0.0f),
        releaseStep_(static_cast<float>(std::exp(-5.0 / static_cast<double>(release)))),
        rampStep_(1.0f / static_cast<float>(release)),
        attackScale_(1.0f / static_cast<float>(std::max<std::int64_t>(1, Frames(e.attack, rate)))) {}

  // Carries on from the frame where the last call stopped, so successive blocks form one unbroken
  // envelope. One call may cross several phases, and past the end it writes zeros.
  void Fill(float* out, int n) {
    int k = 0;
    while (k < n) {
      const int room = n - k;
      if (i_ < attackEnd_) {
        const int m = static_cast<int>(std::min<std::int64_t>(room, attackEnd_ - i_));
        for (int j = 0; j < m; ++j) out[k++] = last_ = Smoothstep(static_cast<float>(i_++) * attackScale_);
      } else if (i_ < hold_) {
        const int m = static_cast<int>(std::min<std::int64_t>(room, hold_ - i_));
        for (int j = 0; j < m; ++j) {
          // With a decay time of 0, decayStep_ is 0: the first sample here is still at full level
          // and the next is at the sustain level.
          out[k++] = last_ = sustain_ + (1.0f - sustain_) * decayed_;
          decayed_ *= decayStep_;
        }
        i_ += m;
      } else if (i_ < end_) {
        const int m = static_cast<int>(std::min<std::int64_t>(room, end_ - i_));
        for (int j = 0; j < m; ++j) {
          // last_ is left alone during the release, as both falling factors are measured from that
          // one level.
          out[k++] = last_ * curve_ * ramp_;
          curve_ *= releaseStep_;
          ramp_ -= rampStep_;
        }
        i_ += m;
      } else {
        std::fill(out + k, out + n, 0.0f);
        return;
      }
    }
  }

 private:
  std::int64_t i_ = 0;
  std::int64_t attackEnd_;
  std::int64_t hold_;
  std::int64_t end_;
  float sustain_;
  float decayStep_;
  float releaseStep_;
  float rampStep_;
  float attackScale_;
  float decayed_ = 1.0f;  // distance above the sustain level, 1 at the end of the attack
  float last_ = 0.0f;     // the level the release starts from
  float curve_ = 1.0f;
  float ramp_ = 1.0f;
};

}  // namespace

// Twelve semitones double the frequency and note 69 is 440 Hz, so note 81 gives 880 Hz.
float NoteHz(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

// Each table has one entry more than a cycle needs, so that TableAt can read entry i + 1 even at
// the last index.
Synthesizer::Synthesizer(int sampleRate)
    : sampleRate_(sampleRate), sineTable_(kTableSize + 1), softTable_(kTableSize + 1) {
  if (sampleRate <= 0) throw std::invalid_argument("Synthesizer sample rate must be positive");
  // The soft wave holds a triangle's first odd partials, already rounded off as a gentle low-pass would.
  const double soft[] = {1.0, 0.078, 0.018};
  double softPeak = 0.0;
  for (int i = 0; i <= kTableSize; ++i) {
    const double x = kTwoPi * i / kTableSize;
    sineTable_[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(x));
    const double value = soft[0] * std::sin(x) - soft[1] * std::sin(3 * x) + soft[2] * std::sin(5 * x);
    softTable_[static_cast<std::size_t>(i)] = static_cast<float>(value);
    softPeak = std::max(softPeak, std::fabs(value));
  }
  // The three partials add up to 1.096 at a quarter of the cycle; dividing by that peak gives the
  // soft wave the same range of -1 to 1 as the sine.
  for (float& v : softTable_) v = static_cast<float>(v / softPeak);
}

// The top 12 bits of the phase choose the entry and the low 20 bits blend it with the next one:
// phase 0x80000000 reads entry 2048 with no blend.
float Synthesizer::TableAt(const std::vector<float>& table, std::uint32_t phase) {
  constexpr int kFractionBits = 32 - kTableBits;
  const std::uint32_t i = phase >> kFractionBits;
  const float f = static_cast<float>(phase & ((1u << kFractionBits) - 1)) * (1.0f / (1u << kFractionBits));
  return table[i] + (table[i + 1] - table[i]) * f;
}

// Adds one tone to what is already in out, which must hold frames * channels interleaved samples.
// Frames must be at least 1, since a loop takes the start modulo it. A one-shot tone is cut at the
// clip's end, while a looping one wraps round, several times if it is longer than the clip.
void Synthesizer::RenderTone(const Tone& tone, int channels, bool loop, std::vector<float>& out,
                             std::int64_t frames) const {
  const int rate = sampleRate_;
  const std::int64_t start = Frames(tone.start, rate);
  const std::int64_t hold = std::max<std::int64_t>(1, Frames(tone.hold, rate));
  const std::int64_t release = std::max<std::int64_t>(1, Frames(tone.envelope.release, rate));
  const std::int64_t total = hold + release;
  std::int64_t frame = loop ? start % frames : start;
  if (frame >= frames) return;

  EnvelopeRun envelope(tone.envelope, hold, release, rate);
  const bool gliding = tone.glideTo > 0.0f && tone.frequency > 0.0f && tone.glideTo != tone.frequency;
  // The ratio from one sample to the next, so the glide is even in pitch: from 440 to 880 Hz over
  // a hold of 48000 frames it is 2^(1/48000).
  const double glideStep = gliding ? std::pow(static_cast<double>(tone.glideTo) / tone.frequency, 1.0 / hold) : 1.0;
  const double glideControlStep = std::pow(glideStep, kControl);
  const bool vibrato = tone.vibratoDepth != 0.0f && tone.vibratoRate > 0.0f;
  const std::uint32_t vibratoIncrement = PhaseIncrement(tone.vibratoRate, rate);
  // The depth is in semitones, made a frequency ratio by the linear approximation of 2^(depth /
  // 12): a depth of 1 swings the pitch by about 5.8% each way.
  const double vibratoAmount = tone.vibratoDepth * std::numbers::ln2 / 12.0;
  const float lowPass = LowPassCoefficient(tone.lowPass, rate);
  const float keep = 1.0f - lowPass;
  // Maps pan -1..1 to an angle of 0..pi/2 for equal power. In the centre both factors are 1, and
  // at -1 the left is sqrt(2) and the right 0. With one channel the pan has no effect.
  const double angle = (std::clamp(tone.pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
  const float left = tone.gain * (channels == 2 ? static_cast<float>(std::cos(angle) * std::numbers::sqrt2) : 1.0f);
  const float right = tone.gain * static_cast<float>(std::sin(angle) * std::numbers::sqrt2);

  std::uint32_t phase = 0;
  std::uint32_t vibratoPhase = 0;
  double frequency = tone.frequency;
  double vibratoFactor = 1.0;
  const double cyclesPerHz = kPhaseScale / rate;
  // The xorshift generator below would stay at 0 for ever if it started there, so a seed of 0
  // becomes 1.
  std::uint32_t noise = tone.seed != 0 ? tone.seed : 1u;
  float filter1 = 0.0f;
  float filter2 = 0.0f;
  std::uint32_t increments[kBlock];
  float wave[kBlock];
  float level[kBlock];

  for (std::int64_t done = 0; done < total;) {
    const int n = static_cast<int>(std::min<std::int64_t>(kBlock, total - done));
    envelope.Fill(level, n);

    if (gliding || vibrato) {
      // Pitch moves slowly next to the audio rate: it is refreshed every kControl samples.
      for (int k = 0; k < n; k += kControl) {
        const int m = std::min(kControl, n - k);
        if (vibrato) {
          vibratoFactor = 1.0 + vibratoAmount * TableAt(sineTable_, vibratoPhase);
          vibratoPhase += vibratoIncrement * kControl;
        }
        const auto increment =
            static_cast<std::uint32_t>(std::min(frequency * vibratoFactor * cyclesPerHz, kMaxIncrement));
        std::fill(increments + k, increments + k + m, increment);
        // The glide spans the hold only. The stretch that crosses its end advances by just the
        // frames left, so the release stays at the target pitch.
        const std::int64_t glideLeft = gliding ? hold - (done + k) : 0;
        if (glideLeft >= m) {
          frequency *= m == kControl ? glideControlStep : std::pow(glideStep, m);
        } else if (glideLeft > 0) {
          frequency *= std::pow(glideStep, static_cast<double>(glideLeft));
        }
      }
    } else {
      std::fill(increments, increments + n, PhaseIncrement(frequency, rate));
    }

    switch (tone.wave) {
      case Waveform::Sine:
        for (int k = 0; k < n; ++k) {
          wave[k] = TableAt(sineTable_, phase);
          phase += increments[k];
        }
        break;
      case Waveform::Soft:
        for (int k = 0; k < n; ++k) {
          wave[k] = TableAt(softTable_, phase);
          phase += increments[k];
        }
        break;
      case Waveform::Triangle:
        for (int k = 0; k < n; ++k) {
          const float p = static_cast<float>(phase) * kPhaseToUnit;
          wave[k] = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
          phase += increments[k];
        }
        break;
      case Waveform::Square:
        for (int k = 0; k < n; ++k) {
          const float step = static_cast<float>(increments[k]) * kPhaseToUnit;
          const float p = static_cast<float>(phase) * kPhaseToUnit;
          const float shifted = static_cast<float>(phase + 0x80000000u) * kPhaseToUnit;
          // The wave jumps up at phase 0 and down at half a cycle. The second correction is
          // therefore subtracted, and takes the phase moved by half a cycle, where the unsigned
          // add wraps.
          wave[k] = (p < 0.5f ? 1.0f : -1.0f) + PolyBlep(p, step) - PolyBlep(shifted, step);
          phase += increments[k];
        }
        break;
      case Waveform::Noise:
        // Noise has no pitch, so the increments are not used; the 32-bit state is mapped to the
        // range -1 to 1.
        for (int k = 0; k < n; ++k) {
          noise ^= noise << 13;
          noise ^= noise >> 17;
          noise ^= noise << 5;
          wave[k] = static_cast<float>(noise) * (2.0f * kPhaseToUnit) - 1.0f;
        }
        break;
    }

    // Two one-pole filters in a row, which fall off twice as steeply as one. They run before the
    // envelope is applied, so the filter's lag cannot smear the attack or the release.
    if (lowPass < 1.0f) {
      // Written as y = y * keep + x * take, so each filter's running chain is one multiply and one add.
      for (int k = 0; k < n; ++k) {
        filter1 = filter1 * keep + wave[k] * lowPass;
        filter2 = filter2 * keep + filter1 * lowPass;
        wave[k] = filter2;
      }
    }
    for (int k = 0; k < n; ++k) wave[k] *= level[k];

    // Add the block in runs that stop at the clip's end, where a loop carries on at its start.
    for (int k = 0; k < n;) {
      const int run = static_cast<int>(std::min<std::int64_t>(n - k, frames - frame));
      float* at = out.data() + frame * channels;
      if (channels == 1) {
        for (int j = 0; j < run; ++j) at[j] += wave[k + j] * left;
      } else {
        for (int j = 0; j < run; ++j) {
          at[2 * j] += wave[k + j] * left;
          at[2 * j + 1] += wave[k + j] * right;
        }
      }
      k += run;
      frame += run;
      if (frame == frames) {
        if (!loop) return;
        frame = 0;
      }
    }
    done += n;
  }
}

engine::AudioClipPtr Synthesizer::Render(const Recipe& recipe) const { return Synthesis(*this, recipe).Finish(); }

// A recipe length that rounds to 0 frames means as long as the tones need. At 48000 Hz, a single
// tone with start 0.1, hold 0.2 and release 0.3 ends at frame 28800, and 240 more make 29040.
Synthesis::Synthesis(const Synthesizer& synthesizer, Recipe recipe)
    : synthesizer_(synthesizer), recipe_(std::move(recipe)), channels_(recipe_.channels == 2 ? 2 : 1) {
  const int rate = synthesizer_.sampleRate_;
  std::int64_t frames = Frames(recipe_.length, rate);
  if (frames == 0) {
    for (const auto& tone : recipe_.tones) {
      const std::int64_t end = Frames(tone.start, rate) + std::max<std::int64_t>(1, Frames(tone.hold, rate)) +
                               std::max<std::int64_t>(1, Frames(tone.envelope.release, rate));
      frames = std::max(frames, end);
    }
    frames += Frames(0.005, rate);  // room for the closing fade
  }
  // At least one frame, so that the modulo in RenderTone and the mean in Finish never divide by 0.
  frames_ = std::max<std::int64_t>(frames, 1);
  out_.assign(static_cast<std::size_t>(frames_ * channels_), 0.0f);
}

// The budget is checked before each tone, so the last one may overrun it: with a budget of 4 and
// tones of 1.5 s, a step renders three, 4.5 s in all. Returns whether the tones are all rendered.
bool Synthesis::Step(double toneSeconds) {
  double done = 0.0;  // at least one tone a step
  while (next_ < recipe_.tones.size() && (done == 0.0 || done < toneSeconds)) {
    const Tone& tone = recipe_.tones[next_++];
    synthesizer_.RenderTone(tone, channels_, recipe_.loop, out_, frames_);
    done += static_cast<double>(tone.hold) + static_cast<double>(tone.envelope.release);
  }
  return Rendered();
}

// Renders the tones that remain, however many steps came before. It can be called only once,
// because the buffer is moved into the clip.
engine::AudioClipPtr Synthesis::Finish() {
  while (!Step(1e9)) {
  }
  const int rate = synthesizer_.sampleRate_;
  const int channels = channels_;
  const std::int64_t frames = frames_;
  std::vector<float>& out = out_;
  const Recipe& recipe = recipe_;
  // A loop gets neither the high-pass nor the fade: the filter starts from rest and the fade ends
  // in silence, and either would be heard at the seam.
  if (recipe.loop) {
    // Subtracting a constant keeps the seam continuous.
    for (int c = 0; c < channels; ++c) {
      double sum = 0.0;
      for (std::int64_t f = 0; f < frames; ++f) sum += out[static_cast<std::size_t>(f * channels + c)];
      const auto mean = static_cast<float>(sum / static_cast<double>(frames));
      for (std::int64_t f = 0; f < frames; ++f) out[static_cast<std::size_t>(f * channels + c)] -= mean;
    }
  } else {
    // A 20 Hz high-pass takes out any offset, then a short fade makes sure the clip ends in silence.
    const auto pole = static_cast<float>(1.0 - kTwoPi * 20.0 / rate);
    for (int c = 0; c < channels; ++c) {
      float previousIn = 0.0f;
      float previousOut = 0.0f;
      for (std::int64_t f = 0; f < frames; ++f) {
        float& x = out[static_cast<std::size_t>(f * channels + c)];
        const float y = x - previousIn + pole * previousOut;
        previousIn = x;
        previousOut = y;
        x = y;
      }
    }
    const std::int64_t fade = std::min(frames, Frames(0.005, rate));
    for (std::int64_t k = 0; k < fade; ++k) {
      // Counts back from the end, so k = 0 sets the last frame to exactly 0 and the gain grows
      // towards the start of the fade.
      const float g = static_cast<float>(k) / static_cast<float>(std::max<std::int64_t>(1, fade));
      for (int c = 0; c < channels; ++c) out[static_cast<std::size_t>((frames - 1 - k) * channels + c)] *= g;
    }
  }

  // Measured after the filtering and fading, which change the level. One scale for all channels
  // keeps their balance: a measured peak of 2.5 and a wanted 0.5 give 0.2. A silent buffer is left
  // as it is, which avoids dividing by 0.
  float peak = 0.0f;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  if (peak > 0.0f) {
    const float scale = std::clamp(recipe.peak, 0.0f, 0.99f) / peak;
    for (float& s : out) s *= scale;
  }
  return std::make_shared<const engine::AudioClip>(recipe.name, rate, channels, std::move(out));
}

}  // namespace Marrowen
