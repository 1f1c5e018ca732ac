#pragma once
// A scene node: a name, a transform relative to its parent, an active flag, its children and its components,
// all owned. Nodes outside a live scene (templates) get no call-ins until cloned into one.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

class Scene;

class Node : public Object {
 public:
  explicit Node(std::string name) : name_(std::move(name)) {}
  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene* GetScene() const { return scene_; }
  Handle<Node> GetHandle() { return Handle<Node>(this); }

  // --- hierarchy
  Node* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  Node& AddChild(std::string name);
  Node& AddChild(std::unique_ptr<Node> child);
  // Moves this node under another parent (or to the scene's roots), keeping its world position.
  void SetParent(Node* parent, bool keepWorldPosition = true);
  // Finds a descendant by a path of child names separated by '/'.
  Node* Find(std::string_view path) const;
  bool IsDescendantOf(const Node& other) const;

  // --- active flag
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // --- transform (world frame: y up)
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) { localRotation_ = q; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  Vec3 LossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;

  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // --- components
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = As<T>(c.get()); typed && c->IsAlive()) return typed;
    }
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren() const {
    if (auto* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (auto* found = child->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* typed = As<T>(c.get()); typed && c->IsAlive()) out.push_back(typed);
    }
    for (const auto& child : children_) child->GetComponentsInChildren(out);
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // The component as a T, or null. A final type is matched by its exact type, a comparison of type
  // records where a cast searches the class hierarchy (the scene's walks ask for cameras every frame).
  template <typename T>
  static T* As(Component* component) {
    if constexpr (std::is_final_v<T>) {
      return component != nullptr && typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
      return dynamic_cast<T*>(component);
    }
  }

  // A deep copy of this node, its children and their components, outside any scene.
  std::unique_ptr<Node> CloneTree() const;

  bool IsDestroyed() const { return destroyed_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> component);
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<Node> DetachFromParent();

  std::string name_;
  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool keepAcrossLoads_ = false;
  int layer_ = 0;
};

template <typename T>
T* Component::GetComponent() const {
  return node_ ? node_->GetComponent<T>() : nullptr;
}

}  // namespace engine
