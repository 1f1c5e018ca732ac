// orbul-synth-wav [--rate 48000] [--music-repeats 2] <folder>: one 16-bit WAV per game sound, named after
// its recipe. The music is written repeated so its loop point can be heard.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/WholeNumberOption.hpp"
#include "game/sound/SynthClips.hpp"

namespace {

// Writes the lowest `bytes` bytes of value, least significant first, which is the order WAV fields
// use whatever the host's own order. Put(out, 48000, 4) writes 80 BB 00 00 in hexadecimal.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::filesystem::path& path, const engine::AudioClip& clip, int repeats) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const auto& samples = clip.Samples();
  // The header goes out before the samples, so this size must equal what the loops below write:
  // 1000 samples at two bytes, repeated twice, make 4000.
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2 * static_cast<std::size_t>(repeats));
  const auto channels = static_cast<std::uint32_t>(clip.Channels());
  const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
  out.write("RIFF", 4);
  // RIFF counts what follows this field: 36 more bytes of headers, then the data.
  Put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);  // integer PCM
  Put(out, channels, 2);
  Put(out, rate, 4);
  // Bytes per second, then bytes per frame: 48000 Hz in mono gives 96000 and 2.
  Put(out, rate * channels * 2, 4);
  Put(out, channels * 2, 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, dataBytes, 4);
  for (int r = 0; r < repeats; ++r) {
    for (float s : samples) {
      // Clamping first keeps the product within ±32767, so a louder sample is cut off instead of
      // wrapping round in the 16-bit cast. A sample of 0.5 gives 16383.5, which lround takes to
      // 16384.
      const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
      Put(out, static_cast<std::uint16_t>(value), 2);
    }
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Write the game's synthesised sounds as WAV files"};
  std::string folder;
  int rate = 48000;
  int musicRepeats = 2;
  app.add_option("folder", folder, "Folder to write into (created when missing)")->required();
  app.add_option("--rate", rate, "Sample rate")->check(Marrowen::WholeNumberFrom(8000, 192000));
  app.add_option("--music-repeats", musicRepeats, "How many times the music loop is written")
      ->check(Marrowen::WholeNumberFrom(1, 8));
  CLI11_PARSE(app, argc, argv);

  std::error_code error;
  // The error_code overload reports failure without throwing; a folder that could not be made
  // shows up as failed writes below.
  std::filesystem::create_directories(folder, error);
  const Marrowen::SynthClips clips = Marrowen::MakeDefaultClips(rate);
  int failures = 0;
  // A file that fails is reported and counted while the rest are still written; one failure is
  // enough for exit code 1.
  for (Marrowen::SynthSound sound : Marrowen::kAllSynthSounds) {
    const auto& clip = clips.Get(sound);
    const auto path = std::filesystem::path(folder) / (std::string(Marrowen::SynthSoundName(sound)) + ".wav");
    if (WriteWav(path, *clip, sound == Marrowen::SynthSound::Music ? musicRepeats : 1)) {
      std::cout << path.string() << "  " << clip->Length() << " s\n";
    } else {
      std::cerr << "Could not write " << path.string() << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
