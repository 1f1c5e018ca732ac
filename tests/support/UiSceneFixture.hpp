#pragma once
// An engine on the headless platform (fixed step of 1/32 s) with an empty live scene, and a helper that
// places UI elements in it.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Engine.hpp"
#include "engine/ui/RectTransform.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace engine::testing {

class UiSceneTest : public ::testing::Test {
 protected:
  UiSceneTest() {
    engine.Scenes().Register("Scene", [](Scene&) {});
    engine.Scenes().LoadScene("Scene");
  }

  Scene& scene() { return engine.GetScene(); }

  // A UI element of `size` reference pixels with its pivot (the centre unless given) at `position` in its
  // parent's rectangle, measured from the parent's top-left corner.
  RectTransform& Element(const std::string& name, Vec2 position, Vec2 size, Node* parent = nullptr,
                         Vec2 pivot = {0.5f, 0.5f}) {
    Node& node = scene().CreateNode(name, parent);
    auto& rect = node.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    rect.pivot = pivot;
    return rect;
  }

  Engine engine;
  platform::headless::HeadlessPlatform platform{engine, 1.0 / 32.0};
};

}  // namespace engine::testing
