#pragma once
// Contact call-in. A component that also derives from ContactReceiver hears when its object starts touching
// another one:
//
//   class Coin : public engine::ComponentOf<Coin>, public engine::ContactReceiver {
//     void OnContactBegin(engine::Node& other) override { ... }
//   };
//
// An "object" is a node with a KinematicBody together with every collider on it and below it (down to the
// next body), or, for colliders that belong to no body, the collider's own node. The physics step calls
// OnContactBegin on the enabled receivers of both objects' nodes (the body's node, or the static collider's
// node) with the other object's node, once when they start touching; while they keep touching nothing more
// is called; after they have separated, touching again begins again. Only pairs in which at least one object
// has a KinematicBody are tested: two static colliders never report a contact.
//
// The handler may destroy or deactivate either node (or any other): the rest of the step skips what is gone.
// An exception thrown by a handler is logged at error level and ends only that call.

namespace engine {

class Node;

class ContactReceiver {
 public:
  virtual ~ContactReceiver() = default;
  virtual void OnContactBegin(Node& other) = 0;
};

}  // namespace engine
