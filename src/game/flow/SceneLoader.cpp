/*
 * Passes a scene request, by name or by index, unchanged to the engine's scene service.
 */
#include "game/flow/SceneLoader.hpp"

#include "engine/runtime/Engine.hpp"

namespace Marrowen {

void SceneLoader::LoadScene(const std::string& sceneName) { GetEngine().Scenes().LoadScene(sceneName); }

void SceneLoader::LoadScene(int sceneIndex) { GetEngine().Scenes().LoadScene(sceneIndex); }

}  // namespace Marrowen
