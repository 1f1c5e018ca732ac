/*
 * Keeps the framebuffers and renderbuffers of a target drawn off screen, and gets its picture out
 * by blit or by read-back. Ensure comes first: it keeps a target that still fits the request, or
 * has Make tear down and Build anew. Drawing then goes into the multisampled framebuffer, or
 * straight into the resolved one when there is one sample. The ways out, except ResolveOnto, pass
 * through Resolve, so the resolved framebuffer holds the picture only after one of them has run.
 * Framebuffer bindings change along the way, so callers bind what they draw into themselves.
 */
#include "drivers/gles3/GlOffscreenTarget.hpp"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine::gles3 {

GlOffscreenTarget::~GlOffscreenTarget() { Release(); }

// GL ignores the name 0 in deletes, so this also works on a target never made or only half built.
// colour_ and direct_ are kept on purpose: Build compares the old colour with the new one.
void GlOffscreenTarget::Release() {
  const GLuint framebuffers[2] = {multisampled_, resolved_};
  const GLuint renderbuffers[4] = {multisampledColor_, multisampledDepth_, resolvedColor_, resolvedDepth_};
  glDeleteFramebuffers(2, framebuffers);
  glDeleteRenderbuffers(4, renderbuffers);
  multisampled_ = resolved_ = 0;
  multisampledColor_ = multisampledDepth_ = resolvedColor_ = resolvedDepth_ = 0;
  width_ = height_ = 0;
  samples_ = 1;
  wanted_ = 0;
  unchecked_ = false;
}

// The request is compared with wanted_, not samples_, since the GPU may have granted fewer samples
// than asked. A zero resolved_ means nothing is made, so the call goes on to Make.
bool GlOffscreenTarget::Ensure(int width, int height, int wantedSamples, Completeness completeness, Colour colour) {
  if (width == width_ && height == height_ && wantedSamples == wanted_ && colour == colour_ && resolved_ != 0) {
    if (!unchecked_) return true;
    // Made at an earlier frame without asking: asked now, and made again the careful way when incomplete.
    unchecked_ = false;
    if (Complete()) return true;
    // Later would accept the same incomplete target again; Now lets Make fall back to one sample.
    completeness = Completeness::Now;
  }
  return Make(width, height, wantedSamples, completeness, colour);
}

bool GlOffscreenTarget::Make(int width, int height, int wantedSamples, Completeness completeness, Colour colour) {
  Release();
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  // Checked before Build, so a refused size leaves an empty target: the previous one is already
  // released.
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
    Log::Error("Render: an offscreen target of {0}x{1} pixels cannot be made (at most {2})", width, height, maxSize);
    return false;
  }
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Clamped to 1..maxSamples: 16 wanted with a maximum of 4 gives 4, and 0 wanted gives 1.
  const int samples = std::max(1, std::min(wantedSamples, static_cast<int>(maxSamples)));
  bool made = false;
  if (completeness == Completeness::Later) {
    Build(width, height, samples, colour);
    unchecked_ = made = true;
  } else {
    Build(width, height, samples, colour);
    made = Complete();
    // The multisampled attempt is released first, because Build overwrites the names without
    // deleting them.
    if (!made && samples > 1) {
      Release();
      Build(width, height, 1, colour);
      made = Complete();
    }
  }
  if (!made) {
    Release();
    Log::Error("Render: the offscreen target of {0}x{1} pixels is incomplete", width, height);
    return false;
  }
  // Also after falling back to one sample: the next frame asking the same keeps this target.
  wanted_ = wantedSamples;
  return true;
}

void GlOffscreenTarget::Build(int width, int height, int samples, Colour colour) {
  width_ = width;
  height_ = height;
  samples_ = samples;
  // Whether a direct resolve works hangs on the colour format, so the answer survives a change of
  // size but is asked again after a change of colour.
  if (colour != colour_) direct_ = Direct::Untried;
  colour_ = colour;
  const GLenum colourFormat = colour == Colour::RGB8 ? GL_RGB8 : GL_RGBA8;
  // The resolved target: colour only when multisampled, colour and depth/stencil when drawn into directly.
  glGenFramebuffers(1, &resolved_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
  glGenRenderbuffers(1, &resolvedColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolvedColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, colourFormat, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColor_);
  // With one sample multisampled_ stays 0, and the depth/stencil buffer hangs on the resolved
  // framebuffer, since that is the one drawn into.
  if (samples <= 1) {
    glGenRenderbuffers(1, &resolvedDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolvedDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, resolvedDepth_);
  } else {
    glGenFramebuffers(1, &multisampled_);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_);
    glGenRenderbuffers(1, &multisampledColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, multisampledColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colourFormat, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampledColor_);
    glGenRenderbuffers(1, &multisampledDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, multisampledDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, multisampledDepth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlOffscreenTarget::Complete() {
  bool complete = true;
  for (const GLuint framebuffer : {resolved_, multisampled_}) {
    // Binding 0 would check the default framebuffer instead of one of this target's.
    if (framebuffer == 0) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

void GlOffscreenTarget::Resolve() {
  if (samples_ > 1) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
    // A blit from a multisampled source must have equal rectangles, so any stretching is left to a
    // second blit from the resolved framebuffer.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
}

void GlOffscreenTarget::BlitColorTo(GLuint framebuffer, int width, int height) {
  if (resolved_ == 0) return;
  Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  const bool sameSize = width == width_ && height == height_;
  // At equal size GL_NEAREST copies pixel for pixel; GL_LINEAR filters only when the picture is
  // stretched.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

bool GlOffscreenTarget::ResolveOnto(GLuint framebuffer, int width, int height) {
  // The size must match because a multisampled source cannot be scaled; a format refused once is
  // not tried again until Build sees another colour.
  if (multisampled_ == 0 || samples_ <= 1 || width != width_ || height != height_ || direct_ == Direct::Refused) {
    return false;
  }
  const bool asking = direct_ == Direct::Untried;
  if (asking) {
    // Empties the error flags left by earlier calls, so that the query after the blit speaks of
    // the blit alone.
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // The GPU refuses a resolve between formats that differ; it is asked once, since asking waits for it.
  if (asking) direct_ = glGetError() == GL_NO_ERROR ? Direct::Works : Direct::Refused;
  // Once the answer is Works, later calls blit and return true without asking the GPU, so no frame
  // after the first waits for it.
  return direct_ == Direct::Works;
}

bool GlOffscreenTarget::BindForRead() {
  if (resolved_ == 0) return false;
  Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
  return true;
}

bool GlOffscreenTarget::Read(Bitmap& out) {
  if (!BindForRead()) return false;
  const bool ok = ReadFramebuffer(width_, height_, out);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ok;
}

bool ReadFramebuffer(int width, int height, Bitmap& out) {
  if (width <= 0 || height <= 0) return false;
  out.width = width;
  out.height = height;
  out.format = PixelFormat::RGBA8;
  // Widened to size_t before multiplying, so the byte counts of large pictures are not computed in
  // int. A width of 3 gives rows of 12 bytes.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  out.pixels.resize(row * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // No pixel pack buffer may be bound here: GL would take the pointer as an offset into that
  // buffer.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
  // GL's first row is the bottom one.
  std::vector<std::uint8_t> swap(row);
  // Swaps rows in from both ends, in place. With height 5, rows 0 and 4 change places, then 1 and
  // 3; row 2 is the middle and stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* top = out.pixels.data() + row * y;
    std::uint8_t* bottom = out.pixels.data() + row * (height - 1 - y);
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  return glGetError() == GL_NO_ERROR;
}

}  // namespace engine::gles3
