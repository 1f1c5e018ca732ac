/*
 * Owns the root nodes and drives component life from creation to freeing. Awaken and Deactivate
 * walk a subtree and issue the call-ins, with flags on the component keeping them paired and in
 * order. First-time starts are queued in pendingStarts_ and made by RunStarts, and RunUpdates
 * skips components that have not started. Destroy ends a subtree but parks its memory in
 * destroyed_ until FreeDestroyed. Handlers may change the tree at nearly any point, so the loops
 * work on handles, indexes or lists moved aside.
 */
#include "engine/scene/Scene.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"

namespace engine {

Scene::~Scene() { Clear(); }

void Scene::Clear() {
  while (!roots_.empty()) {
    Node& root = *roots_.front();
    // Destroy returns early for a node already marked, so it is moved out by hand; otherwise this
    // loop would never get past it.
    if (root.destroyed_) {
      destroyed_.push_back(std::move(roots_.front()));
      roots_.erase(roots_.begin());
      continue;
    }
    Destroy(root);
  }
  destroyed_.clear();
  pendingStarts_.clear();
  pendingDestroys_.clear();
}

// A standard exception from one handler is logged and the remaining components still get their
// turn; other thrown types pass through.
void Scene::CallIn(Component& component, void (Component::*callIn)()) {
  try {
    (component.*callIn)();
  } catch (const std::exception& e) {
    Log::Error("{0}", e.what());
  }
}

// Only links the node in and wakes nothing, so callers can finish setting it up before they call
// Awaken.
void Scene::AddRoot(std::unique_ptr<Node> node) {
  node->parent_ = nullptr;
  node->SetSceneRecursive(this);
  roots_.push_back(std::move(node));
}

Node& Scene::CreateNode(std::string name, Node* parent) {
  if (parent) return parent->AddChild(std::move(name));
  auto node = std::make_unique<Node>(std::move(name));
  Node& ref = *node;
  AddRoot(std::move(node));
  if (!building_) Awaken(ref);
  return ref;
}

Node& Scene::Instantiate(const Node& prototype, Node* parent) {
  auto copy = prototype.CloneTree();
  if (parent) return parent->AddChild(std::move(copy));
  Node& ref = *copy;
  AddRoot(std::move(copy));
  if (!building_) Awaken(ref);
  return ref;
}

Node& Scene::Instantiate(const Node& prototype, Vec3 position, Node* parent) {
  auto copy = prototype.CloneTree();
  Node* raw = copy.get();
  if (parent) {
    // Linked by hand because AddChild would awaken the copy at once, and OnCreate would then run
    // before the position is set.
    copy->parent_ = parent;
    parent->children_.push_back(std::move(copy));
    raw->SetSceneRecursive(this);
  } else {
    AddRoot(std::move(copy));
  }
  raw->SetPosition(position);
  if (!building_) Awaken(*raw);
  return *raw;
}

// Can be called repeatedly: the flags let through only the steps still due. Each flag is set
// before its call-in, so a handler that leads back here does not trigger the same call twice.
void Scene::AwakenComponent(Component& component) {
  Node& node = component.GetNode();
  if (!node.ActiveInHierarchy() || !component.IsAlive()) return;
  if (!component.created_) {
    component.created_ = true;
    CallIn(component, &Component::OnCreate);
  }
  // Checked afresh because OnCreate may have destroyed, disabled or deactivated its own component.
  if (component.IsAlive() && component.enabled_ && !component.enabledActive_ && node.ActiveInHierarchy()) {
    component.enabledActive_ = true;
    CallIn(component, &Component::OnEnable);
  }
  if (component.IsAlive() && component.enabledActive_ && !component.started_ && !component.startPending_) {
    component.startPending_ = true;
    pendingStarts_.emplace_back(&component);
  }
}

void Scene::Awaken(Node& node) {
  if (!node.ActiveInHierarchy()) return;
  // Components added by a call-in are awakened by AddComponent itself; walk by index to see them anyway.
  for (std::size_t i = 0; i < node.components_.size(); ++i) {
    if (node.destroyed_) return;
    AwakenComponent(*node.components_[i]);
  }
  // Handlers may add, move or destroy children during the walk, which would upset iteration over
  // children_ itself. Children added meanwhile are awakened by AddChild.
  std::vector<Handle<Node>> children;
  children.reserve(node.children_.size());
  for (auto& child : node.children_) children.emplace_back(child.get());
  for (auto& child : children) {
    if (Node* c = child.Get()) Awaken(*c);
  }
}

void Scene::Deactivate(Node& node) {
  for (std::size_t i = 0; i < node.components_.size(); ++i) {
    Component& component = *node.components_[i];
    // Tasks stop even for a disabled component, whereas OnDisable goes only to those that had
    // OnEnable.
    engine_.Tasks().StopAllOf(&component);
    if (component.enabledActive_) {
      component.enabledActive_ = false;
      CallIn(component, &Component::OnDisable);
    }
  }
  std::vector<Handle<Node>> children;
  for (auto& child : node.children_) children.emplace_back(child.get());
  for (auto& child : children) {
    if (Node* c = child.Get()) Deactivate(*c);
  }
}

void Scene::EnableComponent(Component& component) { AwakenComponent(component); }

// Unlike Deactivate, this stops no tasks: disabling a component alone leaves them with the
// scheduler.
void Scene::DisableComponent(Component& component) {
  if (!component.enabledActive_) return;
  component.enabledActive_ = false;
  CallIn(component, &Component::OnDisable);
}

void Scene::RunStarts() {
  while (!pendingStarts_.empty()) {
    // The list is moved aside because OnStart may queue more components; the outer loop then
    // starts those in the same call.
    auto pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& handle : pending) {
      Component* component = handle.Get();
      if (!component) continue;
      // Cleared before the check, so a component that is inactive now can be queued again when it
      // is next enabled.
      component->startPending_ = false;
      if (component->started_ || !component->IsActiveAndEnabled()) continue;
      component->started_ = true;
      CallIn(*component, &Component::OnStart);
    }
  }
}

namespace {
// Parents come before their children, and an inactive node cuts off its whole branch.
void CollectUpdates(Node& node, std::vector<Component*>& out) {
  if (!node.ActiveSelf() || node.IsDestroyed()) return;
  for (const auto& component : node.Components()) out.push_back(component.get());
  for (const auto& child : node.Children()) CollectUpdates(*child, out);
}
}  // namespace

void Scene::RunUpdates() {
  // Destroyed nodes stay in memory until the end of the frame, so the raw pointers collected here stay valid.
  updateList_.clear();
  for (const auto& root : roots_) CollectUpdates(*root, updateList_);
  for (Component* component : updateList_) {
    // Tested at the moment of the call, since an earlier OnUpdate in this pass may have disabled
    // or destroyed the component. Components added during the pass are not in the list and wait
    // for the next one.
    if (component->started_ && component->IsActiveAndEnabled()) CallIn(*component, &Component::OnUpdate);
  }
}

std::unique_ptr<Node> Scene::Detach(Node& node) {
  if (node.parent_) return node.DetachFromParent();
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == &node) {
      std::unique_ptr<Node> owned = std::move(*it);
      roots_.erase(it);
      return owned;
    }
  }
  return nullptr;
}

void Scene::DestroySubtree(Node& node) {
  for (std::size_t i = 0; i < node.components_.size(); ++i) {
    Component& component = *node.components_[i];
    // A component that never had OnCreate gets no OnDestroy either.
    if (component.created_ && component.IsAlive()) CallIn(component, &Component::OnDestroy);
  }
  for (std::size_t i = 0; i < node.children_.size(); ++i) DestroySubtree(*node.children_[i]);
}

// Runs only after DestroySubtree has finished, so OnDestroy handlers still find the other
// components of the subtree alive. Tasks are stopped again here because a handler on a child may
// have started one.
void Scene::EndSubtree(Node& node) {
  node.destroyed_ = true;
  for (auto& component : node.components_) {
    engine_.Tasks().StopAllOf(component.get());
    component->EndLife();
  }
  for (auto& child : node.children_) EndSubtree(*child);
  node.EndLife();
}

// The order is OnDisable, OnDestroy, end of life, then removal from the tree. A repeated call for
// the same node returns at the first line.
void Scene::Destroy(Node& node) {
  if (node.destroyed_ || !node.IsAlive()) return;
  if (node.ActiveInHierarchy()) Deactivate(node);
  node.destroyed_ = true;  // no second destruction from inside the handlers below
  DestroySubtree(node);
  EndSubtree(node);
  if (auto owned = Detach(node)) destroyed_.push_back(std::move(owned));
}

void Scene::DestroyAtEndOfFrame(Node& node) { pendingDestroys_.emplace_back(&node); }

void Scene::KeepAcrossLoads(Node& node) {
  // Load looks at the flag on roots only, so a child has to become a root to be kept.
  if (node.parent_) node.SetParent(nullptr);
  node.keepAcrossLoads_ = true;
}

Node* Scene::Find(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->destroyed_ || root->name_ != first) continue;
    if (slash == std::string_view::npos) return root.get();
    // A root that matches by name but lacks the rest of the path does not end the search; the next
    // root of that name is tried.
    if (Node* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::RunEndOfFrameDestroys() {
  // Repeats until the queue is empty, so destroys requested by OnDestroy handlers happen in this
  // same call.
  while (!pendingDestroys_.empty()) {
    auto pending = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& handle : pending) {
      if (Node* node = handle.Get()) Destroy(*node);
    }
  }
}

void Scene::FreeDestroyed() { destroyed_.clear(); }

void Scene::Load(std::string name, int buildIndex, const std::function<void(Scene&)>& build) {
  // Gathered first because Destroy removes entries from roots_. The pointers stay valid even if a
  // handler destroys another leaving root, as its memory is parked in destroyed_.
  std::vector<Node*> leaving;
  for (auto& root : roots_) {
    if (!root->keepAcrossLoads_) leaving.push_back(root.get());
  }
  for (Node* node : leaving) Destroy(*node);
  name_ = std::move(name);
  buildIndex_ = buildIndex;
  // New roots are appended after those already there: with 2 present and 3 built, indexes 2 to 4
  // are awakened below.
  std::size_t firstNew = roots_.size();
  // Holds back call-ins while building, so the whole scene exists before its first OnCreate runs.
  building_ = true;
  try {
    build(*this);
  } catch (...) {
    // Without this reset, nodes created after a failed build would never be awakened on creation.
    building_ = false;
    throw;
  }
  building_ = false;
  // Handles are used because waking one root may destroy another that is still waiting.
  std::vector<Handle<Node>> built;
  for (std::size_t i = firstNew; i < roots_.size(); ++i) built.emplace_back(roots_[i].get());
  for (auto& handle : built) {
    if (Node* node = handle.Get()) Awaken(*node);
  }
}

}  // namespace engine
