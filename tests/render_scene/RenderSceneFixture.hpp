#pragma once
// The UI scene of UiSceneFixture.hpp with a scene renderer and a frame to fill, and helpers that place
// cameras and meshes.
#include <string>

#include "UiSceneFixture.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SceneRenderer.hpp"

namespace engine::testing {

class RenderSceneTest : public UiSceneTest {
 protected:
  // Builds the frame for the screen's size.
  const RenderFrame& Build() {
    const Vec2 screen = engine.ScreenSize();
    renderer.Build(scene(), static_cast<int>(screen.x), static_cast<int>(screen.y), frame);
    return frame;
  }

  Camera& MakeCamera(const std::string& name, Vec3 position, Quat rotation, Node* parent = nullptr) {
    Node& node = scene().CreateNode(name, parent);
    node.SetPosition(position);
    node.SetRotation(rotation);
    return node.AddComponent<Camera>();
  }
  MeshRenderer& MakeMesh(const std::string& name, Vec3 position, Node* parent = nullptr) {
    Node& node = scene().CreateNode(name, parent);
    node.SetPosition(position);
    return node.AddComponent<MeshRenderer>();
  }

  SceneRenderer renderer;
  RenderFrame frame;
};

}  // namespace engine::testing
