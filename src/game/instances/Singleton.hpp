#pragma once
// Base of a component with one shared instance for the whole run of the program. Instance() creates it on
// first use, on a node of its own named after the type. A later copy (e.g. one that arrives with a reloaded
// scene) removes its node at the end of the frame and takes no further part.
#include <mutex>

#include "engine/core/Log.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/scene/Component.hpp"
#include "game/instances/TypeName.hpp"

namespace Marrowen {

template <typename T>
class Singleton : public engine::ComponentOf<T> {
 public:
  // When true the shared instance's node is kept across scene loads.
  bool isPersistant = true;

  static T* Instance() {
    if (T* live = instance.Get()) return live;
    std::lock_guard<std::mutex> lock(synRoot);
    if (T* live = instance.Get()) return live;
    engine::Node& node = engine::Engine::Current().GetScene().CreateNode(QualifiedTypeName<T>());
    T& created = node.AddComponent<T>();
    instance = &created;
    engine::Log::Info("Created singleton : {0}", node.Name());
    return &created;
  }
  static bool HasInstance() { return static_cast<bool>(instance); }

 protected:
  // The copy that found another shared instance and is on its way out.
  bool IsDuplicate() const { return duplicate_; }

  void OnCreate() override {
    duplicate_ = false;
    T* live = instance.Get();
    if (live && live != static_cast<T*>(this)) {
      // Disabled at once, the copy gets no enable, start or update before its node goes.
      duplicate_ = true;
      this->SetEnabled(false);
      this->GetNode().GetScene()->DestroyAtEndOfFrame(this->GetNode());
      return;
    }
    instance = static_cast<T*>(this);
    if (isPersistant) this->GetNode().GetScene()->KeepAcrossLoads(this->GetNode());
  }

 private:
  static inline engine::Handle<T> instance;
  static inline std::mutex synRoot;
  bool duplicate_ = false;
};

}  // namespace Marrowen
