#pragma once
// Records the game view for the animated clip: while premium features and sharing are on and a game is being
// played, it reads back the main camera's view (alone, no UI) `framesPerSecond` times a second at about
// `width` pixels wide, asynchronously (the platform's camera reader: a pixel buffer and a fence, never a
// wait in a frame), into a ring that keeps the last `seconds` seconds. When the player dies the recording
// stops there (the clip ends on that moment), the reads under way are collected, and the frames are encoded
// as a looping GIF off the frame loop: on a thread of its own where the platform has threads, else a slice
// of at most `sliceMilliseconds` per frame. A game that ended before `minimumSeconds` of recording leaves no
// clip. One shared instance, kept across scene loads (a duplicate removes its node at the end of the frame).
#include <atomic>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "game/flow/GameState.hpp"
#include "game/share/ClipRing.hpp"
#include "game/share/GifClip.hpp"

namespace engine {
class Camera;
}  // namespace engine

namespace Marrowen {

enum class ClipState {
  None,       // no clip: nothing recorded yet, or a game too short
  Recording,  // a game is being recorded
  Finishing,  // the game is over; the last reads are arriving
  Encoding,   // the GIF is being made (Progress())
  Ready,      // Gif() holds the clip
  Failed,     // the clip could not be made
};

class ClipRecorder : public engine::ComponentOf<ClipRecorder> {
 public:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  static constexpr bool kThreadsAvailable = false;
#else
  static constexpr bool kThreadsAvailable = true;
#endif

  static ClipRecorder* Instance();

  float framesPerSecond = 12.5f;
  float seconds = 4.0f;
  int width = 288;
  float minimumSeconds = 1.0f;
  bool useThread = kThreadsAvailable;
  double sliceMilliseconds = 4.0;

  ClipState State() const { return state_; }
  // Of the encoding, 0 … 1 (1 once ready).
  float Progress() const;
  // The frames of the last game's clip (for the panel's player), null when there is none.
  const std::shared_ptr<const ClipFrames>& Clip() const { return clip_; }
  // The GIF, once Ready (empty otherwise).
  const std::vector<std::uint8_t>& Gif() const;
  const ClipRing& Ring() const { return ring_; }
  // Frames the ring holds for a clip of `seconds` at `framesPerSecond`.
  std::size_t Capacity() const;

  void PlayerController_PlayerDied();
  void GameManager_GameStateChanged(GameState newState, GameState oldState);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  struct Job;
  bool Allowed() const;
  void StartRecording();
  void Record();
  // Takes the reads that have arrived into the ring; `all` of them, or one a frame. Answers how many arrived.
  std::size_t Collect(bool all);
  void StartEncoding();
  void StopEncoding();

  ClipState state_ = ClipState::None;
  ClipRing ring_;
  float sinceCapture_ = 0;
  int finishingFrames_ = 0;
  std::shared_ptr<const ClipFrames> clip_;
  std::shared_ptr<Job> job_;
  std::thread worker_;
  std::vector<engine::Bitmap> arrived_;
  std::deque<engine::Bitmap> waiting_;
  engine::Handle<engine::Camera> camera_;  // the main camera of the last read
  engine::Subscription playerDied_;
  engine::Subscription gameStateChanged_;
};

}  // namespace Marrowen
