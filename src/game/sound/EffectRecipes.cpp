/*
 * Describes the game's sound effects as data: each function fills a Recipe with a name, a channel
 * count, a peak and a list of tones, and returns it by value. Tones with the same start are layers
 * of one note, while staggered starts make a melody; times are in seconds and notes are numbered
 * in semitones, 60 being C4. Fields a tone leaves out keep the defaults of its type, and those
 * given must stay in the order the type declares them. The functions share no state and can be
 * called in any order.
 */
#include "game/sound/SynthRecipes.hpp"

namespace Marrowen {

// Two quick descending sines and a breath of noise: soft, short, never harsh.
Recipe ClickRecipe() {
  Recipe r{.name = "click", .channels = 1, .peak = 0.45f};
  // Both sines fall by the same ratio (1250 to 800 and 2500 to 1600), so the quieter one starts
  // and ends an octave above the louder. The noise has the shortest attack and hold of the three,
  // which keeps it to the very front of the click.
  r.tones = {
      {.wave = Waveform::Sine,
       .hold = 0.006f,
       .frequency = 1250.0f,
       .glideTo = 800.0f,
       .gain = 1.0f,
       .envelope = {.attack = 0.0015f, .decay = 0.010f, .release = 0.030f}},
      {.wave = Waveform::Sine,
       .hold = 0.006f,
       .frequency = 2500.0f,
       .glideTo = 1600.0f,
       .gain = 0.25f,
       .envelope = {.attack = 0.0015f, .decay = 0.006f, .release = 0.020f}},
      {.wave = Waveform::Noise,
       .hold = 0.004f,
       .gain = 0.3f,
       .lowPass = 4000.0f,
       .seed = 7,
       .envelope = {.attack = 0.0008f, .decay = 0.003f, .release = 0.012f}},
  };
  return r;
}

// A small wood block: high, pure and dry, so it reads clearly against the click.
Recipe TickRecipe() {
  Recipe r{.name = "tick", .channels = 1, .peak = 0.4f};
  // The three partials stand at 1, 1.5 and 0.5 times the main pitch: C7, a fifth above it, and C6
  // twelve semitones below. The upper one decays in 6 ms and the lower one in 20 ms, so the sound
  // opens bright and ends rounder. None of them glides, which sets the tick apart from the click.
  r.tones = {
      {.wave = Waveform::Sine,
       .hold = 0.004f,
       .frequency = NoteHz(96),
       .gain = 1.0f,
       .envelope = {.attack = 0.001f, .decay = 0.012f, .release = 0.035f}},
      {.wave = Waveform::Sine,
       .hold = 0.004f,
       .frequency = NoteHz(96) * 1.5f,
       .gain = 0.25f,
       .envelope = {.attack = 0.001f, .decay = 0.006f, .release = 0.020f}},
      {.wave = Waveform::Triangle,
       .hold = 0.004f,
       .frequency = NoteHz(84),
       .gain = 0.35f,
       .lowPass = 3000.0f,
       .envelope = {.attack = 0.001f, .decay = 0.020f, .release = 0.040f}},
  };
  return r;
}

// B5 then E6, a rising fourth, each with a faint octave partial like a small bell.
Recipe CoinChimeRecipe() {
  Recipe r{.name = "coinChime", .channels = 1, .peak = 0.6f};
  // The second note starts at 0.075 s, just before the first one's hold ends at 0.08 s, so the two
  // join without a gap. Each octave partial lies 12 semitones up (83 and 95, 88 and 100), has a
  // quarter of its fundamental's gain and a shorter decay and release, so the ring ends on the
  // plain note.
  r.tones = {
      {.wave = Waveform::Sine,
       .hold = 0.08f,
       .frequency = NoteHz(83),
       .gain = 0.8f,
       .envelope = {.attack = 0.002f, .decay = 0.06f, .release = 0.08f}},
      {.wave = Waveform::Sine,
       .hold = 0.08f,
       .frequency = NoteHz(95),
       .gain = 0.2f,
       .envelope = {.attack = 0.002f, .decay = 0.03f, .release = 0.05f}},
      {.wave = Waveform::Sine,
       .start = 0.075f,
       .hold = 0.3f,
       .frequency = NoteHz(88),
       .gain = 1.0f,
       .envelope = {.attack = 0.002f, .decay = 0.12f, .release = 0.18f}},
      {.wave = Waveform::Sine,
       .start = 0.075f,
       .hold = 0.3f,
       .frequency = NoteHz(100),
       .gain = 0.25f,
       .envelope = {.attack = 0.002f, .decay = 0.06f, .release = 0.10f}},
  };
  return r;
}

// A low body that drops in pitch with a muffled knock on top: a tile landing.
Recipe PushThockRecipe() {
  Recipe r{.name = "pushThock", .channels = 1, .peak = 0.6f};
  // The triangle starts and ends at twice the sine's pitch (380 to 170 against 190 to 85), so both
  // drop as one body; changing one glide means changing the other. The triangle and noise are held
  // for less time than the sine, which leaves the low body sounding last, and their low-pass
  // settings near 1100 keep the knock dull.
  r.tones = {
      {.wave = Waveform::Sine,
       .hold = 0.05f,
       .frequency = 190.0f,
       .glideTo = 85.0f,
       .gain = 1.0f,
       .envelope = {.attack = 0.002f, .decay = 0.045f, .release = 0.07f}},
      {.wave = Waveform::Triangle,
       .hold = 0.03f,
       .frequency = 380.0f,
       .glideTo = 170.0f,
       .gain = 0.3f,
       .lowPass = 1200.0f,
       .envelope = {.attack = 0.002f, .decay = 0.02f, .release = 0.04f}},
      {.wave = Waveform::Noise,
       .hold = 0.012f,
       .gain = 0.35f,
       .lowPass = 1100.0f,
       .seed = 11,
       .envelope = {.attack = 0.001f, .decay = 0.008f, .release = 0.02f}},
  };
  return r;
}

// C major broken upwards, C5 E5 G5 C6, spread from left to right over a soft C4.
Recipe BoardClearRecipe() {
  Recipe r{.name = "boardClear", .channels = 2, .peak = 0.6f};
  const float notes[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) {
    // Entries fall at 0, 0.07, 0.14 and 0.21 s. The first note is held for 0.22 s, so it still
    // sounds when the last one enters and the run builds into a chord. The last note is held
    // longer, up to 0.56 s.
    const float start = 0.07f * static_cast<float>(k);
    const float hold = k == 3 ? 0.35f : 0.22f;
    // Gives -0.45, -0.15, 0.15 and 0.45, evenly spaced about the centre.
    const float pan = -0.45f + 0.3f * static_cast<float>(k);
    r.tones.push_back({.wave = Waveform::Triangle,
                       .start = start,
                       .hold = hold,
                       .frequency = NoteHz(notes[k]),
                       .gain = 0.55f,
                       .pan = pan,
                       .lowPass = 5000.0f,
                       .envelope = {.attack = 0.004f, .decay = 0.2f, .release = 0.3f}});
    // An octave partial at the same start and pan, so it fuses with its triangle; its shorter
    // decay lets the brightness fade first.
    r.tones.push_back({.wave = Waveform::Sine,
                       .start = start,
                       .hold = hold,
                       .frequency = NoteHz(notes[k] + 12),
                       .gain = 0.2f,
                       .pan = pan,
                       .envelope = {.attack = 0.003f, .decay = 0.08f, .release = 0.15f}});
  }
  // C4, an octave below the first note of the run, held past the last entry at 0.21 s so that the
  // whole run has a floor.
  r.tones.push_back({.wave = Waveform::Sine,
                     .hold = 0.35f,
                     .frequency = NoteHz(60),
                     .gain = 0.35f,
                     .envelope = {.attack = 0.01f, .decay = 0.3f, .sustain = 0.3f, .release = 0.3f}});
  return r;
}

// A three-note pickup (D4 G4 B4) into a held G major chord with a gentle vibrato: mellow brass, a fifth below
// the bright C major of the board clear so the two never sound alike.
Recipe UnlockFanfareRecipe() {
  Recipe r{.name = "unlockFanfare", .channels = 2, .peak = 0.65f};
  const float pickup[] = {62, 67, 71};
  for (int k = 0; k < 3; ++k) {
    // Steps of 0.11 s with a hold of 0.09 s leave 0.02 s between notes, which the 0.06 s release
    // bridges: separate tonguing without silence. The square and the triangle play the same pitch,
    // the first for edge and the second for body.
    const float start = 0.11f * static_cast<float>(k);
    r.tones.push_back({.wave = Waveform::Square,
                       .start = start,
                       .hold = 0.09f,
                       .frequency = NoteHz(pickup[k]),
                       .gain = 0.35f,
                       .lowPass = 2200.0f,
                       .envelope = {.attack = 0.006f, .decay = 0.15f, .sustain = 0.5f, .release = 0.06f}});
    r.tones.push_back({.wave = Waveform::Triangle,
                       .start = start,
                       .hold = 0.09f,
                       .frequency = NoteHz(pickup[k]),
                       .gain = 0.3f,
                       .envelope = {.attack = 0.006f, .decay = 0.15f, .sustain = 0.5f, .release = 0.06f}});
  }
  // G4, B4, D5 and G5. The chord and its bass start at 0.33 s, which is the pickup's next step (3
  // x 0.11), so a new step length needs both of those literals changed too.
  const float chord[] = {67, 71, 74, 79};
  // The pans add up to zero, so the chord spreads without leaning to one side.
  const float pans[] = {-0.3f, 0.1f, 0.3f, -0.1f};
  for (int k = 0; k < 4; ++k) {
    r.tones.push_back({.wave = Waveform::Square,
                       .start = 0.33f,
                       .hold = 0.5f,
                       .frequency = NoteHz(chord[k]),
                       .gain = 0.25f,
                       .pan = pans[k],
                       .lowPass = 2600.0f,
                       .vibratoDepth = 0.08f,
                       .vibratoRate = 5.5f,
                       .envelope = {.attack = 0.01f, .decay = 0.25f, .sustain = 0.6f, .release = 0.45f}});
  }
  // G3, an octave under the chord's lowest note. It has no vibrato and no pan, which keeps the
  // bottom steady while the upper voices waver.
  r.tones.push_back({.wave = Waveform::Sine,
                     .start = 0.33f,
                     .hold = 0.5f,
                     .frequency = NoteHz(55),
                     .gain = 0.4f,
                     .envelope = {.attack = 0.01f, .decay = 0.3f, .sustain = 0.6f, .release = 0.45f}});
  return r;
}

// A pentatonic run of small bells sweeping left to right over a warm C major pad.
Recipe RewardSparkleRecipe() {
  Recipe r{.name = "rewardSparkle", .channels = 2, .peak = 0.55f};
  // C, D, E, G and A from C6 up to G7. The loop's bound of 9 and the divisor 8 in the pan both
  // follow from this length.
  const float run[] = {84, 86, 88, 91, 93, 96, 98, 100, 103};
  for (int k = 0; k < 9; ++k) {
    const float start = 0.055f * static_cast<float>(k);
    // Runs from -0.7 at the first bell through 0 at the fifth to 0.7 at the ninth.
    const float pan = -0.7f + 1.4f * static_cast<float>(k) / 8.0f;
    r.tones.push_back({.wave = Waveform::Sine,
                       .start = start,
                       .hold = 0.06f,
                       .frequency = NoteHz(run[k]),
                       .gain = 0.5f,
                       .pan = pan,
                       .envelope = {.attack = 0.002f, .decay = 0.07f, .release = 0.22f}});
    r.tones.push_back({.wave = Waveform::Sine,
                       .start = start,
                       .hold = 0.06f,
                       .frequency = NoteHz(run[k] + 12),
                       .gain = 0.12f,
                       .pan = pan,
                       .envelope = {.attack = 0.002f, .decay = 0.03f, .release = 0.1f}});
  }
  // C5, E5 and G5. The 0.08 s attack lets the pad swell in behind the bells, and its 0.5 s hold
  // outlasts the last bell's entry at 0.44 s.
  const float pad[] = {72, 76, 79};
  for (int k = 0; k < 3; ++k) {
    r.tones.push_back({.wave = Waveform::Triangle,
                       .hold = 0.5f,
                       .frequency = NoteHz(pad[k]),
                       .gain = 0.18f,
                       .pan = -0.3f + 0.3f * static_cast<float>(k),
                       .lowPass = 1800.0f,
                       .envelope = {.attack = 0.08f, .decay = 0.4f, .sustain = 0.5f, .release = 0.4f}});
  }
  return r;
}

// G4, F#4, F4, then a long E4 that sags and wavers: the game is over, kindly.
Recipe GameOverFallRecipe() {
  Recipe r{.name = "gameOverFall", .channels = 1, .peak = 0.6f};
  const float notes[] = {67, 66, 65, 64};
  for (int k = 0; k < 4; ++k) {
    const bool last = k == 3;
    // Notes enter at 0, 0.24, 0.48 and 0.72 s. An early one is held for 0.2 s and released over
    // 0.08 s, so it overlaps the next by 0.04 s.
    const float start = 0.24f * static_cast<float>(k);
    const float hold = last ? 0.55f : 0.2f;
    // Only the last note gets a pitch to slide to, one and a half semitones below its own (64 to
    // 62.5).
    const float glide = last ? NoteHz(62.5f) : 0.0f;
    const Envelope envelope{.attack = 0.012f, .decay = 0.2f, .sustain = 0.6f, .release = last ? 0.4f : 0.08f};
    r.tones.push_back({.wave = Waveform::Triangle,
                       .start = start,
                       .hold = hold,
                       .frequency = NoteHz(notes[k]),
                       .glideTo = glide,
                       .gain = 0.6f,
                       .lowPass = 2000.0f,
                       .vibratoDepth = last ? 0.3f : 0.0f,
                       .vibratoRate = 5.0f,
                       .envelope = envelope});
    // Same pitch, glide, vibrato and envelope as the triangle, so the two bend together; the low
    // gain and low-pass leave only a reedy edge.
    r.tones.push_back({.wave = Waveform::Square,
                       .start = start,
                       .hold = hold,
                       .frequency = NoteHz(notes[k]),
                       .glideTo = glide,
                       .gain = 0.18f,
                       .lowPass = 900.0f,
                       .vibratoDepth = last ? 0.3f : 0.0f,
                       .vibratoRate = 5.0f,
                       .envelope = envelope});
  }
  return r;
}

}  // namespace Marrowen
