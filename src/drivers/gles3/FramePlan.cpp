/*
 * Turns a frame's views and UI into flat arrays of instances, shadows, vertices and batches, ready
 * to be drawn in few calls. For a view, visible meshes are split into opaque and transparent,
 * sorted and grouped, and written out so that a batch covers consecutive instances; its contact
 * shadows follow. UI quads come next and the views' gradient backgrounds last, sharing one vertex
 * array. The plan and the sort lists belong to the planner and are refilled on each call, so a
 * returned plan holds only until the next one.
 */
#include "drivers/gles3/FramePlan.hpp"

#include <algorithm>
#include <cmath>

#include "drivers/gles3/GlShaders.hpp"
#include "engine/render/PrimitiveGeometry.hpp"

namespace engine::gles3 {

namespace {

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

// Where a mesh's box can show on screen; the whole screen when a corner of it is behind the camera.
void ScreenBounds(const Mat4& viewProjection, const MeshDraw& draw, float out[4]) {
  // Half sizes of the unscaled meshes: the cylinder is two units high, the quad has no depth, and
  // the rest fits a unit cube.
  const float heightHalf = draw.mesh == PrimitiveMesh::Cylinder ? 1.0f : 0.5f;
  const float depthHalf = draw.mesh == PrimitiveMesh::Quad ? 0.0f : 0.5f;
  const Vec3 half{0.5f * std::fabs(draw.scale.x), heightHalf * std::fabs(draw.scale.y),
                  depthHalf * std::fabs(draw.scale.z)};
  // Starts inside out, so the first corner sets all four sides. The order is left, bottom, right,
  // top, in coordinates after the division by w.
  out[0] = out[1] = 1e30f;
  out[2] = out[3] = -1e30f;
  const auto& m = viewProjection.m;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 local{(corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y, (corner & 4) ? half.z : -half.z};
    const Vec3 p = draw.position + draw.rotation.Rotate(local);
    const float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    const float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    const float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
    // Dividing by a w near zero or below would give wild or mirrored positions. Bounds that cover
    // everything make the mesh overlap all others, which costs a batch at worst but never a wrong
    // order.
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

// Touching edges count as overlapping, so a doubtful pair keeps its drawing order.
bool Overlap(const float a[4], const float b[4]) {
  return a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3];
}

// Back to front, transparent meshes are grouped into as few draws as blending allows: a mesh joins the
// latest draw of its kind unless it overlaps on screen something drawn between that draw and itself.
void GroupTransparent(std::vector<SortItem>& items) {
  int groups = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    SortItem& item = items[i];
    // Remembers the back-to-front place, which the final sort needs within a group because
    // std::sort does not keep equal items in order.
    item.order = static_cast<int>(i);
    int latest = -1;
    // The nearest earlier item of the same key is in that key's newest group, as a key's items
    // either join that group or open a higher one.
    for (std::size_t j = i; j-- > 0;) {
      if (items[j].key == item.key) {
        latest = items[j].group;
        break;
      }
    }
    bool blocked = latest < 0;
    for (std::size_t j = 0; j < i && !blocked; ++j) {
      // Joining `latest` draws this item before all groups after it, so none of those may hold
      // something it overlaps. For keys A, B, A the last A joins the first (groups 0, 1, 0) if it
      // is clear of B, and otherwise opens group 2.
      blocked = items[j].group > latest && Overlap(items[j].bounds, item.bounds);
    }
    item.group = blocked ? groups++ : latest;
  }
  std::sort(items.begin(), items.end(), [](const SortItem& a, const SortItem& b) {
    return a.group != b.group ? a.group < b.group : a.order < b.order;
  });
}

}  // namespace

// Room for a usual frame up front; since clear() keeps a vector's capacity, later frames reuse the
// memory.
FramePlanner::FramePlanner() {
  plan_.instances.reserve(256);
  plan_.shadows.reserve(256);
  plan_.uiVertices.reserve(1024);
  plan_.meshBatches.reserve(64);
  plan_.viewPlans.reserve(4);
  plan_.uiBatches.reserve(32);
  opaqueItems_.reserve(256);
  transparentItems_.reserve(64);
}

const FramePlan& FramePlanner::Plan(const RenderFrame& frame, TextureSource& textures) {
  // The UI arrays are not cleared here, as PlanUi does that itself.
  plan_.instances.clear();
  plan_.shadows.clear();
  plan_.meshBatches.clear();
  plan_.viewPlans.clear();
  for (const RenderView& view : frame.views) PlanView(frame, view, textures);
  PlanUi(frame, textures);
  // Has to come after PlanUi, which empties the vertex array and numbers its quads from 0. The
  // index works because PlanView adds exactly one view plan per view, even for a view without
  // meshes.
  for (std::size_t i = 0; i < frame.views.size(); ++i) PlanGradient(frame, frame.views[i], plan_.viewPlans[i]);
  return plan_;
}

void FramePlanner::PlanView(const RenderFrame& frame, const RenderView& view, TextureSource& textures) {
  ViewPlan plan;
  opaqueItems_.clear();
  transparentItems_.clear();
  for (int i = 0; i < static_cast<int>(view.meshes.size()); ++i) {
    const MeshDraw& draw = view.meshes[static_cast<std::size_t>(i)];
    if (draw.color.a <= 0.0f) continue;
    const PlanTexture* texture = textures.Resolve(frame.textures, draw.texture);
    SortItem item;
    item.index = i;
    item.texture = texture;
    // Mesh in the high half, texture in the low half: mesh 2 with texture 5 gives 0x200000005. A
    // texture that did not resolve counts as 0, so such meshes batch with untextured ones.
    item.key = (static_cast<std::uint64_t>(draw.mesh) << 32) | (texture != nullptr ? draw.texture : 0u);
    const Mat4& v = view.view;
    // Only the z of the mesh's position in view space is needed, so the rest of the product is
    // skipped. The sort below treats larger as farther away.
    item.depth = v.m[0][2] * draw.position.x + v.m[1][2] * draw.position.y + v.m[2][2] * draw.position.z + v.m[3][2];
    // An opaque colour is not enough: a texture with alpha also needs blending, and with it the
    // back-to-front order.
    const bool transparent = draw.color.a < 1.0f || (texture != nullptr && texture->hasAlpha);
    (transparent ? transparentItems_ : opaqueItems_).push_back(item);
  }
  // Opaque meshes may be drawn in any order, so they are sorted purely to bring equal keys
  // together; the index makes the result the same from run to run.
  std::sort(opaqueItems_.begin(), opaqueItems_.end(),
            [](const SortItem& a, const SortItem& b) { return a.key != b.key ? a.key < b.key : a.index < b.index; });
  std::sort(transparentItems_.begin(), transparentItems_.end(), [](const SortItem& a, const SortItem& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
  });
  // The group number goes up where the key changes: keys A, A, B give 0, 0, 1.
  for (std::size_t k = 0; k < opaqueItems_.size(); ++k) {
    opaqueItems_[k].group = k == 0 ? 0 : opaqueItems_[k - 1].group + (opaqueItems_[k - 1].key != opaqueItems_[k].key);
  }
  // The screen bounds serve the transparent grouping alone, so views without transparent meshes
  // skip the matrix product.
  if (!transparentItems_.empty()) {
    const Mat4 viewProjection = view.projection * view.view;
    for (SortItem& item : transparentItems_) {
      ScreenBounds(viewProjection, view.meshes[static_cast<std::size_t>(item.index)], item.bounds);
    }
    GroupTransparent(transparentItems_);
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
      const int index = static_cast<int>(plan_.instances.size());
      plan_.instances.push_back(instance);
      // The test on k keeps the first transparent item from joining the last opaque batch, since
      // both lists number their groups from 0.
      const bool sameBatch = k > 0 && items[k - 1].group == item.group && !plan_.meshBatches.empty();
      if (sameBatch) {
        ++plan_.meshBatches.back().count;
      } else {
        // The first item's texture stands for the whole batch, as items of one group share their
        // key.
        plan_.meshBatches.push_back({static_cast<int>(draw.mesh), item.texture, index, 1});
      }
    }
  };
  plan.opaqueBegin = static_cast<int>(plan_.meshBatches.size());
  emit(opaqueItems_);
  plan.opaqueEnd = static_cast<int>(plan_.meshBatches.size());
  plan.transparentBegin = plan.opaqueEnd;
  emit(transparentItems_);
  plan.transparentEnd = static_cast<int>(plan_.meshBatches.size());

  plan.shadowFirst = static_cast<int>(plan_.shadows.size());
  const ContactShadows& settings = frame.shadows;
  if (settings.enabled && settings.opacity > 0.0f) {
    for (const MeshDraw& draw : view.meshes) {
      // A caster whose centre is on or below the plane casts nothing.
      if (!draw.castShadows || draw.color.a <= 0.0f || draw.position.y <= settings.planeY) continue;
      const GroundFootprint footprint = FootprintOf(draw.mesh, draw.position, draw.rotation, draw.scale, draw.bevel);
      const float height = std::max(0.0f, footprint.bottomY - settings.planeY);
      float rise = 0.0f;  // 0 on the plane, 1 at the fade height
      // With a fade height of 0 only casters that touch the plane keep a shadow, and the division
      // is avoided.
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
      // With opacity 0.5, fade height 2 and an opaque caster 0.5 above the plane, rise is 0.25 and
      // alpha 0.5 * 0.75 = 0.375; the blob's softness grows by a quarter.
      shadow.alpha = std::clamp(settings.opacity * (1.0f - rise) * std::min(draw.color.a, 1.0f), 0.0f, 1.0f);
      plan_.shadows.push_back(shadow);
    }
  }
  plan.shadowCount = static_cast<int>(plan_.shadows.size()) - plan.shadowFirst;
  plan_.viewPlans.push_back(plan);
}

// Keeps the UI in its given order, as later quads cover earlier ones, and only merges neighbours.
// What a quad samples is stored in its vertices as a mode, so plain and textured quads can share a
// batch.
void FramePlanner::PlanUi(const RenderFrame& frame, TextureSource& textures) {
  plan_.uiVertices.clear();
  plan_.uiBatches.clear();
  int quads = 0;
  for (const UiDraw& draw : frame.ui) {
    // Also protects the divisions by width and height further down.
    if (draw.width <= 0 || draw.height <= 0) continue;
    const bool glyph = draw.kind == UiDraw::Kind::Glyph;
    const bool gradient = draw.kind == UiDraw::Kind::Gradient;
    // A clear main colour does not hide a glyph with a visible outline or a gradient with a
    // visible bottom.
    if (draw.color.a <= 0.0f && !(glyph && draw.outlineColor.a > 0.0f && draw.outlineWidth > 0.0f) &&
        !(gradient && draw.bottomColor.a > 0.0f)) {
      continue;
    }
    const PlanTexture* texture = textures.Resolve(frame.textures, draw.texture);
    // Leaves before the quad is counted: `quads` must stay in step with the vertices, four for
    // each.
    if (glyph && texture == nullptr) continue;
    UiMode mode = UiMode::Plain;
    if (glyph) {
      mode = UiMode::Glyph;
    } else if (texture != nullptr) {
      mode = texture->format == PixelFormat::R8 ? UiMode::Coverage : UiMode::Textured;
    }
    // A new draw only where this quad samples a texture other than the batch's.
    if (plan_.uiBatches.empty() || (texture != nullptr && plan_.uiBatches.back().texture != nullptr &&
                                    plan_.uiBatches.back().texture != texture)) {
      plan_.uiBatches.push_back({texture, quads, 0});
    } else if (texture != nullptr) {
      // A batch begun by untextured quads takes on the first texture that comes along. Plain,
      // texture A, plain, texture B gives two batches: three quads with A, then one with B.
      plan_.uiBatches.back().texture = texture;
    }
    ++plan_.uiBatches.back().quadCount;
    ++quads;
    if (gradient) {
      AddGradientQuad(draw.x, draw.y, draw.width, draw.height, draw.color, draw.bottomColor);
      continue;
    }

    // Rounded rectangles reach a little past their box for the antialiased (or soft) edge.
    const float grow = glyph ? 0.0f : 0.5f * std::max(draw.softness, 1.0f) + 1.0f;
    const float halfW = 0.5f * draw.width;
    const float halfH = 0.5f * draw.height;
    const float cx = draw.x + halfW;
    const float cy = draw.y + halfH;
    UiVertex vertex;
    CopyColorBytes(vertex.color, draw.color);
    CopyColorBytes(vertex.outline, draw.outlineColor);
    // The shape values change meaning with the mode: distance-field scale and outline width for
    // glyphs, half sizes, corner radius and softness for the rest. An outline with a clear colour
    // gets width 0.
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
    // The corners run round the quad in the same order as in AddGradientQuad.
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& sign : signs) {
      const float lx = sign[0] * (halfW + grow);
      const float ly = sign[1] * (halfH + grow);
      vertex.position[0] = cx + lx;
      vertex.position[1] = cy + ly;
      vertex.local[0] = lx;
      vertex.local[1] = ly;
      // The texture stays fitted to the box itself, so the grown edge reads past it: at width 100
      // and softness 0, grow is 1.5 and a 0 to 1 range becomes -0.015 to 1.015.
      vertex.uv[0] = draw.u0 + (lx + halfW) / draw.width * (draw.u1 - draw.u0);
      vertex.uv[1] = draw.v0 + (ly + halfH) / draw.height * (draw.v1 - draw.v0);
      plan_.uiVertices.push_back(vertex);
    }
  }
}

void FramePlanner::PlanGradient(const RenderFrame& frame, const RenderView& view, ViewPlan& plan) {
  if (view.clear != ClearMode::Gradient) return;
  // Four vertices make a quad, so with 10 UI quads (40 vertices) before it this one is number 10.
  // It belongs to no UI batch; the view plan alone points to it.
  plan.gradientQuad = static_cast<int>(plan_.uiVertices.size() / 4);
  AddGradientQuad(0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height), view.clearTop,
                  view.clearBottom);
}

// Adds one quad whose vertices all carry both colours, the bottom one in the outline field; uv
// runs from 0 at the top to 1 at the bottom and tells where between them a point lies.
void FramePlanner::AddGradientQuad(float x, float y, float width, float height, Color top, Color bottom) {
  UiVertex vertex{};
  CopyColorBytes(vertex.color, top);
  CopyColorBytes(vertex.outline, bottom);
  vertex.mode = static_cast<float>(static_cast<int>(UiMode::Gradient));
  const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& corner : corners) {
    vertex.position[0] = x + corner[0] * width;
    vertex.position[1] = y + corner[1] * height;
    vertex.uv[0] = corner[0];
    vertex.uv[1] = corner[1];
    plan_.uiVertices.push_back(vertex);
  }
}

}  // namespace engine::gles3
