#pragma once
// Frame time: game time advances by the frame's delta, capped and then scaled; real time is unscaled.

namespace engine {

class Time {
 public:
  // Seconds of game time since start (scaled).
  double GameTime() const { return gameTime_; }
  // Seconds of real time since start (unscaled, uncapped).
  double RealTime() const { return realTime_; }
  // The current frame's game delta (scaled, capped).
  float DeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // No frame advances game time by more than this, e.g. after the app was in the background.
  float MaximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }
  long FrameCount() const { return frameCount_; }

  // Called by the engine at the start of each frame.
  void BeginFrame(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    realTime_ += realDelta;
    double capped = realDelta > maximumDeltaTime_ ? maximumDeltaTime_ : realDelta;
    unscaledDeltaTime_ = static_cast<float>(capped);
    deltaTime_ = static_cast<float>(capped * timeScale_);
    gameTime_ += capped * timeScale_;
    ++frameCount_;
  }

 private:
  double gameTime_ = 0;
  double realTime_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  long frameCount_ = 0;
};

}  // namespace engine
