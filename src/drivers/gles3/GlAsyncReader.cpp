#include "drivers/gles3/GlAsyncReader.hpp"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <webgl/webgl2.h>
#endif

namespace engine::gles3 {

namespace {

// WebGL's getError is a round trip to the GPU process that waits for every command sent before it, the frame's
// drawing included, so the page does not ask it here: a read the GPU refused is known by its missing fence.
bool NoError() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return glGetError() == GL_NO_ERROR;
#endif
}

#ifdef __EMSCRIPTEN__
// Chromium keeps a shadow copy of each buffer of a READ usage that a fence follows, made when the fence is
// put (a copy of the whole buffer on the main thread) to spare the later read a wait; here the read waits all
// the same, and the fence costs the frame half a millisecond more. Another usage makes no shadow.
constexpr GLenum kUsage = GL_STREAM_COPY;
#else
constexpr GLenum kUsage = GL_STREAM_READ;
#endif

}  // namespace

GlAsyncReader::~GlAsyncReader() {
  for (Slot& slot : slots_) {
    if (slot.fence) glDeleteSync(slot.fence);
    if (slot.buffer) glDeleteBuffers(1, &slot.buffer);
  }
}

bool GlAsyncReader::HasRoom() const {
  return std::any_of(slots_.begin(), slots_.end(), [](const Slot& slot) { return !slot.fence; });
}

int GlAsyncReader::InFlight() const {
  int pictures = 0;
  for (const Slot& slot : slots_) pictures += slot.fence ? slot.pictures : 0;
  return pictures;
}

bool GlAsyncReader::Start(int width, int height, int pictures, PixelFormat format, bool topFirst) {
  if (width <= 0 || height <= 0 || pictures <= 0 || height % pictures != 0 || format == PixelFormat::R8) return false;
  auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return !slot.fence; });
  if (free == slots_.end()) return false;
  Slot& slot = *free;
  const bool packed = format == PixelFormat::RGB565;
  const std::size_t size = static_cast<std::size_t>(width) * height * (packed ? 2 : 4);
  if (!slot.buffer) glGenBuffers(1, &slot.buffer);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
  if (slot.capacity != size) {
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(size), nullptr, kUsage);
    slot.capacity = size;
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, packed ? GL_RGB : GL_RGBA, packed ? GL_UNSIGNED_SHORT_5_6_5 : GL_UNSIGNED_BYTE,
               nullptr);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  slot.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (!slot.fence || !NoError()) {
    if (slot.fence) glDeleteSync(slot.fence);
    slot.fence = nullptr;
    return false;
  }
  slot.width = width;
  slot.height = height;
  slot.pictures = pictures;
  slot.format = format;
  slot.topFirst = topFirst;
  slot.order = ++started_;
  // Sends the copy on its way now, so that it is done by a later frame.
  glFlush();
  return true;
}

bool GlAsyncReader::Copy(Slot& slot, std::vector<Bitmap>& out) {
  const std::size_t row = static_cast<std::size_t>(slot.width) * (slot.format == PixelFormat::RGB565 ? 2 : 4);
  const std::size_t size = row * slot.height;
  const int height = slot.height / slot.pictures;
  const std::size_t first = out.size();
  glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
#ifdef __EMSCRIPTEN__
  // WebGL 2 reads a buffer's content with getBufferSubData (the fence has passed, so it does not stall), into
  // a buffer kept from read to read.
  readBack_.resize(size);
  emscripten_glGetBufferSubData(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(size), readBack_.data());
  const std::uint8_t* bytes = readBack_.data();
#else
  const auto* bytes = static_cast<const std::uint8_t*>(
      glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(size), GL_MAP_READ_BIT));
#endif
  // The first picture is the lowest; GL's first row is the bottom one, so a picture drawn the right way up
  // has its rows turned. The bytes are copied in, not written over zeros.
  const std::size_t pictureBytes = row * height;
  for (int picture = 0; bytes && picture < slot.pictures; ++picture) {
    Bitmap& bitmap = out.emplace_back();
    bitmap.width = slot.width;
    bitmap.height = height;
    bitmap.format = slot.format;
    const std::uint8_t* lowest = bytes + pictureBytes * picture;
    if (slot.topFirst) {
      bitmap.pixels.assign(lowest, lowest + pictureBytes);
      continue;
    }
    bitmap.pixels.reserve(pictureBytes);
    for (int y = height - 1; y >= 0; --y) {
      bitmap.pixels.insert(bitmap.pixels.end(), lowest + row * y, lowest + row * (y + 1));
    }
  }
#ifndef __EMSCRIPTEN__
  if (bytes) glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
#endif
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  if (bytes && NoError()) return true;
  out.resize(first);
  return false;
}

void GlAsyncReader::TakeFinished(std::vector<Bitmap>& out) {
  for (;;) {
    Slot* oldest = nullptr;
    for (Slot& slot : slots_) {
      if (slot.fence && (!oldest || slot.order < oldest->order)) oldest = &slot;
    }
    if (!oldest) return;
    const GLenum state = glClientWaitSync(oldest->fence, 0, 0);
    if (state == GL_TIMEOUT_EXPIRED) return;  // later reads finish after it: wait for a later frame
    glDeleteSync(oldest->fence);
    oldest->fence = nullptr;
    if (state == GL_WAIT_FAILED) continue;
    Copy(*oldest, out);
  }
}

}  // namespace engine::gles3
