#pragma once
// Scenes are registered by name with the code that builds them; the build index is the registration order.
// A load asked for during a frame happens at the end of that frame; outside a frame it happens at once.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(Scene& scene) : scene_(scene) {}

  // Returns the scene's build index.
  int Register(std::string name, Builder build);
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  const std::string& ActiveSceneName() const;
  int ActiveSceneBuildIndex() const;
  int SceneCount() const { return static_cast<int>(scenes_.size()); }

  // Called by the engine: performs a load asked for during the frame.
  void PerformPendingLoad();
  void SetInFrame(bool inFrame) { inFrame_ = inFrame; }

 private:
  struct Entry {
    std::string name;
    Builder build;
  };
  void LoadNow(int index);

  Scene& scene_;
  std::vector<Entry> scenes_;
  std::optional<int> pending_;
  bool inFrame_ = false;
};

}  // namespace engine
