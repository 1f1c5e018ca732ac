#pragma once
// The desktop window: an SDL2 window with an OpenGL ES 3.0 context, high-DPI aware (the game draws at the
// drawable size in pixels, which may be larger than the window's size in screen points).
#include <memory>
#include <string>

#include "engine/render/Color.hpp"

struct SDL_Window;

namespace platform::desktop {

struct WindowOptions {
  int width = 540;  // screen points
  int height = 960;
  std::string title = "Orbul";
  bool hidden = false;  // tests: never shown
  // Multisampling of the window's framebuffer; 0 for none. The game's window has none: its 3D views are
  // multisampled offscreen (DesktopOptions::viewSamples), and a software driver builds every pipeline that
  // draws into a multisampled window, the UI's and the swap's, at about twice the cost.
  int samples = 0;
};

class DesktopWindow {
 public:
  // Opens the window and makes its context current; null with `error` set when there is no display or no
  // OpenGL ES 3 context to be had.
  static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options, std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* Handle() const { return window_; }
  // The framebuffer's size in pixels.
  void DrawableSize(int& width, int& height) const;
  // The window's size in screen points (mouse coordinates).
  void PointSize(int& width, int& height) const;
  void Swap();
  // Fills the window with the colour halfway between `top` and `bottom` (one clear, which costs no compile)
  // and swaps: what the window shows while the first frame is being made.
  void ShowBackground(const engine::Color& top, const engine::Color& bottom);
  void ToggleFullscreen();
  bool Fullscreen() const { return fullscreen_; }
  // Samples per pixel of the window's framebuffer as made (0: not multisampled).
  int Samples() const { return samples_; }
  // Whether swapping waits for the display (vsync was granted).
  bool Vsync() const { return vsync_; }
  // The display's refresh rate, or 60 when it is not known.
  int DisplayRate() const;

 private:
  DesktopWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool fullscreen_ = false;
  bool vsync_ = false;
  int samples_ = 0;
};

}  // namespace platform::desktop
