#include "drivers/gles3/Gles3Device.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <utility>
#include <vector>

#include "drivers/gles3/FramePlan.hpp"
#include "drivers/gles3/GlAsyncReader.hpp"
#include "drivers/gles3/GlOffscreenTarget.hpp"
#include "drivers/gles3/GlProgram.hpp"
#include "drivers/gles3/GlTextureCache.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/PrimitiveGeometry.hpp"

namespace engine {

namespace {

using gles3::FramePlan;
using gles3::GlTexture;
using gles3::MeshBatch;
using gles3::MeshInstance;
using gles3::ShaderSources;
using gles3::ShadowInstance;
using gles3::UiBatch;
using gles3::UiVertex;
using gles3::ViewPlan;

// BuildMeshes casts 0 to 3 to PrimitiveMesh and MeshBatch::mesh indexes the result, so this must
// grow when a mesh kind is added.
constexpr int kMeshKinds = 4;
constexpr float kShadowLift = 0.01f;  // world units above the plane, against depth fighting
// Contact shadows darken towards this colour (multiplied into the target), never to black.
constexpr float kShadowTint[3] = {0.16f, 0.22f, 0.32f};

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

// Uses the same exponent as ToLinear in the mesh fragment shader; light and surface colours must
// be linearised alike.
float ToLinear(float c) { return std::pow(std::max(c, 0.0f), 2.2f); }

// A colour buffer alone, no depth, into which copies of pictures go (RGB565 or RGBA8, formats every GL ES 3
// GPU draws into, so it is not asked: each ask is a wait for the GPU).
class CopyTarget {
 public:
  CopyTarget() = default;
  ~CopyTarget() { Release(); }
  CopyTarget(const CopyTarget&) = delete;
  CopyTarget& operator=(const CopyTarget&) = delete;

  void Ensure(int width, int height, GLenum format) {
    if (framebuffer_ != 0 && width == width_ && height == height_ && format == format_) return;
    Release();
    width_ = width;
    height_ = height;
    format_ = format;
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  GLuint Framebuffer() const { return framebuffer_; }

 private:
  void Release() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_ != 0) glDeleteRenderbuffers(1, &colour_);
    framebuffer_ = colour_ = 0;
  }
  GLuint framebuffer_ = 0, colour_ = 0;
  int width_ = 0, height_ = 0;
  GLenum format_ = 0;
};

// With a buffer bound, GL reads the pointer argument of attribute and index calls as a byte offset
// into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// One upload per stream and frame: the old storage is orphaned so the GPU never waits on it.
void UploadStream(GLenum target, GpuStream& stream, const void* data, std::size_t bytes) {
  // An empty stream keeps its old content, which is harmless because no batch or shadow count
  // refers to it then.
  if (bytes == 0) return;
  glBindBuffer(target, stream.buffer);
  const auto size = static_cast<GLsizeiptr>(bytes);
  // Grows to one and a half times the need, so slowly rising counts do not resize the buffer each
  // frame: 10000 bytes reserve 15000. Capacity never shrinks.
  if (size > stream.capacity) stream.capacity = std::max<GLsizeiptr>(size + size / 2, 4096);
  glBufferData(target, stream.capacity, nullptr, GL_DYNAMIC_DRAW);
  glBufferSubData(target, 0, size, data);
}

}  // namespace

struct Gles3Device::Impl {
  explicit Impl(const ShaderSources& sources);
  ~Impl();

  void Render(const RenderFrame& frame, GLuint framebuffer);

  void Upload();

  // GPU side.
  void SetFrameUniforms(const RenderFrame& frame);
  void Clear(const RenderFrame& frame, const RenderView& view, const ViewPlan& plan);
  void DrawMeshes(const RenderView& view, const std::vector<MeshBatch>& batches, int begin, int end, bool transparent);
  void DrawShadows(const RenderView& view, const ViewPlan& plan, float planeY);
  void DrawUi(const RenderFrame& frame);
  // The UI program and its state, with a texture of each kind bound: the view gradients and the UI then
  // draw in the same pipeline.
  void BindUi(const RenderFrame& frame);
  // The views drawn offscreen onto the window: resolved straight onto it where it can take them (true), else
  // resolved in the target and stretched over it (false: the picture is the target's resolved one).
  bool PutViewsOnWindow(const RenderFrame& frame, GLuint framebuffer);
  // On the window's second frame (the first is on screen): draws that cover nothing, so the driver builds
  // the pipelines the first board needs now and not at that board, where they would stall the game.
  // The first board's pipelines, built by draws that cover no pixel into the bound target; with
  // `gradient`, the UI program's too (where the views' gradient is drawn in a target of its own).
  void WarmUp(const RenderFrame& frame, bool gradient);
  // After the window's second and third frames: the same for frames drawn offscreen (the clip recorder's, from
  // the first board on), whose target has a colour format of its own and so pipelines of their own. A tiny
  // target of that format takes the start screen's draws, then the first board's kinds and a resolve.
  void WarmOffscreen(const RenderFrame& frame, int step);
  // Starts the read asked for by StartAsyncRead from the window frame's views, already drawn into
  // `viewsFramebuffer` (width × height, not multisampled), when they show its camera: false when they do not.
  bool ReadWindowViews(const RenderFrame& frame, GLuint viewsFramebuffer, int width, int height);
  // Starts reading the batch's copies, if it holds any (binds its own read framebuffer), or keeps them on the
  // GPU while reads are held (`full`: the batch is full, and the oldest held goes beyond what is held; else a
  // flush takes it as it is, with all those held).
  void ReadBatch(bool full = true);
  // Draws a frame into the asynchronous reads' target and starts reading it.
  bool DrawAndRead(const RenderFrame& frame);
  void CountDraw(GLsizei triangles) {
    ++stats.drawCalls;
    stats.triangles += triangles;
  }

  void BuildMeshes();
  void BuildPrograms(const ShaderSources& sources);

  // Programs and their uniforms.
  GLuint meshProgram = 0, shadowProgram = 0, uiProgram = 0;
  struct {
    GLint viewProjection = -1, roundedBox = -1, textureMode = -1, lightTravel = -1, lightColor = -1, ambientSky = -1,
          ambientGround = -1, eye = -1;
  } meshUniforms;
  struct {
    GLint viewProjection = -1, planeY = -1, tint = -1;
  } shadowUniforms;
  GLint uiTargetSize = -1;

  GpuMesh meshes[kMeshKinds];
  GLuint shadowVao = 0, shadowCorners = 0;
  GLuint uiVao = 0, uiIndices = 0;
  GLsizeiptr uiIndexQuads = 0;
  GpuStream instanceStream, shadowStream, uiStream;

  gles3::GlTextureCache textures;
  // The textures the UI's two units hold (the cache's, which stay valid as long as it lives); null: none yet.
  const GlTexture* uiColour = nullptr;
  const GlTexture* uiCoverage = nullptr;
  gles3::GlOffscreenTarget offscreen;
  bool offscreenMade = false;
  // The small target of the asynchronous reads (clip frames), and the reads under way.
  gles3::GlOffscreenTarget asyncTarget;
  gles3::GlAsyncReader asyncReader;
  // Reads of a single camera's view taken from the window's next frame (ReadViewsFromWindow): the frame
  // asked for, until then; the targets its views are halved through; the batch of copies that waits to be
  // read (in a read of several pictures, which waits for the GPU once where one read a picture would wait
  // for it at each).
  static constexpr int kReadBatch = 4;
  bool readsFromWindow = false;
  std::optional<RenderFrame> windowRead;
  const void* lastWindowCamera = nullptr;  // the camera the window's last frame showed alone, if any
  gles3::GlOffscreenTarget windowReadHalves[3];
  std::unique_ptr<CopyTarget> windowReadBatch = std::make_unique<CopyTarget>();
  int batchedReads = 0, batchWidth = 0, batchHeight = 0;
  // Batches kept on the GPU until flushed (HoldAsyncReads), oldest first, at most holdBatches of them; the
  // targets of those read or dropped wait in `spareBatches`.
  struct HeldBatch {
    std::unique_ptr<CopyTarget> target;
    int width = 0, height = 0, pictures = 0;
    PixelFormat format = PixelFormat::RGBA8;
  };
  std::deque<HeldBatch> heldBatches;
  std::vector<std::unique_ptr<CopyTarget>> spareBatches;
  std::size_t holdBatches = 0;
  int HeldPictures() const {
    int pictures = 0;
    for (const HeldBatch& held : heldBatches) pictures += held.pictures;
    return pictures;
  }
  // Starts the reads of the held batches, oldest first, as far as the reader has room.
  void ReadHeld();
  // Adds a picture to the batch: `source`'s lower-left width × height pixels stretched to the batch's size.
  bool AddToBatch(GLuint source, int width, int height, int pictureWidth, int pictureHeight);
  // The format of the batch's pictures (ReadViewsFromWindow), and whether the GPU was asked if it reads RGB565.
  PixelFormat windowReadFormat = PixelFormat::RGBA8;
  bool rgb565Asked = false;
  // Makes the batch's target for pictures of width × height in the format asked for (RGBA8 from then on when
  // the GPU cannot read RGB565); false when it cannot be made.
  bool EnsureReadBatch(int width, int height);
  // The window's views drawn offscreen (SetViewResolution): at this share of the window's size, multisampled.
  gles3::GlOffscreenTarget viewTarget;
  gles3::GlOffscreenTarget warmTarget;  // see WarmOffscreen
  float viewScale = 1.0f;
  int viewSamples = 0;

  // CPU side: every instance, shadow and UI vertex of the frame, and the draws that use them.
  gles3::FramePlanner planner;
  const FramePlan& planned() const { return planner.Last(); }
  std::vector<std::uint32_t> uiIndexData;

  RenderStats stats;
  long windowFrames = 0;  // frames drawn to the window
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

  glBindVertexArray(0);

  gles3::CheckGlErrors("Gles3Device setup");
}

Gles3Device::Impl::~Impl() {
  for (GpuMesh& mesh : meshes) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
  }
  const GLuint vaos[2] = {shadowVao, uiVao};
  glDeleteVertexArrays(2, vaos);
  const GLuint buffers[5] = {shadowCorners, uiIndices, instanceStream.buffer, shadowStream.buffer, uiStream.buffer};
  glDeleteBuffers(5, buffers);
  for (GLuint program : {meshProgram, shadowProgram, uiProgram}) {
    if (program != 0) glDeleteProgram(program);
  }
}

void Gles3Device::Impl::BuildPrograms(const ShaderSources& sources) {
  gles3::PendingProgram mesh = gles3::StartProgram("mesh", sources.meshVertex, sources.meshFragment);
  gles3::PendingProgram shadow = gles3::StartProgram("contact shadow", sources.shadowVertex, sources.shadowFragment);
  gles3::PendingProgram ui = gles3::StartProgram("ui", sources.uiVertex, sources.uiFragment);
  meshProgram = gles3::FinishProgram(mesh);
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
  shadowProgram = gles3::FinishProgram(shadow);
  if (shadowProgram != 0) {
    shadowUniforms.viewProjection = glGetUniformLocation(shadowProgram, "uViewProjection");
    shadowUniforms.planeY = glGetUniformLocation(shadowProgram, "uPlaneY");
    shadowUniforms.tint = glGetUniformLocation(shadowProgram, "uTint");
  }
  uiProgram = gles3::FinishProgram(ui);
  if (uiProgram != 0) {
    uiTargetSize = glGetUniformLocation(uiProgram, "uTargetSize");
    glUseProgram(uiProgram);
    glUniform1i(glGetUniformLocation(uiProgram, "uTexture"), 0);
    glUniform1i(glGetUniformLocation(uiProgram, "uCoverage"), 1);
  }
  glUseProgram(0);
}

void Gles3Device::Impl::BuildMeshes() {
  for (int kind = 0; kind < kMeshKinds; ++kind) {
    const PrimitiveGeometry geometry = BuildPrimitive(static_cast<PrimitiveMesh>(kind));
    GpuMesh& mesh = meshes[kind];
    mesh.roundedBox = geometry.roundedBox;
    // The flat quad is meant to be seen from both sides, so DrawMeshes turns culling off for it.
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
    // The indices are 16 bits wide, which DrawMeshes repeats as GL_UNSIGNED_SHORT; the two must
    // agree.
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
    // Reads two floats beginning at textured, so the side colour flag has to follow it directly in
    // PrimitiveVertex.
    glVertexAttribPointer(kSurface, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PrimitiveVertex, textured)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceStream.buffer);
    // Relies on the instance locations being consecutive, from kPositionBevel (4) to kSideColor
    // (8). DrawMeshes moves the offsets for each batch.
    for (GLuint a = kPositionBevel; a <= kSideColor; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
      glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(0));
    }
  }
  glBindVertexArray(0);
}

void Gles3Device::Impl::Upload() {
  UploadStream(GL_ARRAY_BUFFER, instanceStream, planned().instances.data(),
               planned().instances.size() * sizeof(MeshInstance));
  UploadStream(GL_ARRAY_BUFFER, shadowStream, planned().shadows.data(),
               planned().shadows.size() * sizeof(ShadowInstance));
  UploadStream(GL_ARRAY_BUFFER, uiStream, planned().uiVertices.data(), planned().uiVertices.size() * sizeof(UiVertex));
  const auto quads = static_cast<GLsizeiptr>(planned().uiVertices.size() / 4);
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
  // The window's views go offscreen when asked to (a lower resolution, or multisampling the window lacks),
  // and are stretched onto the window before the UI is drawn over them at the window's own resolution.
  int viewWidth = frame.width, viewHeight = frame.height;
  const bool viewsGoOffscreen = framebuffer == 0 && (viewScale < 1.0f || viewSamples > 0);
  // The second window frame builds the pipelines of the first board where its views will be drawn, though
  // this frame may have none (the title covers the stage).
  const bool warmUp = framebuffer == 0 && windowFrames == 1;
  bool offscreenViews = viewsGoOffscreen && (!frame.views.empty() || warmUp);
  if (offscreenViews) {
    viewWidth = std::max(1, static_cast<int>(std::lround(frame.width * viewScale)));
    viewHeight = std::max(1, static_cast<int>(std::lround(frame.height * viewScale)));
    // Without alpha, as the window is: the samples can then be resolved straight onto it.
    offscreenViews =
        viewTarget.Ensure(viewWidth, viewHeight, std::max(1, viewSamples),
                          gles3::GlOffscreenTarget::Completeness::Later, gles3::GlOffscreenTarget::Colour::RGB8);
    if (!offscreenViews) viewWidth = frame.width, viewHeight = frame.height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, offscreenViews ? viewTarget.DrawFramebuffer() : framebuffer);
  glViewport(0, 0, viewWidth, viewHeight);
  // Before the frame's streams are uploaded.
  if (warmUp) WarmUp(frame, offscreenViews);
  if (offscreenViews && frame.views.empty()) {
    // Putting the views on the window is built now too: black, as the window is cleared.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    PutViewsOnWindow(frame, framebuffer);
    offscreenViews = false;
    viewWidth = frame.width, viewHeight = frame.height;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, viewWidth, viewHeight);
  }
  planner.Plan(frame, textures);
  Upload();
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
    const ViewPlan& plan = planned().viewPlans[i];
    Clear(frame, view, plan);
    DrawMeshes(view, planned().meshBatches, plan.opaqueBegin, plan.opaqueEnd, false);
    DrawShadows(view, plan, frame.shadows.planeY);
    DrawMeshes(view, planned().meshBatches, plan.transparentBegin, plan.transparentEnd, true);
  }
  const bool viewsOnWindow = !offscreenViews || PutViewsOnWindow(frame, framebuffer);
  bool windowReadDone = false;
  if (framebuffer == 0 && windowRead) {
    windowReadDone = viewsOnWindow ? ReadWindowViews(frame, 0, frame.width, frame.height)
                                   : ReadWindowViews(frame, viewTarget.ResolvedFramebuffer(), viewWidth, viewHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  }
  glViewport(0, 0, frame.width, frame.height);
  DrawUi(frame);
  if (framebuffer == 0) {
    ++windowFrames;
    if (windowFrames == 2 || windowFrames == 3) WarmOffscreen(frame, static_cast<int>(windowFrames - 2));
  }
  if (framebuffer == 0) lastWindowCamera = frame.views.size() == 1 ? frame.views.front().camera : nullptr;
  if (framebuffer == 0 && windowRead) {
    const std::optional<RenderFrame> asked = std::exchange(windowRead, std::nullopt);
    // A frame that only names its camera cannot be drawn: the window no longer shows it, the read is dropped.
    if (!windowReadDone && !asked->copyFromWindowOnly) {
      // The window showed no view of that camera: it is drawn for the read, the window's figures kept.
      const RenderStats windowStats = stats;
      DrawAndRead(*asked);
      stats = windowStats;
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
      glViewport(0, 0, frame.width, frame.height);
    }
  }

  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_TRUE);
  gles3::CheckGlErrors("Gles3Device::Draw");
}

bool Gles3Device::Impl::PutViewsOnWindow(const RenderFrame& frame, GLuint framebuffer) {
  if (viewTarget.ResolveOnto(framebuffer, frame.width, frame.height)) return true;
  viewTarget.BlitColorTo(framebuffer, frame.width, frame.height);
  return false;
}

void Gles3Device::Impl::SetFrameUniforms(const RenderFrame& frame) {
  if (meshProgram == 0) return;
  const Lighting& light = frame.light;
  Vec3 travel = Normalized(light.direction);
  // A zero direction cannot be normalised; the light then shines straight down.
  if (Length(travel) == 0) travel = {0, -1, 0};
  const float ambient = std::max(light.ambientStrength, 0.0f);
  // Ambient and direct light share a total: ambient 0.4 and intensity 1 leave 0.6 for direct
  // light. An ambient strength of 1 or more turns direct light off.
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

void Gles3Device::Impl::Clear(const RenderFrame& frame, const RenderView& view, const ViewPlan& plan) {
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearDepthf(1.0f);
  glClearStencil(0);
  switch (view.clear) {
    case ClearMode::Gradient:
      if (uiProgram != 0 && plan.gradientQuad >= 0) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        BindUi(frame);
        const std::size_t first = static_cast<std::size_t>(plan.gradientQuad) * 6 * sizeof(std::uint32_t);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, Offset(first));
        CountDraw(2);
        glDisable(GL_BLEND);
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

void Gles3Device::Impl::DrawMeshes(const RenderView& view, const std::vector<MeshBatch>& batches, int begin, int end,
                                   bool transparent) {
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
    const MeshBatch& batch = batches[static_cast<std::size_t>(b)];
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
  // Pulls the shadow's depth slightly towards the camera, in addition to the lift, so that it wins
  // against the surface it lies on.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);
  glDisable(GL_CULL_FACE);
  glEnable(GL_STENCIL_TEST);
  // The shadow pass reads the mark but must not change it, since overlapping shadows all test
  // against it.
  glStencilMask(0x00);
  glStencilFunc(GL_EQUAL, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glEnable(GL_BLEND);
  // The target colour is multiplied by the shader's output and its alpha is kept. A target red of
  // 0.8 at half shadow, with tint 0.16, becomes 0.8 * 0.58 = 0.464. Multiplication gives the same
  // result in any order, so shadows need no sorting.
  glBlendFuncSeparate(GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE);
  glBindVertexArray(shadowVao);
  glBindBuffer(GL_ARRAY_BUFFER, shadowStream.buffer);
  // Skips the shadows of earlier views, which share the buffer.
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

void Gles3Device::Impl::WarmOffscreen(const RenderFrame& frame, int step) {
  constexpr int kSide = 4;
  if (!warmTarget.Ensure(kSide, kSide, 4, gles3::GlOffscreenTarget::Completeness::Later)) return;
  const RenderStats kept = stats;
  if (step == 0) {
    RenderFrame small = frame;
    small.width = small.height = kSide;
    Render(small, warmTarget.DrawFramebuffer());
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, warmTarget.DrawFramebuffer());
    glViewport(0, 0, kSide, kSide);
    WarmUp(frame, false);
    warmTarget.BindForRead();
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, frame.width, frame.height);
  stats = kept;  // none of these is a draw of the frame's
}

void Gles3Device::Impl::WarmUp(const RenderFrame& frame, bool gradient) {
  // The first board's tiles, cells and marks are drawn see-through with smooth colour pictures, and it brings
  // the first contact shadows: those pipelines are built now. (Each one costs the software rasteriser about
  // as long as a whole frame, so the kinds the first frame built already, or none draws later, are left out.)
  const GlTexture* picture = nullptr;
  if (frame.textures != nullptr) {
    for (TextureId id = 1; id <= frame.textures->Count() && picture == nullptr; ++id) {
      if (!frame.textures->Painted(id)) continue;  // art nobody has shown yet waits until it is
      const TextureEntry* entry = frame.textures->Get(id);
      const GlTexture* texture = textures.Resolve(frame.textures, id);
      if (texture != nullptr && entry->smooth && texture->format == PixelFormat::RGBA8) picture = texture;
    }
  }
  const RenderStats before = stats;
  const RenderView view;  // zero-sized instances cover no pixel wherever they are seen from
  const MeshInstance noMesh{};
  UploadStream(GL_ARRAY_BUFFER, instanceStream, &noMesh, sizeof noMesh);
  // The board's slab, opaque and plain: the first frame has not drawn it when the title covered the stage.
  const std::vector<MeshBatch> slab{{static_cast<int>(PrimitiveMesh::Cube), nullptr, 0, 1}};
  DrawMeshes(view, slab, 0, 1, false);
  if (picture != nullptr) {
    // Boxes (tiles) and quads (cells, marks): the vertex stages differ with the meshes' vertex layouts.
    const std::vector<MeshBatch> batches{{static_cast<int>(PrimitiveMesh::Cube), picture, 0, 1},
                                         {static_cast<int>(PrimitiveMesh::Quad), picture, 0, 1}};
    DrawMeshes(view, batches, 0, 2, true);
  }
  const ShadowInstance noShadow{};  // no size and no darkness
  UploadStream(GL_ARRAY_BUFFER, shadowStream, &noShadow, sizeof noShadow);
  ViewPlan plan;
  plan.shadowCount = 1;
  DrawShadows(view, plan, 0.0f);
  if (gradient && uiProgram != 0 && uiIndexQuads > 0) {
    const UiVertex noQuad[4]{};  // no size, so no pixel
    UploadStream(GL_ARRAY_BUFFER, uiStream, noQuad, sizeof noQuad);
    BindUi(frame);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, Offset(0));
    glDisable(GL_BLEND);
  }
  stats = before;  // none of these is a draw of the frame's
}

void Gles3Device::Impl::BindUi(const RenderFrame& frame) {
  glUseProgram(uiProgram);
  glUniform2f(uiTargetSize, static_cast<float>(frame.width), static_cast<float>(frame.height));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Colour pictures on unit 0, single-channel ones (the font, coverage masks) on unit 1, and each unit keeps
  // the last texture of its kind: every UI draw then samples the same kinds of texture, so a software
  // driver builds one pipeline for all of them rather than one per kind. Before the first UI draw (a view's
  // gradient), the units take the frame's first textures of each kind, not stand-ins sampled otherwise.
  for (const UiBatch& batch : planned().uiBatches) {
    if (batch.texture == nullptr) continue;
    const GlTexture*& kept = batch.texture->format == PixelFormat::R8 ? uiCoverage : uiColour;
    if (kept == nullptr) kept = batch.texture;
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, uiCoverage != nullptr ? uiCoverage->id : textures.WhiteCoverage());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, uiColour != nullptr ? uiColour->id : textures.White());
  glBindVertexArray(uiVao);
}

void Gles3Device::Impl::DrawUi(const RenderFrame& frame) {
  if (uiProgram == 0 || planned().uiBatches.empty()) return;
  BindUi(frame);
  for (const UiBatch& batch : planned().uiBatches) {
    if (batch.texture != nullptr && batch.texture->format == PixelFormat::R8) {
      uiCoverage = batch.texture;
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, batch.texture->id);
      glActiveTexture(GL_TEXTURE0);
    } else if (batch.texture != nullptr) {
      uiColour = batch.texture;
      glBindTexture(GL_TEXTURE_2D, batch.texture->id);
    }
    const std::size_t first = static_cast<std::size_t>(batch.firstQuad) * 6 * sizeof(std::uint32_t);
    glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT, Offset(first));
    CountDraw(2 * batch.quadCount);
  }
  glDisable(GL_BLEND);
}

// ---- the device -----------------------------------------------------------------------------------------

Gles3Device::Gles3Device() : Gles3Device(gles3::DefaultShaderSources()) {}

Gles3Device::Gles3Device(const gles3::ShaderSources& sources) : impl_(std::make_unique<Impl>(sources)) {}

// Defined here, where Impl is a complete type, as std::unique_ptr needs when it deletes it.
Gles3Device::~Gles3Device() = default;

// Framebuffer 0 is the window's own.
void Gles3Device::Draw(const RenderFrame& frame) { impl_->Render(frame, 0); }

// Runs the same path as Draw into an off-screen target, so LastStats afterwards describes this
// frame. An empty size, a target that cannot be made or a failed read gives no bitmap.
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
  // In debug builds this takes up errors still pending from earlier calls, so they are not blamed
  // on the read.
  gles3::CheckGlErrors("before ReadWindowPixels");
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  Bitmap bitmap;
  if (!gles3::ReadFramebuffer(width, height, bitmap)) return std::nullopt;
  return bitmap;
}

RenderStats Gles3Device::LastStats() const { return impl_->stats; }

bool Gles3Device::Impl::DrawAndRead(const RenderFrame& frame) {
  if (!asyncTarget.Ensure(frame.width, frame.height)) return false;
  Render(frame, asyncTarget.DrawFramebuffer());
  if (!asyncTarget.BindForRead()) return false;
  bool started = false;
  if (readsFromWindow) {
    // With the copies from the window, in their order: into the batch as they are.
    started = AddToBatch(asyncTarget.ResolvedFramebuffer(), frame.width, frame.height, frame.width, frame.height);
  } else {
    ReadBatch();  // the older pictures first
    ReadHeld();
    started = asyncReader.Start(frame.width, frame.height);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return started;
}

bool Gles3Device::Impl::ReadWindowViews(const RenderFrame& frame, GLuint viewsFramebuffer, int width, int height) {
  const RenderFrame& asked = *windowRead;
  const void* camera = asked.views.front().camera;
  if (camera == nullptr || frame.views.size() != 1 || frame.views.front().camera != camera) return false;
  // Halved until within twice the size asked for, then stretched to it: each step filters 2 × 2 pixels, so
  // the small picture keeps the edges smooth, where a single stretch would skip most of the pixels.
  GLuint source = viewsFramebuffer;
  int sourceWidth = width, sourceHeight = height;
  for (gles3::GlOffscreenTarget& half : windowReadHalves) {
    if (sourceWidth <= 2 * asked.width && sourceHeight <= 2 * asked.height) break;
    const int halfWidth = std::max(asked.width, sourceWidth / 2), halfHeight = std::max(asked.height, sourceHeight / 2);
    if (!half.Ensure(halfWidth, halfHeight, 1)) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, half.DrawFramebuffer());
    glBlitFramebuffer(0, 0, sourceWidth, sourceHeight, 0, 0, halfWidth, halfHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    source = half.DrawFramebuffer();
    sourceWidth = halfWidth, sourceHeight = halfHeight;
  }
  return AddToBatch(source, sourceWidth, sourceHeight, asked.width, asked.height);
}

bool Gles3Device::Impl::AddToBatch(GLuint source, int width, int height, int pictureWidth, int pictureHeight) {
  // Above the pictures the batch holds, upside down (each then reads back top row first, in one piece); it
  // is read (or held) once full.
  if (batchedReads > 0 && (pictureWidth != batchWidth || pictureHeight != batchHeight)) ReadBatch();
  if (!EnsureReadBatch(pictureWidth, pictureHeight)) return false;
  batchWidth = pictureWidth;
  batchHeight = pictureHeight;
  const int y = batchedReads * batchHeight;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowReadBatch->Framebuffer());
  glBlitFramebuffer(0, 0, width, height, 0, y + batchHeight, batchWidth, y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  if (++batchedReads == kReadBatch) ReadBatch();
  return true;
}

bool Gles3Device::Impl::EnsureReadBatch(int width, int height) {
  const bool packed = windowReadFormat == PixelFormat::RGB565;
  windowReadBatch->Ensure(width, height * kReadBatch, packed ? GL_RGB565 : GL_RGBA8);
  if (packed && !rgb565Asked) {
    // Asked once (a wait for the GPU): GL ES reads RGB565 only where the GPU names it as its own read format.
    rgb565Asked = true;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, windowReadBatch->Framebuffer());
    GLint format = 0, type = 0;
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &format);
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &type);
    if (format != GL_RGB || type != GL_UNSIGNED_SHORT_5_6_5) {
      Log::Info("Render: the GPU does not read RGB565 pictures; the copies are read as RGBA8");
      windowReadFormat = PixelFormat::RGBA8;
      return EnsureReadBatch(width, height);
    }
  }
  return true;
}

void Gles3Device::Impl::ReadBatch(bool full) {
  if (batchedReads == 0) return;
  if (holdBatches > 0) {
    // Kept on the GPU; beyond what is held, the oldest batch goes (its pictures are older than any kept).
    heldBatches.push_back({std::move(windowReadBatch), batchWidth, batchHeight, batchedReads, windowReadFormat});
    if (full && heldBatches.size() > holdBatches) {
      spareBatches.push_back(std::move(heldBatches.front().target));
      heldBatches.pop_front();
    }
    if (spareBatches.empty()) {
      windowReadBatch = std::make_unique<CopyTarget>();
    } else {
      windowReadBatch = std::move(spareBatches.back());
      spareBatches.pop_back();
    }
    batchedReads = 0;
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, windowReadBatch->Framebuffer());
  // A read the GPU refused is not tried again by drawing the scene: the window goes on as before.
  asyncReader.Start(batchWidth, batchHeight * batchedReads, batchedReads, windowReadFormat, true);
  batchedReads = 0;
}

void Gles3Device::Impl::ReadHeld() {
  while (!heldBatches.empty() && asyncReader.HasRoom()) {
    HeldBatch& held = heldBatches.front();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, held.target->Framebuffer());
    asyncReader.Start(held.width, held.height * held.pictures, held.pictures, held.format, true);
    spareBatches.push_back(std::move(held.target));
    heldBatches.pop_front();
  }
}

bool Gles3Device::CanStartAsyncRead() const { return impl_->asyncReader.HasRoom() && !impl_->windowRead; }

void Gles3Device::FlushAsyncReads() {
  // The batch begun joins those held (or is read) and the held ones are read as the reader has room: the rest
  // at the next flush.
  impl_->ReadBatch(false);
  impl_->ReadHeld();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool Gles3Device::CopiesCameraFromWindow(const void* camera) const {
  return impl_->readsFromWindow && camera != nullptr && camera == impl_->lastWindowCamera;
}

void Gles3Device::HoldAsyncReads(int pictures) {
  Impl& impl = *impl_;
  // What was held is dropped, the batch begun with it: it belongs to the recording before.
  for (Impl::HeldBatch& held : impl.heldBatches) impl.spareBatches.push_back(std::move(held.target));
  impl.heldBatches.clear();
  impl.batchedReads = 0;
  impl.holdBatches = pictures > 0 ? static_cast<std::size_t>((pictures + Impl::kReadBatch - 1) / Impl::kReadBatch) : 0;
  // Whole batches: a picture more than asked is read at most, never one fewer.
  if (impl.holdBatches == 0) impl.spareBatches.clear();
}

bool Gles3Device::StartAsyncRead(const RenderFrame& frame) {
  if (frame.width <= 0 || frame.height <= 0 || !CanStartAsyncRead()) return false;
  if (impl_->readsFromWindow && frame.views.size() == 1 && frame.ui.empty()) {
    impl_->windowRead = frame;
    return true;
  }
  if (frame.copyFromWindowOnly) return false;  // nothing to draw it from
  return impl_->DrawAndRead(frame);
}

void Gles3Device::TakeFinishedReads(std::vector<Bitmap>& out) { impl_->asyncReader.TakeFinished(out); }

int Gles3Device::AsyncReadsInFlight() const {
  return impl_->asyncReader.InFlight() + impl_->batchedReads + impl_->HeldPictures() + (impl_->windowRead ? 1 : 0);
}

void Gles3Device::ReadViewsFromWindow(bool fromWindow, PixelFormat format) {
  impl_->readsFromWindow = fromWindow;
  if (format != impl_->windowReadFormat) {
    FlushAsyncReads();  // the pictures batched so far are of the format before
    impl_->windowReadFormat = format == PixelFormat::RGB565 ? format : PixelFormat::RGBA8;
    impl_->rgb565Asked = false;
  }
  if (!fromWindow) {
    impl_->windowRead.reset();
    FlushAsyncReads();
  }
}

bool Gles3Device::Ready() const {
  return impl_->meshProgram != 0 && impl_->shadowProgram != 0 && impl_->uiProgram != 0;
}

void Gles3Device::SetViewResolution(float scale, int samples) {
  impl_->viewScale = std::clamp(scale, 0.25f, 1.0f);
  impl_->viewSamples = std::max(0, samples);
}

// Answers 0 until DrawToBitmap has made the target once.
int Gles3Device::OffscreenSamples() const { return impl_->offscreenMade ? impl_->offscreen.Samples() : 0; }

int Gles3Device::TextureUploads() const { return impl_->textures.Uploads(); }

}  // namespace engine
