/*
 * Turns a scene name or build index into a load of the one Scene held by reference. A name is
 * looked up and passed on as its index, which is then either loaded at once or parked in pending_
 * while inFrame_ is set. PerformPendingLoad later hands the parked index to LoadNow.
 */
#include "engine/runtime/SceneManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

int SceneManager::Register(std::string name, Builder build) {
  for (std::size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].name == name) {
      // Registering a known name again keeps its index and replaces only the builder.
      scenes_[i].build = std::move(build);
      return static_cast<int>(i);
    }
  }
  scenes_.push_back({std::move(name), std::move(build)});
  return static_cast<int>(scenes_.size()) - 1;
}

void SceneManager::LoadScene(const std::string& name) {
  for (std::size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].name == name) {
      LoadScene(static_cast<int>(i));
      return;
    }
  }
  Log::Error("Scene '{0}' couldn't be loaded because it has not been added to the build settings", name);
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    Log::Error("Cannot load scene: Invalid scene index {0}", buildIndex);
    return;
  }
  if (inFrame_) {
    // A later request in the same frame replaces this one: asking for 1 and then 2 loads only 2.
    pending_ = buildIndex;
  } else {
    LoadNow(buildIndex);
  }
}

void SceneManager::PerformPendingLoad() {
  if (!pending_) return;
  int index = *pending_;
  // Cleared before loading, so that a request made during the load is not erased.
  pending_.reset();
  LoadNow(index);
}

void SceneManager::LoadNow(int index) {
  const Entry& entry = scenes_[static_cast<std::size_t>(index)];
  Builder build = entry.build;  // the builder may re-register scenes
  scene_.Load(entry.name, index, build);
}

const std::string& SceneManager::ActiveSceneName() const { return scene_.Name(); }

int SceneManager::ActiveSceneBuildIndex() const { return scene_.BuildIndex(); }

}  // namespace engine
