#pragma once
// The GPU behind the renderer. One implementation draws with OpenGL ES 3.0 (drivers/gles3); desktop and
// web use it unchanged. The device owns the GPU copies of meshes and textures; it uploads a texture the
// first time a frame uses it and again whenever its version in the registry changes.
#include <optional>
#include <vector>

#include "engine/render/Bitmap.hpp"
#include "engine/render/RenderFrame.hpp"

namespace engine {

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  // Draws the frame into the window's framebuffer (frame.width × frame.height pixels).
  virtual void Draw(const RenderFrame& frame) = 0;
  // Draws the frame into an offscreen target of frame.width × frame.height and reads its pixels back
  // (RGBA8, top row first). Nothing when the target cannot be made.
  virtual std::optional<Bitmap> DrawToBitmap(const RenderFrame& frame) = 0;
  // Reads back what the last Draw put in the window's framebuffer (RGBA8, top row first).
  virtual std::optional<Bitmap> ReadWindowPixels(int width, int height) = 0;

  virtual RenderStats LastStats() const = 0;

  // Reading back without waiting: StartAsyncRead draws the frame into an offscreen target and starts copying
  // its pixels (false when it cannot, or too many copies are under way); TakeFinishedReads appends, oldest
  // first, the pictures whose copy the GPU has finished (RGBA8, top row first). A device without the means
  // never starts one.
  virtual bool CanStartAsyncRead() const { return false; }
  virtual bool StartAsyncRead(const RenderFrame&) { return false; }
  virtual void TakeFinishedReads(std::vector<Bitmap>&) {}
  virtual int AsyncReadsInFlight() const { return 0; }
  // A device may hold started reads back to read several at once: this starts those it holds (at the end of
  // a recording).
  virtual void FlushAsyncReads() {}
  // Asks the device to keep up to `pictures` of the latest reads (at least that many; 0: none) where it made
  // them, the older ones dropped, and to read them back only when flushed: a recording that needs only its
  // last seconds then reads nothing back while it goes on. What it held before is dropped.
  virtual void HoldAsyncReads(int) {}
  // Whether a read of this camera alone would be copied from the window's next frame (the window's last frame
  // showed it alone): the read then needs only a frame naming the camera (RenderFrame::copyFromWindowOnly),
  // not one built from the scene.
  virtual bool CopiesCameraFromWindow(const void*) const { return false; }
};

}  // namespace engine
