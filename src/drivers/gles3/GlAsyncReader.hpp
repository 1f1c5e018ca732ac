#pragma once
// Reading pixels back without waiting for the GPU: the framebuffer is copied into a pixel buffer object
// (GL_PIXEL_PACK_BUFFER) and a fence is put behind the copy; a later frame takes the pixels once the fence
// has passed, never blocking on it. A few reads can be under way at once.
#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.hpp"

namespace engine::gles3 {

class GlAsyncReader {
 public:
  static constexpr int kSlots = 4;

  GlAsyncReader() = default;
  ~GlAsyncReader();
  GlAsyncReader(const GlAsyncReader&) = delete;
  GlAsyncReader& operator=(const GlAsyncReader&) = delete;

  // Whether a read can start now (a slot is free).
  bool HasRoom() const;
  // Starts reading the bound read framebuffer's lower-left width × height pixels, which hold `pictures`
  // pictures of height / pictures rows stacked, the first lowest; false when every slot is busy or the GPU
  // refuses. One read of several pictures waits for the GPU once where several reads would each wait.
  // `format` is that of the pictures (RGB565 from a target of that format, half the bytes of RGBA8);
  // `topFirst`: each picture lies with its top row lowest (drawn upside down), so its rows need no turning.
  bool Start(int width, int height, int pictures = 1, PixelFormat format = PixelFormat::RGBA8, bool topFirst = false);
  // Appends the pictures whose read the GPU has finished (top row first), oldest first, each once.
  void TakeFinished(std::vector<Bitmap>& out);
  // Pictures of the reads started and not yet taken.
  int InFlight() const;

 private:
  struct Slot {
    GLuint buffer = 0;
    GLsync fence = nullptr;
    int width = 0, height = 0, pictures = 1;
    PixelFormat format = PixelFormat::RGBA8;
    bool topFirst = false;
    std::size_t capacity = 0;
    std::uint64_t order = 0;
  };
  // Appends the slot's pictures; none when the copy failed.
  bool Copy(Slot& slot, std::vector<Bitmap>& out);

  std::array<Slot, kSlots> slots_{};
  std::uint64_t started_ = 0;
#ifdef __EMSCRIPTEN__
  std::vector<std::uint8_t> readBack_;
#endif
};

}  // namespace engine::gles3
