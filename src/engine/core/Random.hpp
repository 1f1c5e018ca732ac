#pragma once
// The shared random generator. The mapping from raw bits to values is our own, so a seed deals the same
// numbers with every standard library.
#include <cstdint>
#include <random>

#include "engine/core/Vector.hpp"

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 5489u) : bits_(seed) {}

  void Seed(std::uint32_t seed) { bits_.seed(seed); }
  // A float in [min, max].
  float Range(float min, float max);
  // An integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // A float in [0, 1).
  float Value();
  // A point inside the sphere of radius 1.
  Vec3 InsideUnitSphere();

 private:
  std::mt19937 bits_;
};

}  // namespace engine
