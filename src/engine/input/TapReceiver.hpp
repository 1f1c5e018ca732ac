#pragma once
// Tap call-in. A component that also derives from TapReceiver hears taps on its node:
//
//   class TileInputReceiver : public engine::ComponentOf<TileInputReceiver>, public engine::TapReceiver {
//     void OnTap() override { ... }
//   };
//
// When the pointer is pressed and no UI element is under it, the input stage casts a ray from the camera
// through the pointer into the scene; the nearest collider hit decides: OnTap is called on the enabled
// TapReceiver components of the node that carries that collider. A nearer collider on a node without a
// receiver takes the tap and nothing is called (it is not passed on to whatever lies behind); such a tap, like one
// that hits nothing, is a missed tap (Input::OnMissedTap). An exception
// thrown by a handler is logged at error level.

namespace engine {

class TapReceiver {
 public:
  virtual ~TapReceiver() = default;
  virtual void OnTap() = 0;
};

}  // namespace engine
