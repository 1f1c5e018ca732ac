#pragma once
// The UI scene of UiSceneFixture.hpp with a scene renderer and a frame to fill, and helpers that place
// cameras and meshes.
#include <string>
#include <vector>

#include "UiSceneFixture.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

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

// Buttons that count their clicks, and taps on the screen that report how many clicks they made.
class ButtonTapTest : public RenderSceneTest {
 protected:
  Button& MakeButton(const std::string& name, Vec2 position, Vec2 size, Node* parent = nullptr,
                     Vec2 pivot = {0.5f, 0.5f}) {
    Node& node = Element(name, position, size, parent, pivot).GetNode();
    node.AddComponent<Image>();
    Button& button = node.AddComponent<Button>();
    subscriptions.push_back(button.onClick.Subscribe([this] { ++clicks; }));
    return button;
  }
  int TapClicks(Vec2 screenPoint) {
    const int before = clicks;
    platform.Tap(screenPoint);
    platform.RunFrame();
    return clicks - before;
  }

  int clicks = 0;
  std::vector<Subscription> subscriptions;
};

}  // namespace engine::testing
