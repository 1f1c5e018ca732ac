// A description of one camera's view alone: what a capture of the game view draws.
#include <vector>

#include "engine/ui/Image.hpp"
#include "engine/ui/Panel.hpp"
#include "support/RenderSceneFixture.hpp"

namespace engine::testing {
namespace {

TEST_F(RenderSceneTest, ACameraViewHasThatCamerasViewOnlyAndNoUi) {
  MakeCamera("Back", {0, 0, -5}, {}).depth = -1;
  Camera& main = MakeCamera("Main", {1, 2, -8}, {});
  main.isMain = true;
  main.clearMode = ClearMode::Gradient;
  Camera& overlay = MakeCamera("Overlay", {3, 0, -5}, {});
  overlay.depth = 4;
  overlay.clearMode = ClearMode::DepthOnly;
  MakeMesh("Cube", {0, 0, 0});
  Element("Panel", {100, 100}, {200, 200}).GetNode().AddComponent<Panel>();
  Element("Image", {400, 400}, {200, 200}).GetNode().AddComponent<Image>();

  const RenderFrame& all = Build();
  ASSERT_EQ(3u, all.views.size());
  EXPECT_FALSE(all.ui.empty());

  RenderFrame only;
  SceneRenderer alone;
  alone.BuildCameraView(scene(), main, 640, 480, only);
  ASSERT_EQ(1u, only.views.size());
  EXPECT_EQ(scene().Find("Main")->Position(), only.views[0].eye);
  EXPECT_EQ(ClearMode::Gradient, only.views[0].clear);
  EXPECT_EQ(1u, only.views[0].meshes.size());
  EXPECT_TRUE(only.ui.empty());
  EXPECT_EQ(640, only.width);
  EXPECT_EQ(480, only.height);

  // The same renderer describes whole frames again afterwards.
  alone.Build(scene(), 640, 480, only);
  EXPECT_EQ(3u, only.views.size());
  EXPECT_EQ(all.ui.size(), only.ui.size());

  // A camera that is not active shows nothing.
  scene().Find("Main")->SetActive(false);
  alone.BuildCameraView(scene(), main, 640, 480, only);
  EXPECT_TRUE(only.views.empty());
  EXPECT_TRUE(only.ui.empty());
}

}  // namespace
}  // namespace engine::testing
