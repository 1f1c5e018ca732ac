#include "drivers/gles3/GlOffscreenTarget.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine::gles3 {

GlOffscreenTarget::~GlOffscreenTarget() { Release(); }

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
}

bool GlOffscreenTarget::Ensure(int width, int height, int wantedSamples) {
  if (width == width_ && height == height_ && wantedSamples == wanted_ && resolved_ != 0) return true;
  Release();
  wanted_ = wantedSamples;
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
    Log::Error("Render: an offscreen target of {0}x{1} pixels cannot be made (at most {2})", width, height, maxSize);
    return false;
  }
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const int samples = std::min(wantedSamples, static_cast<int>(maxSamples));
  if (samples > 1 && Build(width, height, samples)) return true;
  Release();
  if (Build(width, height, 1)) return true;
  Release();
  Log::Error("Render: the offscreen target of {0}x{1} pixels is incomplete", width, height);
  return false;
}

bool GlOffscreenTarget::Build(int width, int height, int samples) {
  width_ = width;
  height_ = height;
  samples_ = samples;
  // The resolved target: colour only when multisampled, colour and depth/stencil when drawn into directly.
  glGenFramebuffers(1, &resolved_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
  glGenRenderbuffers(1, &resolvedColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolvedColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColor_);
  if (samples <= 1) {
    glGenRenderbuffers(1, &resolvedDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolvedDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, resolvedDepth_);
  }
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete && samples > 1) {
    glGenFramebuffers(1, &multisampled_);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_);
    glGenRenderbuffers(1, &multisampledColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, multisampledColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampledColor_);
    glGenRenderbuffers(1, &multisampledDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, multisampledDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, multisampledDepth_);
    complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

void GlOffscreenTarget::Resolve() {
  if (samples_ > 1) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
}

void GlOffscreenTarget::BlitColorTo(GLuint framebuffer, int width, int height) {
  if (resolved_ == 0) return;
  Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  const bool sameSize = width == width_ && height == height_;
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

bool GlOffscreenTarget::Read(Bitmap& out) {
  if (resolved_ == 0) return false;
  Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
  const bool ok = ReadFramebuffer(width_, height_, out);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ok;
}

bool ReadFramebuffer(int width, int height, Bitmap& out) {
  if (width <= 0 || height <= 0) return false;
  out.width = width;
  out.height = height;
  out.format = PixelFormat::RGBA8;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  out.pixels.resize(row * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
  // GL's first row is the bottom one.
  std::vector<std::uint8_t> swap(row);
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
