/*
 * Reduces a clip to a short list of band energies and compares two such lists, so that a test can
 * tell how alike two sounds are whatever their loudness. BandEnergies cuts the clip into
 * half-overlapping windows, sends each through Fft, adds up the power per frequency bin and pools
 * the bins into bands. Similarity then takes two of these results. The band edges do not depend on
 * the clip, so lists from any two clips match in length and position.
 */
#pragma once
// Coarse spectra for telling sounds apart: the average magnitude spectrum of a clip pooled into
// third-octave bands.
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace Marrowen::test {

// Transforms in place and without scaling. The length must be a power of two, as the 2048 passed
// below is, because the halving of bit and the doubling of len rely on it.
inline void Fft(std::vector<std::complex<double>>& x) {
  const std::size_t n = x.size();
  // Puts the samples in bit-reversed order: with n = 8, index 1 changes places with 4 and 3 with
  // 6. The test i < j keeps a pair from being swapped back.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1.0;
      for (std::size_t k = 0; k < len / 2; ++k) {
        const auto u = x[i + k];
        const auto v = x[i + k + len / 2] * w;
        x[i + k] = u + v;
        x[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

// Energy per third-octave band from 50 Hz up to 16 kHz, of the mono mix of the clip's first 3 seconds.
inline std::vector<double> BandEnergies(const engine::AudioClip& clip) {
  constexpr std::size_t kWindow = 2048;
  const double rate = clip.SampleRate();
  std::vector<double> power(kWindow / 2, 0.0);
  const std::int64_t frames = std::min<std::int64_t>(clip.FrameCount(), 3 * clip.SampleRate());
  for (std::int64_t start = 0; start < frames; start += kWindow / 2) {
    std::vector<std::complex<double>> x(kWindow);
    for (std::size_t i = 0; i < kWindow; ++i) {
      const std::int64_t f = start + static_cast<std::int64_t>(i);
      if (f >= frames) break;
      // The Hann weight fades the window's ends to avoid false frequencies from the cut; the
      // further 0.5 averages the two channels. Samples past the end stay zero.
      const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kWindow);
      x[i] = hann * 0.5 * (clip.Sample(f, 0) + clip.Sample(f, 1));
    }
    Fft(x);
    for (std::size_t k = 0; k < kWindow / 2; ++k) power[k] += std::norm(x[k]);
  }
  std::vector<double> bands;
  // Gives 25 bands, the last starting at 12,800 Hz. At 48 kHz a bin is about 23.4 Hz wide, so the
  // first band, 50 to 63 Hz, holds no bin and stays 0.
  for (double low = 50.0; low < 16000.0; low *= std::cbrt(2.0)) {
    const double high = low * std::cbrt(2.0);
    double sum = 0.0;
    for (std::size_t k = 0; k < kWindow / 2; ++k) {
      const double hz = static_cast<double>(k) * rate / kWindow;
      if (hz >= low && hz < high) sum += power[k];
    }
    bands.push_back(sum);
  }
  return bands;
}

// Cosine similarity of two band-energy profiles on a decibel-like scale.
inline double Similarity(const std::vector<double>& a, const std::vector<double>& b) {
  double dot = 0, na = 0, nb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const double x = std::sqrt(a[i]);
    const double y = std::sqrt(b[i]);
    dot += x * y;
    na += x * x;
    nb += y * y;
  }
  return dot / std::sqrt(na * nb);
}

}  // namespace Marrowen::test
