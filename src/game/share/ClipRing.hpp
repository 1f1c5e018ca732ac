#pragma once
// The last seconds of the game view, kept small: a fixed number of frames of one size in RGB565, the oldest
// overwritten by the newest. Its memory is allocated once, when the size is set.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.hpp"
#include "game/share/GifClip.hpp"

namespace Marrowen {

class ClipRing {
 public:
  // The most bytes the ring may hold; a frame size that would need more gets fewer pixels (ClipSize).
  static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;

  // Holds `capacity` frames of width × height (forgetting what it held).
  void Reset(int width, int height, std::size_t capacity);
  void Clear() { count_ = 0; }

  // Adds a frame (RGBA8, or RGB565 as the ring keeps it, of the ring's size; another size is refused: false).
  bool Push(const engine::Bitmap& frame);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::size_t Capacity() const { return capacity_; }
  std::size_t Count() const { return count_; }
  std::size_t Bytes() const { return frames_.size() * sizeof(std::uint16_t); }
  // The i-th frame held, oldest first.
  const std::uint16_t* Frame(std::size_t i) const;
  // The frames held, oldest first, copied out (for an encoder that runs on its own).
  ClipFrames Copy(int delayCentiseconds) const;

  // The size of a clip's frames for a view of `viewWidth` × `viewHeight`: `width` pixels wide at the view's
  // shape, fewer when `capacity` frames of it would not fit kMaxBytes. Both at least 1.
  static void ClipSize(int viewWidth, int viewHeight, int width, std::size_t capacity, int& outWidth, int& outHeight);

 private:
  int width_ = 0, height_ = 0;
  std::size_t capacity_ = 0, count_ = 0, next_ = 0;
  std::vector<std::uint16_t> frames_;
};

}  // namespace Marrowen
