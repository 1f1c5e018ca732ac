#pragma once
// The render device on OpenGL ES 3.0 (WebGL 2 on the web). Make it after a GL ES 3 context is current and
// use it on that context only; it owns the GPU copies of the unit meshes and the registry's textures.
//
// Per view: the clear, the opaque meshes (instanced, one draw per mesh and texture), the contact shadows
// (one instanced draw, on what the opaque pass drew, hidden by what stands in front), then the transparent
// meshes back to front without depth writes. The UI follows over every view in one vertex stream, a new draw
// only where the texture changes. Light follows Lighting: a direction, a hemispheric sky/ground ambient
// (ambientStrength is its share; the direct light gets the rest), a wrapped diffuse and a gentle specular.
//
// The window's framebuffer should have a depth and a stencil buffer (the stencil keeps contact shadows on
// drawn surfaces). For smooth edges the views want 4 samples: either the window's own, or, better where
// the window is not multisampled, an offscreen target's (SetViewResolution).
#include <memory>
#include <optional>

#include "drivers/gles3/GlShaders.hpp"
#include "engine/render/RenderDevice.hpp"

namespace engine {

class Gles3Device final : public RenderDevice {
 public:
  Gles3Device();
  // Other shader sources; a program that does not build is logged and what it draws is skipped.
  explicit Gles3Device(const gles3::ShaderSources& sources);
  ~Gles3Device() override;
  Gles3Device(const Gles3Device&) = delete;
  Gles3Device& operator=(const Gles3Device&) = delete;

  void Draw(const RenderFrame& frame) override;
  std::optional<Bitmap> DrawToBitmap(const RenderFrame& frame) override;
  // Call before the platform swaps the window's buffers.
  std::optional<Bitmap> ReadWindowPixels(int width, int height) override;
  RenderStats LastStats() const override;
  // Through a pixel buffer object and a fence (GlAsyncReader).
  bool CanStartAsyncRead() const override;
  bool StartAsyncRead(const RenderFrame& frame) override;
  void TakeFinishedReads(std::vector<Bitmap>& out) override;
  int AsyncReadsInFlight() const override;
  void FlushAsyncReads() override;
  // With reads from the window (ReadViewsFromWindow): their batches kept on the GPU until flushed.
  void HoldAsyncReads(int pictures) override;
  bool CopiesCameraFromWindow(const void* camera) const override;
  // Asynchronous reads of one camera's view alone (the clip recorder's) taken from the next frame drawn to the
  // window, scaled down, where that frame shows the same camera alone, instead of drawing the scene again for
  // them; where it does not, the view is drawn for the read after that frame. The copies are read four at a
  // time (FlushAsyncReads reads those waiting). The window's framebuffer must not be multisampled (the views
  // are copied out of it before the UI is drawn over them). Off by default. `format` is that of the pictures
  // read so: RGB565 has the GPU convert them (the same values as rounding each channel of RGBA8 to its bits)
  // and halves the bytes read back, where the GPU reads that format (else they come as RGBA8).
  void ReadViewsFromWindow(bool fromWindow, PixelFormat format = PixelFormat::RGBA8);

  // How the window's 3D views are drawn (Draw; DrawToBitmap always draws everything at full size): at `scale`
  // (0.25 to 1) of the window's size into an offscreen target with `samples` per pixel, stretched onto the
  // window, the UI then drawn over them at the window's own resolution (text stays sharp). The window's
  // framebuffer must not be multisampled then. The default, 1 and 0, draws the views on the window directly.
  void SetViewResolution(float scale, int samples);
  // Every program built.
  bool Ready() const;
  // Samples per pixel of DrawToBitmap's target (1: no multisampling); 0 before the first DrawToBitmap.
  int OffscreenSamples() const;
  // Texture uploads since the device was made.
  int TextureUploads() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
