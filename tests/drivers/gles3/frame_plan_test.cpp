// The frame planner: which instances, draws, shadows and UI quads a frame becomes, with the GPU textures
// stood in for by a table.
#include <gtest/gtest.h>

#include <map>

#include "drivers/gles3/FramePlan.hpp"
#include "drivers/gles3/GlShaders.hpp"

namespace engine::gles3 {
namespace {

// Textures as the GPU would hold them: an id for every registry id given, with its format and alpha.
class TableTextures final : public TextureSource {
 public:
  // The GPU id differs from the registry id on purpose: a batch showing 101 proves that texture 1
  // went through Resolve.
  void Add(TextureId id, PixelFormat format, bool hasAlpha) { table_[id] = PlanTexture{100 + id, format, hasAlpha}; }
  const PlanTexture* Resolve(const TextureRegistry*, TextureId id) override {
    ++lookups;
    auto found = table_.find(id);
    // An unknown id answers null. Map entries do not move, so a pointer handed out stays good when
    // more textures are added.
    return found == table_.end() ? nullptr : &found->second;
  }
  int lookups = 0;

 private:
  std::map<TextureId, PlanTexture> table_;
};

MeshDraw Mesh(PrimitiveMesh kind, Vec3 position, TextureId texture = kNoTexture, float alpha = 1.0f) {
  MeshDraw draw;
  draw.mesh = kind;
  draw.position = position;
  draw.texture = texture;
  draw.color.a = alpha;
  return draw;
}

// One view on a square target, seeing from 0.1 to 100 units away. The meshes of these tests lie at
// positive z, and a larger z is farther off.
RenderFrame FrameOf(std::vector<MeshDraw> meshes) {
  RenderFrame frame;
  frame.width = 100;
  frame.height = 100;
  RenderView view;
  view.projection = Mat4::Perspective(60, 1, 0.1f, 100);
  view.meshes = std::move(meshes);
  frame.views.push_back(std::move(view));
  return frame;
}

// Plan answers with a reference and the planner is kept for the whole test, so each test finishes
// with one plan before asking for the next, or copies it.
class FramePlanTest : public testing::Test {
 protected:
  void SetUp() override {
    textures.Add(1, PixelFormat::RGBA8, false);  // opaque picture
    textures.Add(2, PixelFormat::RGBA8, true);   // picture with see-through pixels
    textures.Add(3, PixelFormat::R8, true);      // coverage
  }
  TableTextures textures;
  FramePlanner planner;
};

// The three cubes with texture 1 are given apart from each other and still share one draw: opaque
// meshes may be reordered, and both the mesh kind and the texture must match.
TEST_F(FramePlanTest, OpaqueMeshesShareADrawPerMeshAndTexture) {
  const FramePlan& plan =
      planner.Plan(FrameOf({Mesh(PrimitiveMesh::Cube, {0, 0, 5}, 1), Mesh(PrimitiveMesh::Cylinder, {1, 0, 5}),
                            Mesh(PrimitiveMesh::Cube, {2, 0, 5}, 1), Mesh(PrimitiveMesh::Cube, {3, 0, 5}),
                            Mesh(PrimitiveMesh::Cube, {4, 0, 5}, 1)}),
                   textures);
  ASSERT_EQ(plan.viewPlans.size(), 1u);
  const ViewPlan& view = plan.viewPlans[0];
  // Batch ranges are half open, so equal ends mean no transparent draws.
  EXPECT_EQ(view.transparentBegin, view.transparentEnd);
  ASSERT_EQ(view.opaqueEnd - view.opaqueBegin, 3);  // textured cubes, the plain cube, the cylinder
  int instances = 0;
  for (int b = view.opaqueBegin; b < view.opaqueEnd; ++b) {
    const MeshBatch& batch = plan.meshBatches[static_cast<std::size_t>(b)];
    // Each batch starts where the one before ended, so the counts 3, 1 and 1, in whatever order,
    // cover the five instances without a gap.
    EXPECT_EQ(batch.first, instances) << "batches read the instance stream in order";
    instances += batch.count;
    if (batch.texture != nullptr) {
      EXPECT_EQ(batch.count, 3);
      EXPECT_EQ(batch.texture->id, 101u);
    }
  }
  EXPECT_EQ(instances, 5);
  EXPECT_EQ(plan.instances.size(), 5u);
}

// Either a colour alpha below 1 or a texture with alpha makes a mesh transparent. Alpha 0 drops it
// altogether, and an id that does not resolve counts as no texture, so that mesh stays opaque.
TEST_F(FramePlanTest, WhatMakesAMeshTransparentAndWhatIsNotDrawn) {
  struct Case {
    const char* what;
    MeshDraw draw;
    int opaque, transparent;
  };
  const Case cases[] = {
      {"plain and opaque", Mesh(PrimitiveMesh::Cube, {0, 0, 5}), 1, 0},
      {"opaque picture", Mesh(PrimitiveMesh::Cube, {0, 0, 5}, 1), 1, 0},
      {"see-through colour", Mesh(PrimitiveMesh::Cube, {0, 0, 5}, kNoTexture, 0.5f), 0, 1},
      {"see-through picture", Mesh(PrimitiveMesh::Quad, {0, 0, 5}, 2), 0, 1},
      {"coverage picture", Mesh(PrimitiveMesh::Quad, {0, 0, 5}, 3), 0, 1},
      {"unknown texture draws untextured", Mesh(PrimitiveMesh::Cube, {0, 0, 5}, 9), 1, 0},
      {"fully transparent is skipped", Mesh(PrimitiveMesh::Cube, {0, 0, 5}, kNoTexture, 0.0f), 0, 0},
  };
  for (const Case& c : cases) {
    const FramePlan& plan = planner.Plan(FrameOf({c.draw}), textures);
    const ViewPlan& view = plan.viewPlans.at(0);
    EXPECT_EQ(view.opaqueEnd - view.opaqueBegin, c.opaque) << c.what;
    EXPECT_EQ(view.transparentEnd - view.transparentBegin, c.transparent) << c.what;
  }
}

TEST_F(FramePlanTest, TransparentMeshesGoBackToFrontAndMergeOnlyWhereNothingLiesBetween) {
  // Two far quads of one kind side by side, then a nearer one of another kind over the first: the far pair
  // share a draw, the near one follows.
  const FramePlan& plan =
      planner.Plan(FrameOf({Mesh(PrimitiveMesh::Quad, {0, 0, 4}, 3), Mesh(PrimitiveMesh::Quad, {-2, 0, 10}, 2),
                            Mesh(PrimitiveMesh::Quad, {2, 0, 10}, 2)}),
                   textures);
  const ViewPlan& view = plan.viewPlans.at(0);
  ASSERT_EQ(view.transparentEnd - view.transparentBegin, 2);
  // The farthest come first, so the pair at z 10 opens the range although the quad at z 4 was
  // given before it.
  const MeshBatch& far = plan.meshBatches[static_cast<std::size_t>(view.transparentBegin)];
  const MeshBatch& near = plan.meshBatches[static_cast<std::size_t>(view.transparentBegin + 1)];
  EXPECT_EQ(far.count, 2);
  EXPECT_EQ(far.texture->id, 102u);
  EXPECT_EQ(near.count, 1);
  // Element 2 is the mesh's z, which tells that the second draw is the quad at z 4.
  EXPECT_FLOAT_EQ(plan.instances[static_cast<std::size_t>(near.first)].positionBevel[2], 4.0f);

  // A quad of the far kind in front of the near one must not join the far draw across it.
  const FramePlan& blocked =
      planner.Plan(FrameOf({Mesh(PrimitiveMesh::Quad, {0, 0, 10}, 2), Mesh(PrimitiveMesh::Quad, {0, 0, 6}, 3),
                            Mesh(PrimitiveMesh::Quad, {0, 0, 3}, 2)}),
                   textures);
  const ViewPlan& again = blocked.viewPlans.at(0);
  // The quads at z 10 and z 3 match in kind and texture, but sharing a draw would put the z 3 quad
  // down before the z 6 one it covers.
  EXPECT_EQ(again.transparentEnd - again.transparentBegin, 3);
}

TEST_F(FramePlanTest, ContactShadowsFadeWithHeightAndStopAtTheFadeHeight) {
  RenderFrame frame = FrameOf({Mesh(PrimitiveMesh::Cube, {0, 0.5f, 5}), Mesh(PrimitiveMesh::Cube, {2, 1.5f, 5}),
                               Mesh(PrimitiveMesh::Cube, {4, 9.0f, 5}), Mesh(PrimitiveMesh::Cube, {6, -1.0f, 5})});
  // Stands at the same height as the first cube, so only its flag can keep it from having a
  // shadow.
  MeshDraw noShadow = Mesh(PrimitiveMesh::Cube, {8, 0.5f, 5});
  noShadow.castShadows = false;
  frame.views[0].meshes.push_back(noShadow);

  const FramePlan& off = planner.Plan(frame, textures);
  EXPECT_TRUE(off.shadows.empty()) << "shadows are off unless enabled";

  frame.shadows.enabled = true;
  frame.shadows.planeY = 0;
  frame.shadows.opacity = 0.5f;
  frame.shadows.fadeHeight = 2.0f;
  const FramePlan& plan = planner.Plan(frame, textures);
  // On the plane and one unit up; not the one above the fade height, below the plane or not casting.
  ASSERT_EQ(plan.shadows.size(), 2u);
  EXPECT_EQ(plan.viewPlans[0].shadowCount, 2);
  // Alpha is opacity * (1 - height / fadeHeight), with the height taken from the cube's underside.
  // The cube centred at 0.5 has height 0 and gets 0.5; the one at 1.5 has height 1 and gets 0.5 *
  // (1 - 1/2) = 0.25.
  EXPECT_FLOAT_EQ(plan.shadows[0].alpha, 0.5f);
  EXPECT_FLOAT_EQ(plan.shadows[1].alpha, 0.25f);
  EXPECT_GT(plan.shadows[1].shape[3], plan.shadows[0].shape[3]) << "a higher caster's blob is softer";
}

// UI quads keep their given order, so only neighbours can share a batch. Of the nine quads the
// hidden one and the glyph without an atlas are dropped, which leaves seven in batches of 4, 2 and
// 1.
TEST_F(FramePlanTest, UiQuadsBatchUntilTheTextureChanges) {
  RenderFrame frame;
  frame.width = 200;
  frame.height = 100;
  auto quad = [](TextureId texture, UiDraw::Kind kind = UiDraw::Kind::Quad) {
    UiDraw draw;
    draw.kind = kind;
    draw.width = 10;
    draw.height = 10;
    draw.texture = texture;
    return draw;
  };
  UiDraw hidden = quad(kNoTexture);
  hidden.color.a = 0;
  UiDraw outlinedGlyph = quad(3, UiDraw::Kind::Glyph);
  // The fill is invisible but the outline is not, so this glyph must survive where `hidden` does
  // not.
  outlinedGlyph.color.a = 0;
  outlinedGlyph.outlineColor = Color::Black();
  outlinedGlyph.outlineWidth = 2;
  frame.ui = {quad(kNoTexture),
              quad(1),
              quad(kNoTexture),
              quad(1),  // untextured quads join any batch
              quad(3, UiDraw::Kind::Glyph),
              hidden,                        // a new texture: a new batch
              quad(9, UiDraw::Kind::Glyph),  // a glyph without its atlas: skipped
              outlinedGlyph,
              quad(2)};
  const FramePlan& plan = planner.Plan(frame, textures);
  ASSERT_EQ(plan.uiBatches.size(), 3u);
  EXPECT_EQ(plan.uiBatches[0].quadCount, 4);
  // The batch was opened by an untextured quad and took on the first texture that came along.
  EXPECT_EQ(plan.uiBatches[0].texture->id, 101u);
  EXPECT_EQ(plan.uiBatches[1].quadCount, 2);
  EXPECT_EQ(plan.uiBatches[1].firstQuad, 4);
  EXPECT_EQ(plan.uiBatches[2].quadCount, 1);
  // Four vertices a quad, so quad n starts at vertex 4n: 16 is the first glyph and 24 the quad
  // with texture 2. Plain quads keep their own mode inside a textured batch, which is what lets
  // them join it.
  EXPECT_EQ(plan.uiVertices.size(), 7u * 4u);
  // The modes the UI program branches on.
  EXPECT_EQ(plan.uiVertices[0].mode, static_cast<float>(UiMode::Plain));
  EXPECT_EQ(plan.uiVertices[4].mode, static_cast<float>(UiMode::Textured));
  EXPECT_EQ(plan.uiVertices[16].mode, static_cast<float>(UiMode::Glyph));
  EXPECT_EQ(plan.uiVertices[24].mode, static_cast<float>(UiMode::Textured));
}

TEST_F(FramePlanTest, AGradientViewGetsOneWholeTargetQuadAfterTheUi) {
  RenderFrame frame = FrameOf({});
  frame.width = 300;
  frame.height = 200;
  frame.views[0].clear = ClearMode::Gradient;
  frame.views[0].clearTop = Color{1, 0, 0, 1};
  frame.views[0].clearBottom = Color{0, 0, 1, 1};
  // A copy with the gradient colours still set, so the missing quad of the second view comes from
  // its clear mode alone.
  frame.views.push_back(frame.views[0]);
  frame.views[1].clear = ClearMode::DepthOnly;
  UiDraw band;  // a UI gradient, transparent at the top: drawn in the UI's batches
  band.kind = UiDraw::Kind::Gradient;
  band.x = 10;
  band.width = band.height = 20;
  // Alpha 0 here is only the top end. The band must not be skipped as invisible, since its bottom
  // colour is opaque.
  band.color = Color{0, 1, 0, 0};
  band.bottomColor = Color{0, 1, 0, 1};
  frame.ui = {band};
  const FramePlan& plan = planner.Plan(frame, textures);
  ASSERT_EQ(plan.viewPlans.size(), 2u);
  EXPECT_EQ(plan.viewPlans[1].gradientQuad, -1) << "a view cleared otherwise has none";
  // The value is a quad index into uiVertices, so quad 1 has vertices 4 to 7. The last UI batch
  // still counts one quad, which keeps the UI's draws from painting the backdrop over the UI.
  ASSERT_EQ(plan.viewPlans[0].gradientQuad, 1) << "after the UI's one quad, outside its batches";
  ASSERT_EQ(plan.uiVertices.size(), 8u);
  EXPECT_EQ(plan.uiBatches.back().quadCount, 1);
  EXPECT_EQ(plan.uiVertices[0].mode, static_cast<float>(UiMode::Gradient));
  EXPECT_EQ(plan.uiVertices[0].position[0], 10.0f);
  EXPECT_EQ(plan.uiVertices[2].position[0], 30.0f) << "no antialiasing margin: the box exactly";
  // In gradient mode the outline bytes carry the bottom colour; byte 3 is its alpha, 1 stored as
  // 255.
  EXPECT_EQ(plan.uiVertices[2].outline[3], 255);
  const UiVertex* corners = &plan.uiVertices[4];
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(corners[i].mode, static_cast<float>(UiMode::Gradient));
    EXPECT_EQ(corners[i].color[0], 255);    // the top colour
    EXPECT_EQ(corners[i].outline[2], 255);  // the bottom one
    // Compares two yes-or-no answers: v is 0 exactly at the corners where y is 0.
    EXPECT_EQ(corners[i].uv[1] == 0.0f, corners[i].position[1] == 0.0f) << "v runs from the top down";
  }
  // Corners 0 and 2 lie opposite each other, so these four values fix the quad to the whole 300 by
  // 200 target.
  EXPECT_EQ(corners[0].position[0], 0.0f);
  EXPECT_EQ(corners[0].position[1], 0.0f);
  EXPECT_EQ(corners[2].position[0], 300.0f);
  EXPECT_EQ(corners[2].position[1], 200.0f);
}

TEST_F(FramePlanTest, ASteadyFrameIsPlannedTheSameAgain) {
  const RenderFrame frame = FrameOf({Mesh(PrimitiveMesh::Cube, {0, 0, 5}, 1), Mesh(PrimitiveMesh::Quad, {0, 0, 4}, 2)});
  // Copied rather than bound by reference, so that planning the second time cannot change what it
  // is compared with.
  const FramePlan first = planner.Plan(frame, textures);
  const FramePlan& second = planner.Plan(frame, textures);
  // Anything left over from the first plan would show here as four instances instead of two.
  EXPECT_EQ(second.instances.size(), first.instances.size());
  EXPECT_EQ(second.meshBatches.size(), first.meshBatches.size());
  EXPECT_EQ(second.viewPlans.size(), 1u) << "the last frame's views are not kept";
}

}  // namespace
}  // namespace engine::gles3
