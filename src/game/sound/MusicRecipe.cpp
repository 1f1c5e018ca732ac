/*
 * Lays out the looping background music as one list of tones, bar by bar. The tables give each bar
 * its chord, bass root and two melody notes, and the three inner loops turn them into pads, then
 * bass with melody, then arpeggio. The order of the tones does not set the timing, since each
 * carries its own start.
 */
#include "game/sound/SynthRecipes.hpp"

namespace Marrowen {

// 12 s at 80 beats a minute: Fmaj7, Dm7, Bbmaj7, Cadd9, one bar each. Soft pads, a round bass on beats
// one and three, a quiet arpeggio in eighths and a slow bell melody. Tails wrap round into the next pass.
Recipe MusicRecipe() {
  Recipe r{.name = "music", .channels = 2, .length = 12.0f, .loop = true, .peak = 0.5f};
  // 60 / 80 = 0.75 s, so a bar lasts 3 s and four bars fill the length of 12 s exactly. A new
  // tempo needs a new length, or the loop point falls off the beat.
  constexpr float kBeat = 0.75f;
  constexpr float kBar = 4 * kBeat;
  const float chords[4][4] = {{53, 57, 60, 64}, {50, 53, 57, 60}, {46, 50, 53, 57}, {48, 52, 55, 62}};
  const float roots[4] = {41, 38, 34, 36};
  const float melody[4][2] = {{81, 79}, {77, 76}, {74, 77}, {76, 72}};
  // Indices into the bar's chord, not notes: the first bar plays 65, 69, 72, 76, 72, 69, 72, 76
  // once the octave is added below.
  const int arpeggio[8] = {0, 1, 2, 3, 2, 1, 2, 3};
  const float padPans[4] = {-0.35f, -0.12f, 0.12f, 0.35f};

  for (int bar = 0; bar < 4; ++bar) {
    const float at = kBar * static_cast<float>(bar);
    for (int k = 0; k < 4; ++k) {
      // Held for the whole bar, so the 1.2 s release fades under the next chord's 0.6 s attack.
      // The vibrato rates differ (4.5, 4.8, 5.1, 5.4), which keeps the voices from wavering in
      // step.
      r.tones.push_back({.wave = Waveform::Soft,
                         .start = at,
                         .hold = kBar,
                         .frequency = NoteHz(chords[bar][k]),
                         .gain = 0.14f,
                         .pan = padPans[k],
                         .vibratoDepth = 0.04f,
                         .vibratoRate = 4.5f + 0.3f * static_cast<float>(k),
                         .envelope = {.attack = 0.6f, .decay = 1.0f, .sustain = 0.7f, .release = 1.2f}});
    }
    for (int half = 0; half < 2; ++half) {
      // Two beats are 1.5 s. The bass is held for 1.3 s, and its 0.35 s release covers the rest.
      const float start = at + 2 * kBeat * static_cast<float>(half);
      r.tones.push_back({.wave = Waveform::Sine,
                         .start = start,
                         .hold = 1.3f,
                         .frequency = NoteHz(roots[bar]),
                         .gain = 0.45f,
                         .envelope = {.attack = 0.02f, .decay = 0.5f, .sustain = 0.55f, .release = 0.35f}});
      r.tones.push_back({.wave = Waveform::Soft,
                         .start = start,
                         .hold = 1.3f,
                         .frequency = NoteHz(roots[bar] + 12),
                         .gain = 0.1f,
                         .envelope = {.attack = 0.02f, .decay = 0.5f, .sustain = 0.55f, .release = 0.35f}});
      r.tones.push_back({.wave = Waveform::Sine,
                         .start = start,
                         .hold = 1.2f,
                         .frequency = NoteHz(melody[bar][half]),
                         .gain = 0.22f,
                         .pan = 0.1f,
                         .vibratoDepth = 0.1f,
                         .vibratoRate = 5.0f,
                         .envelope = {.attack = 0.02f, .decay = 0.5f, .sustain = 0.3f, .release = 0.8f}});
    }
    for (int step = 0; step < 8; ++step) {
      const float start = at + 0.5f * kBeat * static_cast<float>(step);
      const float note = chords[bar][arpeggio[step]] + 12;
      // Even steps go left and odd ones right, so the eighths alternate between the sides.
      const float pan = step % 2 == 0 ? -0.4f : 0.4f;
      r.tones.push_back({.wave = Waveform::Sine,
                         .start = start,
                         .hold = 0.12f,
                         .frequency = NoteHz(note),
                         .gain = 0.16f,
                         .pan = pan,
                         .envelope = {.attack = 0.004f, .decay = 0.15f, .release = 0.35f}});
    }
  }
  return r;
}

}  // namespace Marrowen
