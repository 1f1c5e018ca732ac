/*
 * Holds handles to the registered colliders and bodies and answers ray queries and contact steps
 * from them. A step measures how far each body moved, takes a snapshot of the collider shapes,
 * collects the pairs of owners that touch and compares them with the pairs kept from the step
 * before. The kept pairs and the bodies' previous positions are updated before any receiver is
 * called, so a handler that moves or destroys nodes can't disturb the detection. Ray queries read
 * the current transforms and don't depend on a step having run.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/physics/Geometry.hpp"
#include "engine/physics/KinematicBody.hpp"
#include "engine/render/Layers.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

namespace {

// Registering twice leaves one entry, so an item isn't tested twice in a step. Dead handles are
// dropped on the way.
template <typename T>
void AddUnique(std::vector<Handle<T>>& list, T& item) {
  std::erase_if(list, [](const Handle<T>& h) { return !h; });
  for (const auto& h : list) {
    if (h.Get() == &item) return;
  }
  list.emplace_back(&item);
}

template <typename T>
void Remove(std::vector<Handle<T>>& list, T& item) {
  std::erase_if(list, [&item](const Handle<T>& h) { return !h || h.Get() == &item; });
}

// One collider as seen by this step.
struct Entry {
  WorldShape shape;
  Vec3 boundsHalf;
  Node* owner;  // the body's node, or the collider's own node
  Vec3 motion;  // the owner's displacement since the previous step
  // Stays true for a body that stands still, so it is still tested against static colliders.
  bool moving;  // the owner has a body
};

bool BoundsOverlap(Vec3 centerA, Vec3 halfA, Vec3 centerB, Vec3 halfB) {
  return std::fabs(centerA.x - centerB.x) <= halfA.x + halfB.x &&
         std::fabs(centerA.y - centerB.y) <= halfA.y + halfB.y && std::fabs(centerA.z - centerB.z) <= halfA.z + halfB.z;
}

// Can the shapes touch along the motion? `a` moves by `relative` (relative to `b`) up to where it is now;
// the box around its whole motion is checked against `b`'s box.
bool TouchBounds(const Entry& a, const Entry& b, Vec3 relative) {
  // The shape ends at its centre, so the middle of its path lies half the motion back: a move of
  // 10 along x ending at 0 gives centre -5 and widens the half size by 5, covering -10 to 0.
  const Vec3 sweptCenter = a.shape.center - relative * 0.5f;
  const Vec3 sweptHalf =
      a.boundsHalf + Vec3{std::fabs(relative.x), std::fabs(relative.y), std::fabs(relative.z)} * 0.5f;
  return BoundsOverlap(sweptCenter, sweptHalf, b.shape.center, b.boundsHalf);
}

// Gives a pair one key whichever side comes first. std::less is used because a plain < on
// unrelated pointers has no guaranteed order.
std::pair<Node*, Node*> Ordered(Node* a, Node* b) {
  return std::less<Node*>()(a, b) ? std::pair{a, b} : std::pair{b, a};
}

void CallContactReceivers(Node& self, const Handle<Node>& other) {
  // Handles are collected before any call, since a handler may change the component list that is
  // being walked.
  std::vector<Handle<Component>> receivers;
  for (const auto& component : self.Components()) {
    if (dynamic_cast<ContactReceiver*>(component.get())) receivers.emplace_back(component.get());
  }
  for (const auto& handle : receivers) {
    Component* component = handle.Get();
    Node* otherNode = other.Get();
    // Checked again before each receiver because the one before may have destroyed a node: a lost
    // node ends the whole round, while a lost or disabled receiver is only skipped.
    if (!otherNode || otherNode->IsDestroyed() || self.IsDestroyed()) return;
    if (!component || !component->IsActiveAndEnabled()) continue;
    try {
      dynamic_cast<ContactReceiver*>(component)->OnContactBegin(*otherNode);
    } catch (const std::exception& e) {
      Log::Error("{0}", e.what());
    }
  }
}

}  // namespace

void PhysicsWorld::Register(Collider& collider) { AddUnique(colliders_, collider); }
void PhysicsWorld::Unregister(Collider& collider) { Remove(colliders_, collider); }
void PhysicsWorld::Register(KinematicBody& body) { AddUnique(bodies_, body); }
void PhysicsWorld::Unregister(KinematicBody& body) { Remove(bodies_, body); }

std::size_t PhysicsWorld::ColliderCount() const {
  return static_cast<std::size_t>(
      std::count_if(colliders_.begin(), colliders_.end(), [](const Handle<Collider>& h) { return bool(h); }));
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) const {
  std::optional<RaycastHit> nearest;
  for (const auto& handle : colliders_) {
    Collider* collider = handle.Get();
    if (!collider || !collider->IsActiveAndEnabled()) continue;
    if (!(layerMask & LayerRegistry::Bit(collider->GetNode().Layer()))) continue;
    const auto distance = geometry::RayEnter(ray, collider->GetWorldShape());
    if (!distance || *distance > maxDistance) continue;
    // At equal distances the collider registered earlier keeps the hit.
    if (nearest && nearest->distance <= *distance) continue;
    nearest = RaycastHit{handle, Handle<Node>(&collider->GetNode()), ray.GetPoint(*distance), *distance};
  }
  return nearest;
}

// Answers from the pairs of the latest step, not from current positions. Both orders are compared
// because the stored order depends on node addresses.
bool PhysicsWorld::AreTouching(const Node& a, const Node& b) const {
  for (const auto& pair : touching_) {
    const Node* x = pair.a.Get();
    const Node* y = pair.b.Get();
    if ((x == &a && y == &b) || (x == &b && y == &a)) return true;
  }
  return false;
}

void PhysicsWorld::Step() {
  std::erase_if(bodies_, [](const Handle<KinematicBody>& h) { return !h; });
  std::erase_if(colliders_, [](const Handle<Collider>& h) { return !h; });

  // The bodies of this step and how far each moved since the last one.
  struct Moving {
    Node* node;
    Vec3 motion;
  };
  std::vector<Moving> moving;
  moving.reserve(bodies_.size());
  for (const auto& handle : bodies_) {
    KinematicBody* body = handle.Get();
    if (!body->IsActiveAndEnabled()) continue;
    const Vec3 now = body->Position();
    // Without a previous position the motion is zero, so the body is tested only where it stands.
    moving.push_back({&body->GetNode(), body->hasPrevious_ ? now - body->previous_ : Vec3{}});
  }
  // Walks up from the node, so the nearest body above a collider owns it. Disabled bodies aren't
  // in the list and are passed over, leaving their colliders to a body higher up or to count as
  // static.
  auto bodyOf = [&moving](Node* node) -> const Moving* {
    for (; node; node = node->Parent()) {
      for (const auto& m : moving) {
        if (m.node == node) return &m;
      }
    }
    return nullptr;
  };

  std::vector<Entry> entries;
  entries.reserve(colliders_.size());
  for (const auto& handle : colliders_) {
    Collider* collider = handle.Get();
    if (!collider->IsActiveAndEnabled()) continue;
    Entry entry;
    entry.shape = collider->GetWorldShape();
    entry.boundsHalf = entry.shape.BoundsHalfExtents();
    const Moving* body = bodyOf(&collider->GetNode());
    entry.owner = body ? body->node : &collider->GetNode();
    entry.motion = body ? body->motion : Vec3{};
    entry.moving = body != nullptr;
    entries.push_back(entry);
  }

  // Pairs of objects touching in this step, each once. Only pairs with a moving side are tested: each
  // moving entry's box around its whole motion is checked against the static entries' boxes first.
  std::vector<std::size_t> movingEntries;
  std::vector<std::size_t> staticEntries;
  struct Bounds {
    Vec3 center, half;
  };
  std::vector<Bounds> staticBounds;  // packed for the inner loop
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].moving) {
      movingEntries.push_back(i);
    } else {
      staticEntries.push_back(i);
      staticBounds.push_back({entries[i].shape.center, entries[i].boundsHalf});
    }
  }
  std::vector<std::pair<Node*, Node*>> now;
  auto test = [&now](const Entry& a, const Entry& b, Vec3 relative) {
    // Colliders of one object never touch each other.
    if (a.owner == b.owner) return;
    const auto key = Ordered(a.owner, b.owner);
    // Objects with several colliders can meet more than once; after the first hit the costlier
    // exact test is skipped for that pair.
    if (std::find(now.begin(), now.end(), key) != now.end()) return;
    if (geometry::SweptOverlap(a.shape, relative, b.shape)) now.push_back(key);
  };
  for (std::size_t m = 0; m < movingEntries.size(); ++m) {
    const Entry& a = entries[movingEntries[m]];
    const Vec3 sweptCenter = a.shape.center - a.motion * 0.5f;
    const Vec3 sweptHalf =
        a.boundsHalf + Vec3{std::fabs(a.motion.x), std::fabs(a.motion.y), std::fabs(a.motion.z)} * 0.5f;
    for (std::size_t j = 0; j < staticBounds.size(); ++j) {
      if (BoundsOverlap(sweptCenter, sweptHalf, staticBounds[j].center, staticBounds[j].half)) {
        test(a, entries[staticEntries[j]], a.motion);
      }
    }
    // Starting at m + 1 visits each pair of moving entries once.
    for (std::size_t k = m + 1; k < movingEntries.size(); ++k) {
      const Entry& b = entries[movingEntries[k]];
      // Subtracting b's motion lets b be treated as still. If a goes from 0 to 4 while b goes from
      // 4 to 0, the relative motion is 8 and a runs from -4 to 4 around b, so the crossing is
      // found although they end 4 apart.
      if (TouchBounds(a, b, a.motion - b.motion)) test(a, b, a.motion - b.motion);
    }
  }

  // Begins are the pairs not touching at the last step; the rest of the old pairs have separated.
  std::vector<Pair> touching;
  std::vector<Pair> begins;
  touching.reserve(now.size());
  for (const auto& [a, b] : now) {
    Pair pair{Handle<Node>(a), Handle<Node>(b)};
    // Comparing in one order is enough, because both steps sort the pair with Ordered.
    const bool known = std::any_of(touching_.begin(), touching_.end(),
                                   [a = a, b = b](const Pair& old) { return old.a.Get() == a && old.b.Get() == b; });
    if (!known) begins.push_back(pair);
    touching.push_back(std::move(pair));
  }
  // Replaced before the handlers run, so AreTouching already reports the new contacts inside
  // OnContactBegin.
  touching_ = std::move(touching);

  // Remember where the bodies were for the next sweep before any handler moves them.
  for (const auto& handle : bodies_) {
    KinematicBody* body = handle.Get();
    // A disabled body keeps its old position here, but OnEnable clears the flag, so that position
    // is never swept from.
    if (!body || !body->IsActiveAndEnabled()) continue;
    body->previous_ = body->Position();
    body->hasPrevious_ = true;
  }

  // Walks a local list, so handlers that register or unregister colliders and bodies don't affect
  // this loop.
  for (const auto& pair : begins) {
    Node* a = pair.a.Get();
    if (!a || !pair.b) continue;
    CallContactReceivers(*a, pair.b);
    // Fetched only now, since the receivers on the first node may have destroyed the second one.
    Node* b = pair.b.Get();
    if (!b || !pair.a) continue;
    CallContactReceivers(*b, pair.a);
  }
}

}  // namespace engine
