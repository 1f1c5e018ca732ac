/*
 * Keeps the node tree: who owns whom, which nodes are active, and where they stand in the world.
 * World values are not stored but computed on request by walking up the parents, so moving a
 * parent moves its subtree with no update step. Changes that can wake or silence components are
 * passed to the Scene, unless there is none or it is still building. Ownership sits in the
 * parent's child list, or in the scene's roots for a node without a parent.
 */
#include "engine/scene/Node.hpp"

#include <stdexcept>

#include "engine/scene/Component.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

Node::~Node() = default;

Node& Node::AddChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

Node& Node::AddChild(std::unique_ptr<Node> child) {
  Node& ref = *child;
  child->parent_ = this;
  children_.push_back(std::move(child));
  // The scene must be set through the whole subtree before Awaken, because handlers may ask for
  // it. During a build the waking is left to Scene::Load.
  ref.SetSceneRecursive(scene_);
  if (scene_ && !scene_->IsBuilding()) scene_->Awaken(ref);
  return ref;
}

// Hands ownership to the caller, who must store the result or the node is freed. The scene pointer
// is left as it was.
std::unique_ptr<Node> Node::DetachFromParent() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == this) {
      std::unique_ptr<Node> self = std::move(*it);
      siblings.erase(it);
      parent_ = nullptr;
      return self;
    }
  }
  return nullptr;
}

void Node::SetParent(Node* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  // Tested before anything is detached, so a refused move changes nothing. A cycle would make the
  // parent walks below endless.
  if (parent && (parent == this || parent->IsDescendantOf(*this))) {
    throw std::invalid_argument("A node cannot become a child of itself or of its descendants");
  }
  // Read while the old parent is still linked, since both values depend on it. Local scale is not
  // adjusted, so the world scale may change with the parent.
  Vec3 world = Position();
  Quat worldRotation = Rotation();
  std::unique_ptr<Node> self;
  if (parent_) {
    self = DetachFromParent();
  } else if (scene_) {
    self = scene_->Detach(*this);
  }
  if (!self) throw std::logic_error("Only a node owned by a scene or a parent can be moved");
  if (parent) {
    self->parent_ = parent;
    parent->children_.push_back(std::move(self));
  } else if (scene_) {
    scene_->AddRoot(std::move(self));
  }
  if (keepWorldPosition) {
    SetPosition(world);
    SetRotation(worldRotation);
  }
}

// Walks one name per step: "arm/hand" looks for "arm" here, then for "hand" below it. The first
// living child with a matching name is taken without going back to a namesake, and an empty path
// gives this node itself.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (const auto& child : current->children_) {
      if (!child->destroyed_ && child->name_ == part) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(current);
}

bool Node::IsDescendantOf(const Node& other) const {
  for (const Node* p = parent_; p; p = p->parent_) {
    if (p == &other) return true;
  }
  return false;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->activeSelf_) return false;
  }
  return !destroyed_;
}

void Node::SetActive(bool active) {
  if (active == activeSelf_) return;
  // The effective state is compared before and after the change: under an inactive parent both are
  // false, so no handler runs.
  bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  if (!scene_ || scene_->IsBuilding()) return;
  bool isActive = ActiveInHierarchy();
  if (wasActive && !isActive) scene_->Deactivate(*this);
  if (!wasActive && isActive) scene_->Awaken(*this);
}

Vec3 Node::Position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

// Scales, then rotates, then moves. An unrotated node at x = 10 with scale 2 maps local x = 1 to
// 10 + 2 = 12.
Vec3 Node::TransformPoint(Vec3 local) const { return Position() + Rotation().Rotate(Scale(LossyScale(), local)); }

void Node::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  // Undoes TransformPoint in reverse order: with that same parent, world 12 gives 12 - 10 = 2,
  // then 2 / 2 = 1. An axis with zero scale cannot be inverted and gets 0.
  Vec3 relative = parent_->Rotation().Inverse().Rotate(world - parent_->Position());
  Vec3 scale = parent_->LossyScale();
  localPosition_ = {scale.x != 0 ? relative.x / scale.x : 0, scale.y != 0 ? relative.y / scale.y : 0,
                    scale.z != 0 ? relative.z / scale.z : 0};
}

Quat Node::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Node::SetRotation(Quat world) { localRotation_ = parent_ ? parent_->Rotation().Inverse() * world : world; }

// Multiplied axis by axis, so skew from a rotated child under an uneven scale is not represented.
Vec3 Node::LossyScale() const { return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_; }

void Node::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  component->node_ = this;
  components_.push_back(std::move(component));
  if (scene_ && !scene_->IsBuilding()) scene_->AwakenComponent(ref);
}

void Node::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

// The copy has no scene, so no handlers run until it is added to one. Component copies start as
// not yet created and get their own OnCreate; destroyed children and ended components are left
// out.
std::unique_ptr<Node> Node::CloneTree() const {
  auto copy = std::make_unique<Node>(name_);
  copy->localPosition_ = localPosition_;
  copy->localRotation_ = localRotation_;
  copy->localScale_ = localScale_;
  copy->activeSelf_ = activeSelf_;
  copy->layer_ = layer_;
  for (const auto& component : components_) {
    if (!component->IsAlive()) continue;
    auto clone = component->Clone();
    clone->node_ = copy.get();
    copy->components_.push_back(std::move(clone));
  }
  for (const auto& child : children_) {
    if (child->destroyed_) continue;
    auto childCopy = child->CloneTree();
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

}  // namespace engine
