#pragma once
// How finely the 3D views are drawn, adapted to how long frames run: the page's fill rate is the limit on a phone
// with a dense screen (and under a software rasteriser), and the views are most of the pixels. From the best
// level down: four samples per pixel at the full resolution, then no multisampling, then the views at lower
// resolutions in steps down to one pixel per CSS pixel; the text and the UI are always drawn at the full
// resolution. A level steps down when a third of a half second's frames (three at least) ran long (later than
// 1.2 target periods), and back up after four seconds without a long frame (twice as long each time the level
// above proved too slow at once, up to a minute). The windows are of time, not of frames, so that a page
// drawing four frames a second finds its level as soon as one drawing sixty. Stalls (a frame later than a
// second: loading, a hidden page) and the first half second count for nothing.
#include <cstddef>
#include <vector>

namespace platform::web {

struct ViewLevel {
  float scale = 1.0f;  // of the drawing buffer's size
  int samples = 0;     // per pixel; 0: not multisampled
};

class ViewResolution {
 public:
  // pixelRatio: drawing-buffer pixels per CSS pixel (the lowest level keeps one per CSS pixel); adaptive
  // false keeps the best level (captures and picture tests).
  ViewResolution(double pixelRatio, bool adaptive);

  // One frame ran `intervalMs` after the one before, for a target period of `periodMs`.
  void FrameRan(double intervalMs, double periodMs);
  ViewLevel Current() const { return levels_[level_]; }
  int LevelIndex() const { return static_cast<int>(level_); }
  int Levels() const { return static_cast<int>(levels_.size()); }
  // A new drawing-buffer density (the page moved to another screen, or was zoomed).
  void SetPixelRatio(double pixelRatio);

  static constexpr double kWindowMs = 500.0;
  static constexpr int kWindowMinimumFrames = 3;
  static constexpr double kCalmMs = 4000.0;
  static constexpr double kStallMs = 1000.0;

 private:
  std::vector<ViewLevel> levels_;
  bool adaptive_;
  double pixelRatio_ = 0;
  std::size_t level_ = 0;
  double warmupMs_ = kWindowMs;
  double windowMs_ = 0;
  int windowCount_ = 0, windowLong_ = 0;
  double calmMs_ = 0;
  double calmNeededMs_ = kCalmMs;
  double sinceUpMs_ = 1e9;
};

}  // namespace platform::web
