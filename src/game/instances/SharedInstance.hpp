#pragma once
// The registration of a long-lived component with one shared instance: the first copy registers and is
// kept across scene loads; a later copy (arriving with a reloaded scene) removes its own node.
#include "engine/core/Handle.hpp"
#include "engine/scene/Scene.hpp"

namespace Marrowen {

enum class DuplicateRemoval { Immediately, AtEndOfFrame };

template <typename T>
class SharedInstance {
 public:
  static T* Get() { return instance_.Get(); }

  // Called from the component's creation; false when it is a duplicate that has removed itself.
  static bool Register(T& component, DuplicateRemoval removal) {
    T* live = instance_.Get();
    engine::Node& node = component.GetNode();
    engine::Scene& scene = *node.GetScene();
    if (live && live != &component) {
      if (removal == DuplicateRemoval::Immediately) {
        scene.Destroy(node);
      } else {
        component.SetEnabled(false);  // no enable, start or update while it waits for the end of the frame
        scene.DestroyAtEndOfFrame(node);
      }
      return false;
    }
    instance_ = &component;
    scene.KeepAcrossLoads(node);
    return true;
  }

 private:
  static inline engine::Handle<T> instance_;
};

}  // namespace Marrowen
