#pragma once
// A small recipe synthesiser: a recipe is a list of tones (oscillator, pitch glide, ADSR envelope, low-pass,
// pan), rendered into an engine::AudioClip. Short effects end in silence; a looping recipe wraps every tail
// that runs past its end round to its start, so the clip repeats without a seam.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace Marrowen {

// Soft is a mellow, flute-like wave: a sine with a touch of the triangle's odd partials, cheaper than a
// filtered triangle.
enum class Waveform { Sine, Soft, Triangle, Square, Noise };

struct Envelope {
  float attack = 0.005f;  // seconds of smooth rise from silence to full level
  float decay = 0.1f;     // time constant (seconds) of the fall towards the sustain level
  float sustain = 0.0f;   // level held while the note is down, 0..1
  float release = 0.1f;   // seconds from the note's end to silence
};

struct Tone {
  Waveform wave = Waveform::Sine;
  float start = 0.0f;        // seconds from the clip's start
  float hold = 0.1f;         // seconds the note is down (attack and decay included); the release follows
  float frequency = 440.0f;  // Hz at the start
  float glideTo = 0.0f;      // Hz reached, exponentially, at the end of the hold; 0 keeps the pitch
  float gain = 1.0f;
  float pan = 0.0f;           // -1 left .. +1 right; ignored by mono recipes
  float lowPass = 0.0f;       // Hz of a two-pole low-pass on this tone; 0 leaves it open
  float vibratoDepth = 0.0f;  // semitones
  float vibratoRate = 0.0f;   // Hz
  std::uint32_t seed = 1;     // noise generator seed, so every render is the same
  Envelope envelope;
};

struct Recipe {
  std::string name;
  int channels = 1;
  float length = 0.0f;  // seconds; 0 = until the last tone has faded
  bool loop = false;    // tails past the end wrap round to the start
  float peak = 0.7f;    // the loudest sample of the result, below full scale
  std::vector<Tone> tones;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(float midiNote);

class Synthesizer {
 public:
  explicit Synthesizer(int sampleRate);
  int SampleRate() const { return sampleRate_; }

  // Deterministic: the same recipe at the same rate renders the same samples.
  engine::AudioClipPtr Render(const Recipe& recipe) const;

 private:
  friend class Synthesis;
  void RenderTone(const Tone& tone, int channels, bool loop, std::vector<float>& out, std::int64_t frames) const;
  // Linear lookup; the phase is a 32-bit fraction of a cycle.
  static float TableAt(const std::vector<float>& table, std::uint32_t phase);

  int sampleRate_;
  std::vector<float> sineTable_;
  std::vector<float> softTable_;
};

// A render made a few tones at a time, where no thread can make a long clip while the frames go on: the same
// samples as Synthesizer::Render, whatever the steps.
class Synthesis {
 public:
  Synthesis(const Synthesizer& synthesizer, Recipe recipe);  // keeps a copy of the synthesiser's tables

  // Renders the next tones, one at least, until `toneSeconds` of sound (each tone's hold and release) are done
  // or none is left; true once none is.
  bool Step(double toneSeconds);
  bool Rendered() const { return next_ == recipe_.tones.size(); }
  // The clip, once the tones still left are rendered; the synthesis is spent then.
  engine::AudioClipPtr Finish();

 private:
  Synthesizer synthesizer_;
  Recipe recipe_;
  int channels_ = 1;
  std::int64_t frames_ = 1;
  std::vector<float> out_;
  std::size_t next_ = 0;
};

}  // namespace Marrowen
