/*
 * Keeps the newest frames in one flat array cut into equal slots. Push stores a frame in the slot
 * at next_ and steps round, so a full ring loses its oldest; Frame works out the oldest slot from
 * next_ and count_, and Copy reads through it. Push refuses everything until Reset has set a size.
 */
#include "game/share/ClipRing.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Marrowen {

void ClipRing::Reset(int width, int height, std::size_t capacity) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  capacity_ = capacity;
  count_ = next_ = 0;
  frames_.assign(static_cast<std::size_t>(width_) * height_ * capacity_, 0);
  frames_.shrink_to_fit();
}

bool ClipRing::Push(const engine::Bitmap& frame) {
  // A capacity of 0 must stop here, before the modulo below divides by it.
  if (capacity_ == 0 || frame.format == engine::PixelFormat::R8 || frame.width != width_ || frame.height != height_) {
    return false;
  }
  const std::size_t pixels = static_cast<std::size_t>(width_) * height_;
  if (frame.pixels.size() != pixels * static_cast<std::size_t>(frame.BytesPerPixel())) return false;
  std::uint16_t* out = frames_.data() + next_ * pixels;
  const std::uint8_t* in = frame.pixels.data();
  if (frame.format == engine::PixelFormat::RGB565) {
    std::memcpy(out, in, pixels * sizeof(std::uint16_t));  // the GPU has made them so already
  } else {
    for (std::size_t i = 0; i < pixels; ++i, in += 4) out[i] = ToRgb565(in[0], in[1], in[2]);
  }
  next_ = (next_ + 1) % capacity_;
  count_ = std::min(count_ + 1, capacity_);
  return true;
}

const std::uint16_t* ClipRing::Frame(std::size_t i) const {
  if (i >= count_) return nullptr;
  // Adding capacity_ first keeps the unsigned subtraction from wrapping: with 4 slots, next_ 1 and
  // 2 frames held, (1 + 4 - 2) % 4 gives slot 3.
  const std::size_t oldest = (next_ + capacity_ - count_) % capacity_;
  const std::size_t pixels = static_cast<std::size_t>(width_) * height_;
  return frames_.data() + ((oldest + i) % capacity_) * pixels;
}

ClipFrames ClipRing::Copy(int delayCentiseconds) const {
  ClipFrames clip;
  clip.width = width_;
  clip.height = height_;
  clip.delayCentiseconds = delayCentiseconds;
  const std::size_t pixels = static_cast<std::size_t>(width_) * height_;
  clip.frames.reserve(count_);
  for (std::size_t i = 0; i < count_; ++i) clip.frames.emplace_back(Frame(i), Frame(i) + pixels);
  return clip;
}

void ClipRing::ClipSize(int viewWidth, int viewHeight, int width, std::size_t capacity, int& outWidth, int& outHeight) {
  const double aspect = viewWidth > 0 && viewHeight > 0 ? static_cast<double>(viewHeight) / viewWidth : 1.0;
  double w = std::max(width, 1);
  const double maxPixels =
      static_cast<double>(kMaxBytes) / (2.0 * static_cast<double>(std::max<std::size_t>(capacity, 1)));
  // The height is w * aspect, so w * w * aspect counts the pixels. For 50 frames maxPixels is
  // about 167772: 288 wide at aspect 2 needs 165888 and stays as it is.
  if (w * w * aspect > maxPixels) w = std::sqrt(maxPixels / aspect);
  outWidth = std::max(1, static_cast<int>(std::floor(w)));
  outHeight = std::max(1, static_cast<int>(std::floor(outWidth * aspect)));
  while (static_cast<double>(outWidth) * outHeight > maxPixels && outHeight > 1) --outHeight;
}

}  // namespace Marrowen
