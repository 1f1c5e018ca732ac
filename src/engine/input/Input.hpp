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
//  - a press on the scene that no TapReceiver hears (nothing hit, or a collider without one) is a missed tap:
//    OnMissedTap is raised with its point, so the game may still give it a meaning (a tile near it);
//  - a release over the pressed button clicks it (Button::onClick);
//  - the per-frame state below reflects all of the frame's events: a tap queued between two frames reads as
//    pressed and released in the same frame, and not held.
// Events injected while the input stage runs (from a handler) wait for the next frame.
//
// Keys: platforms queue key presses the same way (InjectKeyDown/Up); KeyPressedThisFrame answers for the keys
// pressed in this frame's input stage. Game code turns keys into taps or button presses itself, so a key
// takes the same path a finger does.
#include <bitset>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class Engine;
class Button;

// The keys the engine knows; platforms map their own key codes to these.
enum class Key { Left, Right, Up, Down, W, A, S, D, Enter, Space, Escape, P, Count };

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
  // The mouse is over the window (always false for touch): buttons show their hover look.
  bool PointerHovering() const { return hovering_; }
  // The button the pointer went down on, while it is held; null otherwise.
  Button* PressedButton() const { return pressedButton_.Get(); }

  bool KeyPressedThisFrame(Key key) const { return keysPressed_.test(static_cast<std::size_t>(key)); }
  bool KeyHeld(Key key) const { return keysHeld_.test(static_cast<std::size_t>(key)); }

  // --- platform side: queued for the next frame's input stage
  void InjectPointerDown(Vec2 screenPos);
  void InjectPointerMove(Vec2 screenPos);
  void InjectPointerUp(Vec2 screenPos);
  // The mouse left (false) or entered (true) the window.
  void InjectHover(bool hovering);
  void InjectKeyDown(Key key);
  void InjectKeyUp(Key key);
  // A press and a release at the same place.
  void Tap(Vec2 screenPos);
  // A press on the scene that no TapReceiver heard, at its screen point (raised during the input stage).
  Event<Vec2> OnMissedTap;
  std::size_t QueuedEventCount() const { return queue_.size(); }

  // --- used by the engine at FrameStage::Input
  void RunInputStage();

 private:
  struct PointerEvent {
    enum class Kind { Down, Move, Up, HoverOn, HoverOff, KeyDown, KeyUp };
    Kind kind;
    Vec2 position;
    Key key = Key::Count;
  };
  void Press(Vec2 screenPos);
  void Release(Vec2 screenPos);

  Engine& engine_;
  std::vector<PointerEvent> queue_;
  bool pressed_ = false;
  bool held_ = false;
  bool released_ = false;
  Vec2 position_{};
  bool hovering_ = false;
  std::bitset<static_cast<std::size_t>(Key::Count)> keysPressed_;
  std::bitset<static_cast<std::size_t>(Key::Count)> keysHeld_;
  Handle<Button> pressedButton_;
};

}  // namespace engine
