#pragma once
// Components hang on nodes and receive the engine's call-ins:
// OnCreate (once, when the node is first active in a live scene, or at once when added to such a node)
// → OnEnable (each time it becomes enabled and active) → OnStart (once, before its first update, after every
// creation handler of the same scene load) → OnUpdate (each frame) → OnDisable → OnDestroy.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Task.hpp"

namespace engine {

class Node;
class Engine;

class Component : public Object {
 public:
  Component() = default;
  // A cloned component copies the authored fields of its type, not its place in the scene.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  Node& GetNode() const { return *node_; }
  Engine& GetEngine() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on a node that is active in its hierarchy, in a live scene.
  bool IsActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;

  // Frame tasks owned by this component: they end with its node (destroyed or deactivated).
  TaskHandle StartTask(Task task);
  void StopTask(const TaskHandle& handle);
  void StopAllTasks();

  // Delayed call by name: the component registers its callable operations once, then Invoke schedules them.
  void RegisterInvokable(const std::string& name, std::function<void()> call);
  void Invoke(const std::string& name, float delaySeconds);
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

  virtual std::unique_ptr<Component> Clone() const = 0;

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Scene;
  friend class Engine;

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledActive_ = false;  // OnEnable was called and OnDisable not yet
  bool started_ = false;
  bool startPending_ = false;
  std::map<std::string, std::function<void()>> invokables_;
  std::map<std::string, std::vector<TaskHandle>> invokes_;
};

// Base of concrete components: supplies cloning by copy.
template <typename Derived>
class ComponentOf : public Component {
 public:
  std::unique_ptr<Component> Clone() const override {
    if constexpr (std::is_copy_constructible_v<Derived>) {
      return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    } else {
      throw std::logic_error("This component cannot be cloned");
    }
  }
};

}  // namespace engine

// Node completes Component's templates.
#include "engine/scene/Node.hpp"
