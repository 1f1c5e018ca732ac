#pragma once
// An offscreen target: a multisampled colour and depth/stencil pair (4 samples, or as many as asked for, when
// the GPU allows, else none), resolved into a plain colour buffer that is read back (DrawToBitmap) or
// stretched onto another framebuffer (the 3D views drawn at a lower resolution than the window).
#include <GLES3/gl3.h>

#include "engine/render/Bitmap.hpp"

namespace engine::gles3 {

class GlOffscreenTarget {
 public:
  GlOffscreenTarget() = default;
  ~GlOffscreenTarget();
  GlOffscreenTarget(const GlOffscreenTarget&) = delete;
  GlOffscreenTarget& operator=(const GlOffscreenTarget&) = delete;

  // When a new target is asked whether the GPU can draw into it: at once, or at the next Ensure (a frame
  // later), so that making it does not wait for the GPU to finish the work before (a frame drawn into a target
  // the GPU cannot take is lost, and the target is made again without multisampling).
  enum class Completeness { Now, Later };

  // The colour buffers' format. Without alpha (RGB8), a multisampled target can be resolved straight onto a
  // window that has none either (ResolveOnto).
  enum class Colour { RGBA8, RGB8 };

  // Makes (or remakes, on a new size, number of samples or colour format) the target; false when the GPU
  // cannot.
  bool Ensure(int width, int height, int wantedSamples = 4, Completeness completeness = Completeness::Now,
              Colour colour = Colour::RGBA8);
  // Where the frame is drawn.
  GLuint DrawFramebuffer() const { return samples_ > 1 ? multisampled_ : resolved_; }
  // The picture once resolved (by BlitColorTo, BindForRead or Read).
  GLuint ResolvedFramebuffer() const { return resolved_; }
  // 1 when drawing is not multisampled.
  int Samples() const { return samples_; }
  // Resolves the samples and reads the picture, top row first.
  bool Read(Bitmap& out);
  // Resolves the samples and binds the picture as GL_READ_FRAMEBUFFER (for a read of one's own).
  bool BindForRead();
  // Resolves the samples and stretches the colour over `framebuffer`'s lower-left width × height pixels,
  // filtered; `framebuffer` must not be multisampled.
  void BlitColorTo(GLuint framebuffer, int width, int height);
  // Resolves the samples straight onto `framebuffer` (one copy where BlitColorTo takes two), which then holds
  // the picture in place of ResolvedFramebuffer. False, having done nothing, where that cannot be: no
  // samples, another size, or a framebuffer whose format differs (asked of the GPU once, at the first try).
  bool ResolveOnto(GLuint framebuffer, int width, int height);

 private:
  void Release();
  bool Make(int width, int height, int wantedSamples, Completeness completeness, Colour colour);
  void Build(int width, int height, int samples, Colour colour);
  // Both framebuffers can be drawn into (asks the GPU, which first finishes everything before).
  bool Complete();

  void Resolve();

  int width_ = 0, height_ = 0, samples_ = 1, wanted_ = 0;
  GLuint multisampled_ = 0, resolved_ = 0;
  GLuint multisampledColor_ = 0, multisampledDepth_ = 0;
  GLuint resolvedColor_ = 0, resolvedDepth_ = 0;
  Colour colour_ = Colour::RGBA8;
  bool unchecked_ = false;  // made with Completeness::Later and not asked yet
  enum class Direct { Untried, Works, Refused } direct_ = Direct::Untried;  // ResolveOnto
};

// Reads the bound read framebuffer's lower-left width × height pixels into an RGBA8 bitmap, top row first.
bool ReadFramebuffer(int width, int height, Bitmap& out);

}  // namespace engine::gles3
