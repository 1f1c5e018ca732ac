#pragma once
// The modulo whose result lies in 0 ... n-1 also for a negative left operand: m - floor(m / n) * n, in
// 32-bit floats, limited to [0, n] and truncated to an integer.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Marrowen {

inline int32_t FlooredModulo(int32_t m, int32_t n) {
  if (n <= 0) return 0;  // no grid: nothing to wrap into
  const float fm = static_cast<float>(m);
  const float fn = static_cast<float>(n);
  const float result = fm - std::floor(fm / fn) * fn;
  return static_cast<int32_t>(std::clamp(result, 0.0f, fn));
}

}  // namespace Marrowen
