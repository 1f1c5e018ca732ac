/*
 * Turns frame intervals into a drawing level. SetPixelRatio lists the levels from best to
 * cheapest. FrameRan moves an index along that list, down after a window with many late frames and
 * up after a calm stretch.
 */
#include "platform/web/ViewResolution.hpp"

#include <algorithm>

namespace platform::web {

ViewResolution::ViewResolution(double pixelRatio, bool adaptive) : adaptive_(adaptive) { SetPixelRatio(pixelRatio); }

void ViewResolution::SetPixelRatio(double pixelRatio) {
  pixelRatio = std::max(1.0, pixelRatio);
  if (pixelRatio == pixelRatio_) return;
  pixelRatio_ = pixelRatio;
  levels_ = {{1.0f, 4}, {1.0f, 0}};
  const float lowest = static_cast<float>(1.0 / pixelRatio);
  for (float scale : {0.85f, 0.7f, 0.6f, 0.5f, 0.42f, 0.35f}) {
    // For a ratio of 2 the lowest scale is 0.5, so 0.85, 0.7 and 0.6 are added here and 0.5 after
    // the loop.
    if (scale <= lowest) break;
    levels_.push_back({scale, 0});
  }
  if (lowest < 1.0f) levels_.push_back({lowest, 0});
  // The new list may be shorter, and the index must stay inside it.
  level_ = std::min(level_, levels_.size() - 1);
}

void ViewResolution::FrameRan(double intervalMs, double periodMs) {
  if (!adaptive_ || periodMs <= 0 || intervalMs < 0 || intervalMs > kStallMs) return;
  if (warmupMs_ > 0) {
    warmupMs_ -= intervalMs;
    return;
  }
  const bool late = intervalMs > 1.2 * periodMs;
  windowMs_ += intervalMs;
  ++windowCount_;
  if (late) ++windowLong_;
  calmMs_ = late ? 0 : calmMs_ + intervalMs;
  sinceUpMs_ += intervalMs;
  if (windowMs_ >= kWindowMs && windowCount_ >= kWindowMinimumFrames) {
    if (windowLong_ * 3 >= windowCount_ && level_ + 1 < levels_.size()) {
      ++level_;
      calmMs_ = 0;
      // The level tried last was too much after all: wait twice as long before trying it again.
      if (sinceUpMs_ <= 2 * kWindowMs) calmNeededMs_ = std::min(calmNeededMs_ * 2, 16 * kCalmMs);
    }
    windowMs_ = 0;
    windowCount_ = windowLong_ = 0;
  }
  if (calmMs_ >= calmNeededMs_ && level_ > 0) {
    --level_;
    calmMs_ = 0;
    // Restarting this clock lets a step down within two windows double the calm wait.
    sinceUpMs_ = 0;
    windowMs_ = 0;
    windowCount_ = windowLong_ = 0;
  }
}

}  // namespace platform::web
