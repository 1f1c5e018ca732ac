#pragma once
// The physics world: the engine's registry of colliders and kinematic bodies, the contact step and ray casts.
//
// Contacts run once per frame at FrameStage::Contacts (after updates and resumed tasks). Each step:
//  1. every registered collider's world shape is taken; a collider belongs to the KinematicBody on its node
//     or on its nearest ancestor, if any, and moves with it;
//  2. every pair of objects of which at least one has a body is tested: do their shapes overlap at any
//     moment of the straight motion of the bodies from their previous step positions to their current
//     ones? The test of the swept shapes is exact, so nothing passes through unseen however far it moved;
//     faces that only meet do not count;
//  3. pairs touching now that were not touching at the previous step begin: ContactReceiver::OnContactBegin
//     is called on both objects (see ContactReceiver.hpp); pairs no longer touching are forgotten;
//  4. every body's position is remembered for the next step.
// Nothing is kept across frames as a raw pointer: registrations and contact pairs are handles, and a node or
// collider destroyed during a handler is skipped by the rest of the step.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/physics/Ray.hpp"

namespace engine {

class Collider;
class KinematicBody;
class Node;

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

class PhysicsWorld {
 public:
  PhysicsWorld() = default;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The nearest collider whose node's layer is in `layerMask` that the ray enters within `maxDistance`.
  // Colliders that hold the ray's origin are not hit.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask = kAllLayers) const;

  // One contact step (the engine calls it at FrameStage::Contacts; tests may call it directly).
  void Step();

  // Whether the objects of two nodes (body nodes, or static collider nodes) touched at the last step.
  bool AreTouching(const Node& a, const Node& b) const;
  std::size_t TouchingPairCount() const { return touching_.size(); }
  std::size_t ColliderCount() const;

  // --- used by colliders and bodies when they are enabled and disabled
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(KinematicBody& body);
  void Unregister(KinematicBody& body);

 private:
  struct Pair {
    Handle<Node> a, b;  // ordered by address when the pair began
  };
  std::vector<Handle<Collider>> colliders_;
  std::vector<Handle<KinematicBody>> bodies_;
  std::vector<Pair> touching_;
};

}  // namespace engine
