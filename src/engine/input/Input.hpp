#pragma once
// Pointer input: the primary pointer (mouse button 0 or the first touch) as seen by this frame.
//
// Platforms queue pointer events as they arrive (InjectPointerDown/Move/Up, positions in screen pixels with
// the origin at the top-left corner and y growing downwards). At the next frame's input stage
// (FrameStage::Input, before starts and updates) the queued events are applied in order:
//  - a press goes first to the UI: the topmost UI element that takes pointer hits (an Image, Panel or Button
//    with raycastTarget set) under the pointer swallows it, and a Button under it (or above it in the node
//    tree) becomes the pressed button; when no UI element is hit, the press is a tap on the scene: a ray
//    from the cameras through the pointer picks the nearest collider and its node's TapReceivers hear
//    OnTap (see TapReceiver.hpp);
//  - a release over the pressed button clicks it (Button::onClick);
//  - the per-frame state below reflects all of the frame's events: a tap queued between two frames reads as
//    pressed and released in the same frame, and not held.
// Events injected while the input stage runs (from a handler) wait for the next frame.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class Engine;
class Button;

class Input {
 public:
  explicit Input(Engine& engine) : engine_(engine) {}
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // --- this frame's pointer state
  bool PressedThisFrame() const { return pressed_; }
  bool Held() const { return held_; }
  bool ReleasedThisFrame() const { return released_; }
  Vec2 PointerPosition() const { return position_; }

  // --- platform side: queued for the next frame's input stage
  void InjectPointerDown(Vec2 screenPos);
  void InjectPointerMove(Vec2 screenPos);
  void InjectPointerUp(Vec2 screenPos);
  // A press and a release at the same place.
  void Tap(Vec2 screenPos);
  std::size_t QueuedEventCount() const { return queue_.size(); }

  // --- used by the engine at FrameStage::Input
  void RunInputStage();

 private:
  struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 position;
  };
  void Press(Vec2 screenPos);
  void Release(Vec2 screenPos);

  Engine& engine_;
  std::vector<PointerEvent> queue_;
  bool pressed_ = false;
  bool held_ = false;
  bool released_ = false;
  Vec2 position_{};
  Handle<Button> pressedButton_;
};

}  // namespace engine
