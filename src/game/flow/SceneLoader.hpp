#pragma once
// Loads a scene for a control that needs it (by name or by build index).
#include <string>

#include "engine/scene/Component.hpp"

namespace Marrowen {

class SceneLoader : public engine::ComponentOf<SceneLoader> {
 public:
  void LoadScene(const std::string& sceneName);
  void LoadScene(int sceneIndex);
};

}  // namespace Marrowen
