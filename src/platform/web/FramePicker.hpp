#pragma once
// Picks which of the browser's animation frames the game runs, so that it keeps its target rate on a faster
// display: a 120 Hz phone runs every second animation frame for a target of 60, a 90 Hz one two of every
// three. A frame runs once it is due, less a quarter of the target period (the display's ticks jitter); the
// schedule then moves on by one period, so the rate averages out exactly, and a stall moves it on instead of
// making up the lost frames.
namespace platform::web {

class FramePicker {
 public:
  // Frames per second; 0 or less runs every animation frame (the display's rate).
  void SetTargetRate(double framesPerSecond);
  // Whether the animation frame at `nowMilliseconds` (the browser's clock) runs the game.
  bool ShouldRun(double nowMilliseconds);
  // Forgets the schedule (after the page was hidden): the next animation frame runs.
  void Reset() { started_ = false; }

 private:
  double periodMs_ = 0;
  bool started_ = false;
  double nextDueMs_ = 0;
};

}  // namespace platform::web
