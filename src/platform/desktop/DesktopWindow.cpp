#include "platform/desktop/DesktopWindow.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>

namespace platform::desktop {

namespace {

// SDL reads these attributes when a window and context are created, so they must be set before
// each attempt.
void AskForContext(int samples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // contact shadows mark the surfaces they may fall on
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options, std::string& error) {
  // SDL would fall back to other drivers' messages; a missing display is one plain answer.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<DesktopWindow> window(new DesktopWindow());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // Multisampling may be refused: then the window is made without it.
  for (int samples : {options.samples, 0}) {
    AskForContext(samples);
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (window->window_) window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_) break;
    error = SDL_GetError();
    if (window->window_) SDL_DestroyWindow(window->window_);
    window->window_ = nullptr;
    if (samples == 0) break;
  }
  if (!window->context_) return nullptr;
  SDL_GL_MakeCurrent(window->window_, window->context_);
  GLint samples = 0;  // the driver may give more than asked for
  glGetIntegerv(GL_SAMPLES, &samples);
  window->samples_ = static_cast<int>(samples);
  window->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  error.clear();
  return window;
}

DesktopWindow::~DesktopWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void DesktopWindow::PointSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void DesktopWindow::Swap() { SDL_GL_SwapWindow(window_); }

void DesktopWindow::ShowBackground(const engine::Color& top, const engine::Color& bottom) {
  int width = 0, height = 0;
  DrawableSize(width, height);
  if (width <= 0 || height <= 0) return;
  // One clear of the whole window in the colour halfway down: a software driver clears that without a
  // pipeline, where clearing bands (a scissored clear) first builds one, which took longer than the rest of
  // this frame. The game's first frame, with the real gradient, follows.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.5f * (top.r + bottom.r), 0.5f * (top.g + bottom.g), 0.5f * (top.b + bottom.b), 1);
  glClear(GL_COLOR_BUFFER_BIT);
  Swap();
}

void DesktopWindow::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int DesktopWindow::DisplayRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  // SDL reports a refresh rate of 0 when it is unknown, which also leads to the fallback.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    return mode.refresh_rate;
  }
  return 60;
}

}  // namespace platform::desktop
