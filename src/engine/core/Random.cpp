/*
 * Maps raw 32-bit draws to floats, integers and points; all methods share one generator, so an
 * extra draw shifts the results that follow.
 */
#include "engine/core/Random.hpp"

namespace engine {

// Keeps the top 24 bits, which a float holds exactly; the largest result is 16777215 / 16777216,
// just under 1.
float Random::Value() { return static_cast<float>(bits_() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
  float unit = static_cast<float>(bits_() >> 8) * (1.0f / 16777215.0f);  // [0, 1] inclusive
  return min + (max - min) * unit;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t draw;
  // With a span of 10 the limit is 4294967290, so the six highest draws are thrown again.
  do {
    draw = bits_();
  } while (draw >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (Dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
