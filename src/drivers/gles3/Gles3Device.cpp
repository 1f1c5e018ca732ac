#include "drivers/gles3/Gles3Device.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "drivers/gles3/GlOffscreenTarget.hpp"
#include "drivers/gles3/GlProgram.hpp"
#include "drivers/gles3/GlTextureCache.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/PrimitiveGeometry.hpp"

namespace engine {

namespace {

using gles3::GlTexture;
using gles3::ShaderSources;
using gles3::UiMode;

constexpr int kMeshKinds = 4;
constexpr float kShadowLift = 0.01f;  // world units above the plane, against depth fighting
// Contact shadows darken towards this colour (multiplied into the target), never to black.
constexpr float kShadowTint[3] = {0.16f, 0.22f, 0.32f};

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
  const GlTexture* texture = nullptr;
  int first = 0;
  int count = 0;
};

struct ViewPlan {
  int opaqueBegin = 0, opaqueEnd = 0;  // in meshBatches_
  int transparentBegin = 0, transparentEnd = 0;
  int shadowFirst = 0, shadowCount = 0;  // in shadows_
};

struct UiBatch {
  const GlTexture* texture = nullptr;  // null: no quad of the batch samples a texture
  int firstQuad = 0;
  int quadCount = 0;
};

struct SortItem {
  std::uint64_t key = 0;  // mesh and texture: what one instanced draw can share
  float depth = 0;        // along the view axis
  int index = 0;          // in the view's meshes
  int order = 0;          // back to front (transparent)
  int group = 0;          // the draw it goes into
  const GlTexture* texture = nullptr;
  float bounds[4] = {0, 0, 0, 0};  // on screen, normalised device x0, y0, x1, y1 (transparent)
};

// Where a mesh's box can show on screen; the whole screen when a corner of it is behind the camera.
void ScreenBounds(const Mat4& viewProjection, const MeshDraw& draw, float out[4]) {
  const float heightHalf = draw.mesh == PrimitiveMesh::Cylinder ? 1.0f : 0.5f;
  const float depthHalf = draw.mesh == PrimitiveMesh::Quad ? 0.0f : 0.5f;
  const Vec3 half{0.5f * std::fabs(draw.scale.x), heightHalf * std::fabs(draw.scale.y),
                  depthHalf * std::fabs(draw.scale.z)};
  out[0] = out[1] = 1e30f;
  out[2] = out[3] = -1e30f;
  const auto& m = viewProjection.m;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 local{(corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y, (corner & 4) ? half.z : -half.z};
    const Vec3 p = draw.position + draw.rotation.Rotate(local);
    const float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    const float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    const float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
    if (w <= 1e-5f) {
      out[0] = out[1] = -1e30f;
      out[2] = out[3] = 1e30f;
      return;
    }
    out[0] = std::min(out[0], x / w);
    out[1] = std::min(out[1], y / w);
    out[2] = std::max(out[2], x / w);
    out[3] = std::max(out[3], y / w);
  }
}

bool Overlap(const float a[4], const float b[4]) {
  return a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3];
}

// Back to front, transparent meshes are grouped into as few draws as blending allows: a mesh joins the
// latest draw of its kind unless it overlaps on screen something drawn between that draw and itself.
void GroupTransparent(std::vector<SortItem>& items) {
  int groups = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    SortItem& item = items[i];
    item.order = static_cast<int>(i);
    int latest = -1;
    for (std::size_t j = i; j-- > 0;) {
      if (items[j].key == item.key) {
        latest = items[j].group;
        break;
      }
    }
    bool blocked = latest < 0;
    for (std::size_t j = 0; j < i && !blocked; ++j) {
      blocked = items[j].group > latest && Overlap(items[j].bounds, item.bounds);
    }
    item.group = blocked ? groups++ : latest;
  }
  std::sort(items.begin(), items.end(), [](const SortItem& a, const SortItem& b) {
    return a.group != b.group ? a.group < b.group : a.order < b.order;
  });
}

struct GpuMesh {
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
  bool roundedBox = false;
  bool closed = true;  // back faces can be culled
};

struct GpuStream {
  GLuint buffer = 0;
  GLsizeiptr capacity = 0;
};

void CopyColor(float* out, Color c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void CopyColorBytes(std::uint8_t* out, Color c) {
  out[0] = ToByte(c.r);
  out[1] = ToByte(c.g);
  out[2] = ToByte(c.b);
  out[3] = ToByte(c.a);
}

float ToLinear(float c) { return std::pow(std::max(c, 0.0f), 2.2f); }

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// One upload per stream and frame: the old storage is orphaned so the GPU never waits on it.
void UploadStream(GLenum target, GpuStream& stream, const void* data, std::size_t bytes) {
  if (bytes == 0) return;
  glBindBuffer(target, stream.buffer);
  const auto size = static_cast<GLsizeiptr>(bytes);
  if (size > stream.capacity) stream.capacity = std::max<GLsizeiptr>(size + size / 2, 4096);
  glBufferData(target, stream.capacity, nullptr, GL_DYNAMIC_DRAW);
  glBufferSubData(target, 0, size, data);
}

}  // namespace

struct Gles3Device::Impl {
  explicit Impl(const ShaderSources& sources);
  ~Impl();

  void Render(const RenderFrame& frame, GLuint framebuffer);

  // CPU side: every instance, shadow and UI vertex of the frame, and the draws that use them.
  void Plan(const RenderFrame& frame);
  void PlanView(const RenderFrame& frame, const RenderView& view);
  void PlanUi(const RenderFrame& frame);
  void Upload();

  // GPU side.
  void SetFrameUniforms(const RenderFrame& frame);
  void Clear(const RenderView& view);
  void DrawMeshes(const RenderView& view, int begin, int end, bool transparent);
  void DrawShadows(const RenderView& view, const ViewPlan& plan, float planeY);
  void DrawUi(const RenderFrame& frame);
  void CountDraw(GLsizei triangles) {
    ++stats.drawCalls;
    stats.triangles += triangles;
  }

  void BuildMeshes();
  void BuildPrograms(const ShaderSources& sources);

  // Programs and their uniforms.
  GLuint meshProgram = 0, shadowProgram = 0, uiProgram = 0, gradientProgram = 0;
  struct {
    GLint viewProjection = -1, roundedBox = -1, textureMode = -1, lightTravel = -1, lightColor = -1, ambientSky = -1,
          ambientGround = -1, eye = -1;
  } meshUniforms;
  struct {
    GLint viewProjection = -1, planeY = -1, tint = -1;
  } shadowUniforms;
  GLint uiTargetSize = -1;
  GLint gradientTop = -1, gradientBottom = -1;

  GpuMesh meshes[kMeshKinds];
  GLuint shadowVao = 0, shadowCorners = 0;
  GLuint uiVao = 0, uiIndices = 0;
  GLsizeiptr uiIndexQuads = 0;
  GLuint gradientVao = 0;
  GpuStream instanceStream, shadowStream, uiStream;

  gles3::GlTextureCache textures;
  gles3::GlOffscreenTarget offscreen;
  bool offscreenMade = false;
  // The window's views drawn offscreen (SetViewResolution): at this share of the window's size, multisampled.
  gles3::GlOffscreenTarget viewTarget;
  float viewScale = 1.0f;
  int viewSamples = 0;

  // Reused every frame, so a steady frame allocates nothing.
  std::vector<MeshInstance> instances;
  std::vector<ShadowInstance> shadows;
  std::vector<UiVertex> uiVertices;
  std::vector<MeshBatch> meshBatches;
  std::vector<ViewPlan> viewPlans;
  std::vector<UiBatch> uiBatches;
  std::vector<SortItem> opaqueItems, transparentItems;
  std::vector<std::uint32_t> uiIndexData;

  RenderStats stats;
};

Gles3Device::Impl::Impl(const ShaderSources& sources) {
  glGenBuffers(1, &instanceStream.buffer);
  glGenBuffers(1, &shadowStream.buffer);
  glGenBuffers(1, &uiStream.buffer);
  BuildPrograms(sources);
  BuildMeshes();

  // Shadows: a unit quad (as a strip) and the per-shadow stream.
  const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenVertexArrays(1, &shadowVao);
  glBindVertexArray(shadowVao);
  glGenBuffers(1, &shadowCorners);
  glBindBuffer(GL_ARRAY_BUFFER, shadowCorners);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(gles3::shadow_attr::kCorner);
  glVertexAttribPointer(gles3::shadow_attr::kCorner, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
  glBindBuffer(GL_ARRAY_BUFFER, shadowStream.buffer);
  for (GLuint a : {gles3::shadow_attr::kCenterAxis, gles3::shadow_attr::kShape, gles3::shadow_attr::kAlpha}) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
    glVertexAttribPointer(a, a == gles3::shadow_attr::kAlpha ? 1 : 4, GL_FLOAT, GL_FALSE, sizeof(ShadowInstance),
                          Offset(0));
  }

  // UI: one interleaved stream, quads indexed in fours.
  glGenVertexArrays(1, &uiVao);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiStream.buffer);
  const GLsizei uiStride = sizeof(UiVertex);
  glEnableVertexAttribArray(gles3::ui_attr::kPosition);
  glVertexAttribPointer(gles3::ui_attr::kPosition, 2, GL_FLOAT, GL_FALSE, uiStride,
                        Offset(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(gles3::ui_attr::kLocal);
  glVertexAttribPointer(gles3::ui_attr::kLocal, 2, GL_FLOAT, GL_FALSE, uiStride, Offset(offsetof(UiVertex, local)));
  glEnableVertexAttribArray(gles3::ui_attr::kUv);
  glVertexAttribPointer(gles3::ui_attr::kUv, 2, GL_FLOAT, GL_FALSE, uiStride, Offset(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(gles3::ui_attr::kColor);
  glVertexAttribPointer(gles3::ui_attr::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, uiStride,
                        Offset(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(gles3::ui_attr::kOutline);
  glVertexAttribPointer(gles3::ui_attr::kOutline, 4, GL_UNSIGNED_BYTE, GL_TRUE, uiStride,
                        Offset(offsetof(UiVertex, outline)));
  glEnableVertexAttribArray(gles3::ui_attr::kShape);
  glVertexAttribPointer(gles3::ui_attr::kShape, 4, GL_FLOAT, GL_FALSE, uiStride, Offset(offsetof(UiVertex, shape)));
  glEnableVertexAttribArray(gles3::ui_attr::kMode);
  glVertexAttribPointer(gles3::ui_attr::kMode, 1, GL_FLOAT, GL_FALSE, uiStride, Offset(offsetof(UiVertex, mode)));
  glGenBuffers(1, &uiIndices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);

  // The gradient makes its triangle from gl_VertexID alone.
  glGenVertexArrays(1, &gradientVao);
  glBindVertexArray(0);

  instances.reserve(256);
  shadows.reserve(256);
  uiVertices.reserve(1024);
  meshBatches.reserve(64);
  viewPlans.reserve(4);
  uiBatches.reserve(32);
  opaqueItems.reserve(256);
  transparentItems.reserve(64);
  gles3::CheckGlErrors("Gles3Device setup");
}

Gles3Device::Impl::~Impl() {
  for (GpuMesh& mesh : meshes) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
  }
  const GLuint vaos[3] = {shadowVao, uiVao, gradientVao};
  glDeleteVertexArrays(3, vaos);
  const GLuint buffers[5] = {shadowCorners, uiIndices, instanceStream.buffer, shadowStream.buffer, uiStream.buffer};
  glDeleteBuffers(5, buffers);
  for (GLuint program : {meshProgram, shadowProgram, uiProgram, gradientProgram}) {
    if (program != 0) glDeleteProgram(program);
  }
}

void Gles3Device::Impl::BuildPrograms(const ShaderSources& sources) {
  meshProgram = gles3::CompileProgram("mesh", sources.meshVertex, sources.meshFragment);
  if (meshProgram != 0) {
    auto& u = meshUniforms;
    u.viewProjection = glGetUniformLocation(meshProgram, "uViewProjection");
    u.roundedBox = glGetUniformLocation(meshProgram, "uRoundedBox");
    u.textureMode = glGetUniformLocation(meshProgram, "uTextureMode");
    u.lightTravel = glGetUniformLocation(meshProgram, "uLightTravel");
    u.lightColor = glGetUniformLocation(meshProgram, "uLightColor");
    u.ambientSky = glGetUniformLocation(meshProgram, "uAmbientSky");
    u.ambientGround = glGetUniformLocation(meshProgram, "uAmbientGround");
    u.eye = glGetUniformLocation(meshProgram, "uEye");
    glUseProgram(meshProgram);
    glUniform1i(glGetUniformLocation(meshProgram, "uTexture"), 0);
  }
  shadowProgram = gles3::CompileProgram("contact shadow", sources.shadowVertex, sources.shadowFragment);
  if (shadowProgram != 0) {
    shadowUniforms.viewProjection = glGetUniformLocation(shadowProgram, "uViewProjection");
    shadowUniforms.planeY = glGetUniformLocation(shadowProgram, "uPlaneY");
    shadowUniforms.tint = glGetUniformLocation(shadowProgram, "uTint");
  }
  uiProgram = gles3::CompileProgram("ui", sources.uiVertex, sources.uiFragment);
  if (uiProgram != 0) {
    uiTargetSize = glGetUniformLocation(uiProgram, "uTargetSize");
    glUseProgram(uiProgram);
    glUniform1i(glGetUniformLocation(uiProgram, "uTexture"), 0);
  }
  gradientProgram = gles3::CompileProgram("gradient", sources.gradientVertex, sources.gradientFragment);
  if (gradientProgram != 0) {
    gradientTop = glGetUniformLocation(gradientProgram, "uTop");
    gradientBottom = glGetUniformLocation(gradientProgram, "uBottom");
  }
  glUseProgram(0);
}

void Gles3Device::Impl::BuildMeshes() {
  for (int kind = 0; kind < kMeshKinds; ++kind) {
    const PrimitiveGeometry geometry = BuildPrimitive(static_cast<PrimitiveMesh>(kind));
    GpuMesh& mesh = meshes[kind];
    mesh.roundedBox = geometry.roundedBox;
    mesh.closed = geometry.mesh != PrimitiveMesh::Quad;
    mesh.indexCount = static_cast<GLsizei>(geometry.indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(PrimitiveVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint16_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(PrimitiveVertex);
    using namespace gles3::mesh_attr;
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PrimitiveVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PrimitiveVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PrimitiveVertex, uv)));
    glEnableVertexAttribArray(kSurface);
    glVertexAttribPointer(kSurface, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PrimitiveVertex, textured)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceStream.buffer);
    for (GLuint a = kPositionBevel; a <= kSideColor; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
      glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(0));
    }
  }
  glBindVertexArray(0);
}

// ---- planning -------------------------------------------------------------------------------------------

void Gles3Device::Impl::Plan(const RenderFrame& frame) {
  instances.clear();
  shadows.clear();
  meshBatches.clear();
  viewPlans.clear();
  for (const RenderView& view : frame.views) PlanView(frame, view);
  PlanUi(frame);
}

void Gles3Device::Impl::PlanView(const RenderFrame& frame, const RenderView& view) {
  ViewPlan plan;
  opaqueItems.clear();
  transparentItems.clear();
  for (int i = 0; i < static_cast<int>(view.meshes.size()); ++i) {
    const MeshDraw& draw = view.meshes[static_cast<std::size_t>(i)];
    if (draw.color.a <= 0.0f) continue;
    const GlTexture* texture = textures.Resolve(frame.textures, draw.texture);
    SortItem item;
    item.index = i;
    item.texture = texture;
    item.key = (static_cast<std::uint64_t>(draw.mesh) << 32) | (texture != nullptr ? draw.texture : 0u);
    const Mat4& v = view.view;
    item.depth = v.m[0][2] * draw.position.x + v.m[1][2] * draw.position.y + v.m[2][2] * draw.position.z + v.m[3][2];
    const bool transparent = draw.color.a < 1.0f || (texture != nullptr && texture->hasAlpha);
    (transparent ? transparentItems : opaqueItems).push_back(item);
  }
  std::sort(opaqueItems.begin(), opaqueItems.end(),
            [](const SortItem& a, const SortItem& b) { return a.key != b.key ? a.key < b.key : a.index < b.index; });
  std::sort(transparentItems.begin(), transparentItems.end(), [](const SortItem& a, const SortItem& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
  });
  for (std::size_t k = 0; k < opaqueItems.size(); ++k) {
    opaqueItems[k].group = k == 0 ? 0 : opaqueItems[k - 1].group + (opaqueItems[k - 1].key != opaqueItems[k].key);
  }
  if (!transparentItems.empty()) {
    const Mat4 viewProjection = view.projection * view.view;
    for (SortItem& item : transparentItems) {
      ScreenBounds(viewProjection, view.meshes[static_cast<std::size_t>(item.index)], item.bounds);
    }
    GroupTransparent(transparentItems);
  }

  auto emit = [&](const std::vector<SortItem>& items) {
    for (std::size_t k = 0; k < items.size(); ++k) {
      const SortItem& item = items[k];
      const MeshDraw& draw = view.meshes[static_cast<std::size_t>(item.index)];
      MeshInstance instance;
      instance.positionBevel[0] = draw.position.x;
      instance.positionBevel[1] = draw.position.y;
      instance.positionBevel[2] = draw.position.z;
      instance.positionBevel[3] = draw.bevel;
      instance.rotation[0] = draw.rotation.x;
      instance.rotation[1] = draw.rotation.y;
      instance.rotation[2] = draw.rotation.z;
      instance.rotation[3] = draw.rotation.w;
      instance.scaleUnlit[0] = draw.scale.x;
      instance.scaleUnlit[1] = draw.scale.y;
      instance.scaleUnlit[2] = draw.scale.z;
      instance.scaleUnlit[3] = draw.unlit ? 1.0f : 0.0f;
      CopyColor(instance.color, draw.color);
      CopyColor(instance.sideColor, draw.sideColor);
      const int index = static_cast<int>(instances.size());
      instances.push_back(instance);
      const bool sameBatch = k > 0 && items[k - 1].group == item.group && !meshBatches.empty();
      if (sameBatch) {
        ++meshBatches.back().count;
      } else {
        meshBatches.push_back({static_cast<int>(draw.mesh), item.texture, index, 1});
      }
    }
  };
  plan.opaqueBegin = static_cast<int>(meshBatches.size());
  emit(opaqueItems);
  plan.opaqueEnd = static_cast<int>(meshBatches.size());
  plan.transparentBegin = plan.opaqueEnd;
  emit(transparentItems);
  plan.transparentEnd = static_cast<int>(meshBatches.size());

  plan.shadowFirst = static_cast<int>(shadows.size());
  const ContactShadows& settings = frame.shadows;
  if (settings.enabled && settings.opacity > 0.0f) {
    for (const MeshDraw& draw : view.meshes) {
      if (!draw.castShadows || draw.color.a <= 0.0f || draw.position.y <= settings.planeY) continue;
      const GroundFootprint footprint = FootprintOf(draw.mesh, draw.position, draw.rotation, draw.scale, draw.bevel);
      const float height = std::max(0.0f, footprint.bottomY - settings.planeY);
      float rise = 0.0f;  // 0 on the plane, 1 at the fade height
      if (settings.fadeHeight > 0.0f) {
        rise = height / settings.fadeHeight;
      } else if (height > 0.0f) {
        rise = 1.0f;
      }
      if (rise >= 1.0f) continue;
      ShadowInstance shadow;
      shadow.centerAxis[0] = footprint.centerX;
      shadow.centerAxis[1] = footprint.centerZ;
      shadow.centerAxis[2] = footprint.axisX;
      shadow.centerAxis[3] = footprint.axisZ;
      shadow.shape[0] = footprint.halfU;
      shadow.shape[1] = footprint.halfV;
      shadow.shape[2] = footprint.cornerRadius;
      // A higher caster casts a wider, fainter blob.
      shadow.shape[3] = std::max(settings.softness, 0.0f) * (1.0f + rise);
      shadow.alpha = std::clamp(settings.opacity * (1.0f - rise) * std::min(draw.color.a, 1.0f), 0.0f, 1.0f);
      shadows.push_back(shadow);
    }
  }
  plan.shadowCount = static_cast<int>(shadows.size()) - plan.shadowFirst;
  viewPlans.push_back(plan);
}

void Gles3Device::Impl::PlanUi(const RenderFrame& frame) {
  uiVertices.clear();
  uiBatches.clear();
  int quads = 0;
  for (const UiDraw& draw : frame.ui) {
    if (draw.width <= 0 || draw.height <= 0) continue;
    const bool glyph = draw.kind == UiDraw::Kind::Glyph;
    if (draw.color.a <= 0.0f && !(glyph && draw.outlineColor.a > 0.0f && draw.outlineWidth > 0.0f)) continue;
    const GlTexture* texture = textures.Resolve(frame.textures, draw.texture);
    if (glyph && texture == nullptr) continue;
    UiMode mode = UiMode::Plain;
    if (glyph) {
      mode = UiMode::Glyph;
    } else if (texture != nullptr) {
      mode = texture->format == PixelFormat::R8 ? UiMode::Coverage : UiMode::Textured;
    }
    // A new draw only where this quad samples a texture other than the batch's.
    if (uiBatches.empty() ||
        (texture != nullptr && uiBatches.back().texture != nullptr && uiBatches.back().texture != texture)) {
      uiBatches.push_back({texture, quads, 0});
    } else if (texture != nullptr) {
      uiBatches.back().texture = texture;
    }
    ++uiBatches.back().quadCount;
    ++quads;

    // Rounded rectangles reach a little past their box for the antialiased (or soft) edge.
    const float grow = glyph ? 0.0f : 0.5f * std::max(draw.softness, 1.0f) + 1.0f;
    const float halfW = 0.5f * draw.width;
    const float halfH = 0.5f * draw.height;
    const float cx = draw.x + halfW;
    const float cy = draw.y + halfH;
    UiVertex vertex;
    CopyColorBytes(vertex.color, draw.color);
    CopyColorBytes(vertex.outline, draw.outlineColor);
    if (glyph) {
      vertex.shape[0] = draw.sdfPixelsPerUnit;
      vertex.shape[1] = std::max(draw.outlineColor.a > 0.0f ? draw.outlineWidth : 0.0f, 0.0f);
      vertex.shape[2] = 0;
      vertex.shape[3] = 0;
    } else {
      vertex.shape[0] = halfW;
      vertex.shape[1] = halfH;
      vertex.shape[2] = std::max(draw.cornerRadius, 0.0f);
      vertex.shape[3] = std::max(draw.softness, 0.0f);
    }
    vertex.mode = static_cast<float>(static_cast<int>(mode));
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& sign : signs) {
      const float lx = sign[0] * (halfW + grow);
      const float ly = sign[1] * (halfH + grow);
      vertex.position[0] = cx + lx;
      vertex.position[1] = cy + ly;
      vertex.local[0] = lx;
      vertex.local[1] = ly;
      vertex.uv[0] = draw.u0 + (lx + halfW) / draw.width * (draw.u1 - draw.u0);
      vertex.uv[1] = draw.v0 + (ly + halfH) / draw.height * (draw.v1 - draw.v0);
      uiVertices.push_back(vertex);
    }
  }
}

void Gles3Device::Impl::Upload() {
  UploadStream(GL_ARRAY_BUFFER, instanceStream, instances.data(), instances.size() * sizeof(MeshInstance));
  UploadStream(GL_ARRAY_BUFFER, shadowStream, shadows.data(), shadows.size() * sizeof(ShadowInstance));
  UploadStream(GL_ARRAY_BUFFER, uiStream, uiVertices.data(), uiVertices.size() * sizeof(UiVertex));
  const auto quads = static_cast<GLsizeiptr>(uiVertices.size() / 4);
  if (quads > uiIndexQuads) {
    // The quad index list only grows; it is the same for every frame.
    uiIndexQuads = std::max<GLsizeiptr>(quads + quads / 2, 256);
    uiIndexData.resize(static_cast<std::size_t>(uiIndexQuads) * 6);
    for (GLsizeiptr q = 0; q < uiIndexQuads; ++q) {
      const auto base = static_cast<std::uint32_t>(q * 4);
      const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
      std::copy(quad, quad + 6, uiIndexData.begin() + q * 6);
    }
    glBindVertexArray(uiVao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiIndexData.size() * sizeof(std::uint32_t)),
                 uiIndexData.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
  }
}

// ---- drawing --------------------------------------------------------------------------------------------

void Gles3Device::Impl::Render(const RenderFrame& frame, GLuint framebuffer) {
  stats = {};
  if (frame.width <= 0 || frame.height <= 0) return;
  Plan(frame);
  Upload();

  // The window's views go offscreen when asked to (a lower resolution, or multisampling the window lacks),
  // and are stretched onto the window before the UI is drawn over them at the window's own resolution.
  int viewWidth = frame.width, viewHeight = frame.height;
  bool offscreenViews = framebuffer == 0 && !frame.views.empty() && (viewScale < 1.0f || viewSamples > 0);
  if (offscreenViews) {
    viewWidth = std::max(1, static_cast<int>(std::lround(frame.width * viewScale)));
    viewHeight = std::max(1, static_cast<int>(std::lround(frame.height * viewScale)));
    offscreenViews = viewTarget.Ensure(viewWidth, viewHeight, std::max(1, viewSamples));
    if (!offscreenViews) viewWidth = frame.width, viewHeight = frame.height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, offscreenViews ? viewTarget.DrawFramebuffer() : framebuffer);
  glViewport(0, 0, viewWidth, viewHeight);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glFrontFace(GL_CW);  // the shapes wind counter-clockwise from outside in a left-handed world
  glCullFace(GL_BACK);
  const bool firstClears = !frame.views.empty() && frame.views.front().clear != ClearMode::DepthOnly;
  if (!firstClears) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  SetFrameUniforms(frame);

  for (std::size_t i = 0; i < frame.views.size(); ++i) {
    const RenderView& view = frame.views[i];
    const ViewPlan& plan = viewPlans[i];
    Clear(view);
    DrawMeshes(view, plan.opaqueBegin, plan.opaqueEnd, false);
    DrawShadows(view, plan, frame.shadows.planeY);
    DrawMeshes(view, plan.transparentBegin, plan.transparentEnd, true);
  }
  if (offscreenViews) {
    viewTarget.BlitColorTo(framebuffer, frame.width, frame.height);
    glViewport(0, 0, frame.width, frame.height);
  }
  DrawUi(frame);

  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_TRUE);
  gles3::CheckGlErrors("Gles3Device::Draw");
}

void Gles3Device::Impl::SetFrameUniforms(const RenderFrame& frame) {
  if (meshProgram == 0) return;
  const Lighting& light = frame.light;
  Vec3 travel = Normalized(light.direction);
  if (Length(travel) == 0) travel = {0, -1, 0};
  const float ambient = std::max(light.ambientStrength, 0.0f);
  const float direct = std::max(light.intensity, 0.0f) * std::max(1.0f - ambient, 0.0f);
  glUseProgram(meshProgram);
  glUniform3f(meshUniforms.lightTravel, travel.x, travel.y, travel.z);
  glUniform3f(meshUniforms.lightColor, ToLinear(light.color.r) * direct, ToLinear(light.color.g) * direct,
              ToLinear(light.color.b) * direct);
  glUniform3f(meshUniforms.ambientSky, ToLinear(light.ambientSky.r) * ambient, ToLinear(light.ambientSky.g) * ambient,
              ToLinear(light.ambientSky.b) * ambient);
  glUniform3f(meshUniforms.ambientGround, ToLinear(light.ambientGround.r) * ambient,
              ToLinear(light.ambientGround.g) * ambient, ToLinear(light.ambientGround.b) * ambient);
}

void Gles3Device::Impl::Clear(const RenderView& view) {
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearDepthf(1.0f);
  glClearStencil(0);
  switch (view.clear) {
    case ClearMode::Gradient:
      if (gradientProgram != 0) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_STENCIL_TEST);
        glUseProgram(gradientProgram);
        glUniform4f(gradientTop, view.clearTop.r, view.clearTop.g, view.clearTop.b, view.clearTop.a);
        glUniform4f(gradientBottom, view.clearBottom.r, view.clearBottom.g, view.clearBottom.b, view.clearBottom.a);
        glBindVertexArray(gradientVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        CountDraw(1);
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      } else {
        glClearColor(0.5f * (view.clearTop.r + view.clearBottom.r), 0.5f * (view.clearTop.g + view.clearBottom.g),
                     0.5f * (view.clearTop.b + view.clearBottom.b), 0.5f * (view.clearTop.a + view.clearBottom.a));
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      }
      break;
    case ClearMode::SolidColor:
      glClearColor(view.clearTop.r, view.clearTop.g, view.clearTop.b, view.clearTop.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    case ClearMode::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
  }
}

void Gles3Device::Impl::DrawMeshes(const RenderView& view, int begin, int end, bool transparent) {
  if (meshProgram == 0 || begin == end) return;
  glUseProgram(meshProgram);
  const Mat4 viewProjection = view.projection * view.view;
  glUniformMatrix4fv(meshUniforms.viewProjection, 1, GL_FALSE, viewProjection.Data());
  glUniform3f(meshUniforms.eye, view.eye.x, view.eye.y, view.eye.z);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  if (transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the program writes premultiplied colour
    glDepthMask(GL_FALSE);
    glDisable(GL_STENCIL_TEST);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Mark what the opaque meshes cover: contact shadows fall only there.
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, instanceStream.buffer);
  int boundMesh = -1;
  for (int b = begin; b < end; ++b) {
    const MeshBatch& batch = meshBatches[static_cast<std::size_t>(b)];
    const GpuMesh& mesh = meshes[batch.mesh];
    if (batch.mesh != boundMesh) {
      glBindVertexArray(mesh.vao);
      glUniform1i(meshUniforms.roundedBox, mesh.roundedBox ? 1 : 0);
      if (mesh.closed) {
        glEnable(GL_CULL_FACE);
      } else {
        glDisable(GL_CULL_FACE);
      }
      boundMesh = batch.mesh;
    }
    int textureMode = 0;
    if (batch.texture != nullptr) textureMode = batch.texture->format == PixelFormat::R8 ? 2 : 1;
    glUniform1i(meshUniforms.textureMode, textureMode);
    glBindTexture(GL_TEXTURE_2D, batch.texture != nullptr ? batch.texture->id : textures.White());
    const std::size_t base = static_cast<std::size_t>(batch.first) * sizeof(MeshInstance);
    using namespace gles3::mesh_attr;
    const GLsizei stride = sizeof(MeshInstance);
    glVertexAttribPointer(kPositionBevel, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(MeshInstance, positionBevel)));
    glVertexAttribPointer(kRotation, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, rotation)));
    glVertexAttribPointer(kScaleUnlit, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(MeshInstance, scaleUnlit)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(kSideColor, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, sideColor)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, Offset(0), batch.count);
    CountDraw(mesh.indexCount / 3 * batch.count);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_STENCIL_TEST);
}

void Gles3Device::Impl::DrawShadows(const RenderView& view, const ViewPlan& plan, float planeY) {
  if (shadowProgram == 0 || plan.shadowCount == 0) return;
  glUseProgram(shadowProgram);
  const Mat4 viewProjection = view.projection * view.view;
  glUniformMatrix4fv(shadowUniforms.viewProjection, 1, GL_FALSE, viewProjection.Data());
  glUniform1f(shadowUniforms.planeY, planeY + kShadowLift);
  glUniform3f(shadowUniforms.tint, kShadowTint[0], kShadowTint[1], kShadowTint[2]);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);
  glDisable(GL_CULL_FACE);
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0x00);
  glStencilFunc(GL_EQUAL, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE);
  glBindVertexArray(shadowVao);
  glBindBuffer(GL_ARRAY_BUFFER, shadowStream.buffer);
  const std::size_t base = static_cast<std::size_t>(plan.shadowFirst) * sizeof(ShadowInstance);
  const GLsizei stride = sizeof(ShadowInstance);
  using namespace gles3::shadow_attr;
  glVertexAttribPointer(kCenterAxis, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(base + offsetof(ShadowInstance, centerAxis)));
  glVertexAttribPointer(kShape, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(ShadowInstance, shape)));
  glVertexAttribPointer(kAlpha, 1, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(ShadowInstance, alpha)));
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, plan.shadowCount);
  CountDraw(2 * plan.shadowCount);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_STENCIL_TEST);
  glStencilMask(0xFF);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Gles3Device::Impl::DrawUi(const RenderFrame& frame) {
  if (uiProgram == 0 || uiBatches.empty()) return;
  glUseProgram(uiProgram);
  glUniform2f(uiTargetSize, static_cast<float>(frame.width), static_cast<float>(frame.height));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao);
  for (const UiBatch& batch : uiBatches) {
    glBindTexture(GL_TEXTURE_2D, batch.texture != nullptr ? batch.texture->id : textures.White());
    const std::size_t first = static_cast<std::size_t>(batch.firstQuad) * 6 * sizeof(std::uint32_t);
    glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT, Offset(first));
    CountDraw(2 * batch.quadCount);
  }
  glDisable(GL_BLEND);
}

// ---- the device -----------------------------------------------------------------------------------------

Gles3Device::Gles3Device() : Gles3Device(gles3::DefaultShaderSources()) {}

Gles3Device::Gles3Device(const gles3::ShaderSources& sources) : impl_(std::make_unique<Impl>(sources)) {}

Gles3Device::~Gles3Device() = default;

void Gles3Device::Draw(const RenderFrame& frame) { impl_->Render(frame, 0); }

std::optional<Bitmap> Gles3Device::DrawToBitmap(const RenderFrame& frame) {
  if (frame.width <= 0 || frame.height <= 0) return std::nullopt;
  if (!impl_->offscreen.Ensure(frame.width, frame.height)) return std::nullopt;
  impl_->offscreenMade = true;
  impl_->Render(frame, impl_->offscreen.DrawFramebuffer());
  Bitmap bitmap;
  if (!impl_->offscreen.Read(bitmap)) return std::nullopt;
  return bitmap;
}

std::optional<Bitmap> Gles3Device::ReadWindowPixels(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  gles3::CheckGlErrors("before ReadWindowPixels");
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  Bitmap bitmap;
  if (!gles3::ReadFramebuffer(width, height, bitmap)) return std::nullopt;
  return bitmap;
}

RenderStats Gles3Device::LastStats() const { return impl_->stats; }

bool Gles3Device::Ready() const {
  return impl_->meshProgram != 0 && impl_->shadowProgram != 0 && impl_->uiProgram != 0 && impl_->gradientProgram != 0;
}

void Gles3Device::SetViewResolution(float scale, int samples) {
  impl_->viewScale = std::clamp(scale, 0.25f, 1.0f);
  impl_->viewSamples = std::max(0, samples);
}

int Gles3Device::OffscreenSamples() const { return impl_->offscreenMade ? impl_->offscreen.Samples() : 0; }

int Gles3Device::TextureUploads() const { return impl_->textures.Uploads(); }

}  // namespace engine
