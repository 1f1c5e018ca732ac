#pragma once
// The CPU half of drawing a frame on OpenGL ES 3: what the GPU half (Gles3Device) uploads and draws, planned
// without a GL call, so that it runs and is tested anywhere (the headless platform, node for the web build).
//
// Per view: the visible meshes as instances, the opaque ones grouped by mesh and texture (one instanced draw
// each), the transparent ones back to front and merged into as few draws as blending allows; the contact
// shadow of every caster above the plane (one instance each, fainter and wider with height). The UI: four
// vertices a quad, in one stream over every view, a new draw only where the texture changes; after them, one
// quad over the whole target for each view cleared to a gradient.
#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.hpp"
#include "engine/render/RenderFrame.hpp"

namespace engine::gles3 {

// What planning needs to know of a texture on the GPU.
struct PlanTexture {
  unsigned id = 0;  // the GL name
  PixelFormat format = PixelFormat::RGBA8;
  bool hasAlpha = false;  // some pixel is not fully opaque (always for R8, used as coverage)
};

// Where planning finds the GPU textures of a frame's texture ids.
class TextureSource {
 public:
  virtual ~TextureSource() = default;
  // Null for kNoTexture, unknown ids and textures that cannot be drawn.
  virtual const PlanTexture* Resolve(const TextureRegistry* registry, TextureId id) = 0;
};

struct MeshInstance {
  float positionBevel[4];
  float rotation[4];
  float scaleUnlit[4];
  float color[4];
  float sideColor[4];
};

struct ShadowInstance {
  float centerAxis[4];
  float shape[4];
  float alpha;
};

struct UiVertex {
  float position[2];
  float local[2];
  float uv[2];
  std::uint8_t color[4];
  std::uint8_t outline[4];
  float shape[4];
  float mode;
};

struct MeshBatch {
  int mesh = 0;
  const PlanTexture* texture = nullptr;
  int first = 0;
  int count = 0;
};

struct ViewPlan {
  int opaqueBegin = 0, opaqueEnd = 0;  // in meshBatches_
  int transparentBegin = 0, transparentEnd = 0;
  int shadowFirst = 0, shadowCount = 0;  // in shadows_
  int gradientQuad = -1;                 // in uiVertices: the view's gradient background, after the UI's quads
};

struct UiBatch {
  const PlanTexture* texture = nullptr;  // null: no quad of the batch samples a texture
  int firstQuad = 0;
  int quadCount = 0;
};

// One mesh of a view while its draws are worked out.
struct SortItem {
  std::uint64_t key = 0;  // mesh and texture: what one instanced draw can share
  float depth = 0;        // along the view axis
  int index = 0;          // in the view's meshes
  int order = 0;          // back to front (transparent)
  int group = 0;          // the draw it goes into
  const PlanTexture* texture = nullptr;
  float bounds[4] = {0, 0, 0, 0};  // on screen, normalised device x0, y0, x1, y1 (transparent)
};

// A frame's plan: the streams to upload and the draws that read them.
struct FramePlan {
  std::vector<MeshInstance> instances;
  std::vector<ShadowInstance> shadows;
  std::vector<UiVertex> uiVertices;  // four a quad
  std::vector<MeshBatch> meshBatches;
  std::vector<ViewPlan> viewPlans;  // one a view, in the frame's order
  std::vector<UiBatch> uiBatches;
};

class FramePlanner {
 public:
  FramePlanner();
  // Plans `frame`, resolving its textures through `textures`; the plan stays until the next call. A steady
  // frame allocates nothing.
  const FramePlan& Plan(const RenderFrame& frame, TextureSource& textures);
  const FramePlan& Last() const { return plan_; }

 private:
  void PlanView(const RenderFrame& frame, const RenderView& view, TextureSource& textures);
  void PlanUi(const RenderFrame& frame, TextureSource& textures);
  void PlanGradient(const RenderFrame& frame, const RenderView& view, ViewPlan& plan);
  void AddGradientQuad(float x, float y, float width, float height, Color top, Color bottom);

  FramePlan plan_;
  std::vector<SortItem> opaqueItems_, transparentItems_;
};

}  // namespace engine::gles3
