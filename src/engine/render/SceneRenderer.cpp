#include "engine/render/SceneRenderer.hpp"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <typeinfo>

#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/runtime/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScreenZones.hpp"
#include "engine/ui/UiGroup.hpp"
#include "engine/ui/UiRaycast.hpp"

namespace engine {

namespace {

// The component as a T when it is exactly one (T is final), given its type record.
template <typename T>
const T* Exactly(const Component* component, const std::type_info& type) {
  static_assert(std::is_final_v<T>);
  return type == typeid(T) ? static_cast<const T*>(component) : nullptr;
}

Color Faded(Color color, float alpha) {
  color.a *= alpha;
  return color;
}

Color Darkened(Color color, float amount) {
  const float keep = 1.0f - amount;
  return {color.r * keep, color.g * keep, color.b * keep, color.a};
}

// Moves each channel the given fraction of the way to white: 0.5 with amount 0.06 becomes 0.53.
// Alpha is kept.
Color Brightened(Color color, float amount) {
  return {color.r + (1.0f - color.r) * amount, color.g + (1.0f - color.g) * amount, color.b + (1.0f - color.b) * amount,
          color.a};
}

// Most of the way to its own grey, a little lighter: how a control that cannot be used looks.
Color Greyed(Color color) {
  // The luma weights add up to 1, so a pure grey keeps its value here. Pure red gives 0.299, a
  // target of about 0.44, and ends near (0.55, 0.35, 0.35).
  const float grey = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  const float target = grey + (1.0f - grey) * 0.2f;
  constexpr float kAmount = 0.8f;
  return {color.r + (target - color.r) * kAmount, color.g + (target - color.g) * kAmount,
          color.b + (target - color.b) * kAmount, color.a};
}

Rect Moved(const Rect& rect, float dx, float dy) { return {rect.x + dx, rect.y + dy, rect.width, rect.height}; }

}  // namespace

// A node's world transform, built while walking down the tree.
struct SceneRenderer::Placed {
  Vec3 position{};
  Quat rotation{};
  Vec3 scale{1, 1, 1};
};

// What a UI element passes on to its subtree.
struct SceneRenderer::UiState {
  UiPlacement placement;
  float alpha = 1.0f;
  bool ghost = false;  // a switched-off group fading out: its UI is drawn, nothing else of it
  Vec2 slide{};        // a fading group's slide, still to move its content (not its backdrop)
};

struct SceneRenderer::Context {
  RenderFrame& out;
  TextureRegistry& textures;
  CanvasMapping canvas;  // canvas units → target pixels
  const Font* font = nullptr;
  TextureId fontTexture = kNoTexture;
  const Button* pressed = nullptr;  // the held button while the pointer is over it
  const Button* hovered = nullptr;  // the button under a hovering pointer, nothing held
  bool lightFound = false;
  bool settingsFound = false;
  Vec2 reference{};  // the canvas's size, reference pixels
  Vec2 target{};     // the target's size, pixels
  const UiScreen* screen = nullptr;
  double now = 0;  // real time, for fading groups
  bool reducedMotion = false;
  std::optional<std::size_t> coveredFrom;  // the last UI draw that hides all under it, if any

  // A rounded quad of `rect` (canvas units); nothing when it would not show.
  UiDraw* Quad(const Rect& rect, Color color, float radius, float softness = 0) {
    // Callers that use the result must check for null. The pointer leads into out.ui, so the next
    // quad or glyph added may invalidate it.
    if (color.a <= 0 || rect.width <= 0 || rect.height <= 0) return nullptr;
    const Rect target = canvas.ToTarget(rect);
    UiDraw& draw = out.ui.emplace_back();
    draw.kind = UiDraw::Kind::Quad;
    draw.x = target.x;
    draw.y = target.y;
    draw.width = target.width;
    draw.height = target.height;
    draw.color = color;
    // Capped at half the shorter side, so corners cannot overlap: a 40 × 20 pixel target allows a
    // radius of 10 at most.
    draw.cornerRadius = std::min(radius * canvas.scale, std::min(target.width, target.height) * 0.5f);
    draw.softness = softness * canvas.scale;
    return &draw;
  }
};

Vec2 SceneRenderer::BeginFrame(Engine& engine, int width, int height, RenderFrame& out) {
  ++builds_;
  labelsUsed_ = 0;
  cameras_.clear();
  meshes_.clear();
  out.width = width;
  out.height = height;
  out.light = Lighting{};
  out.shadows = ContactShadows{};
  out.textures = &engine.Textures();
  out.ui.clear();
  return {static_cast<float>(width), static_cast<float>(height)};
}

void SceneRenderer::Build(const Scene& scene, int width, int height, RenderFrame& out) {
  Engine& engine = scene.GetEngine();
  const Vec2 target = BeginFrame(engine, width, height, out);
  const UiScreen screen = UiScreen::OfTarget(engine, target);
  Context context{out, engine.Textures(), screen.canvas};
  context.reference = {screen.frame.width, screen.frame.height};
  context.target = target;
  context.screen = &screen;
  context.now = engine.GetTime().RealTime();
  context.reducedMotion = engine.ReducedMotion();
  PrepareFont(context, engine.GetFont());
  const Input& input = engine.GetInput();
  if (input.PressedButton() || (input.PointerHovering() && !input.Held())) {
    const Handle<Node> under = UiRaycast(scene, input.PointerPosition());
    const Button* button = under ? FindButtonFor(*under.Get()) : nullptr;
    if (button && button == input.PressedButton()) context.pressed = button;
    if (button && !input.Held() && input.PointerHovering()) context.hovered = button;
  }

  const UiState canvas{UiPlacement{screen.frame}};
  for (const auto& root : scene.Roots()) Visit(context, *root, Placed{}, canvas);
  if (context.coveredFrom) {
    // Nothing the cameras see would show: no view is drawn, and no UI under the cover either.
    cameras_.clear();
    out.ui.erase(out.ui.begin(), out.ui.begin() + static_cast<std::ptrdiff_t>(*context.coveredFrom));
  }
  FillViews(context);

  // Forget the layouts of labels that drew nothing this time (gone, hidden or emptied).
  if (labels_.size() > labelsUsed_) {
    for (auto it = labels_.begin(); it != labels_.end();) {
      it = it->second.lastBuild == builds_ ? std::next(it) : labels_.erase(it);
    }
  }
}

void SceneRenderer::BuildUiView(const Node& root, Vec2 reference, int width, int height, RenderFrame& out) {
  const Scene* scene = root.GetScene();
  if (!scene) return;
  Engine& engine = scene->GetEngine();
  const Vec2 target = BeginFrame(engine, width, height, out);
  Context context{out, engine.Textures(), CanvasMapping::Fit(reference, target)};
  context.reference = reference;
  context.target = target;
  // A picture of its own (a share card), laid out as the design shape whatever the window's shape.
  UiScreen screen = UiScreen::Of(reference, target);
  screen.shape = ScreenShape::Portrait;
  context.screen = &screen;
  PrepareFont(context, engine.GetFont());
  onlyUi_ = true;
  try {
    Visit(context, root, Placed{}, UiState{UiPlacement::Canvas(reference)});
  } catch (...) {
    onlyUi_ = false;
    throw;
  }
  onlyUi_ = false;
  FillViews(context);
}

void SceneRenderer::BuildCameraView(const Scene& scene, const Camera& camera, int width, int height, RenderFrame& out) {
  // Visit reads this to skip other cameras and all UI drawing. It has to be reset on both ways
  // out, or the next plain Build would lose its UI.
  onlyCamera_ = &camera;
  try {
    Build(scene, width, height, out);
  } catch (...) {
    onlyCamera_ = nullptr;
    throw;
  }
  onlyCamera_ = nullptr;
}

void SceneRenderer::PrepareFont(Context& context, const std::shared_ptr<const Font>& font) {
  // font_ shares ownership, so the old font's address cannot be reused by a new one while the
  // cache still depends on it.
  if (font != font_) {
    labels_.clear();  // laid out with another font
    font_ = font;
  }
  // Without an atlas context.font stays null, and DrawLabel then draws nothing.
  if (!font || !font->Atlas()) return;
  context.font = font.get();
  context.fontTexture = context.textures.Find(kFontTexture);
  const TextureEntry* entry = context.textures.Get(context.fontTexture);
  // Registered only when the entry is absent or holds another bitmap, so a steady font is not set
  // again every frame.
  if (!entry || entry->bitmap != font->Atlas()) context.fontTexture = context.textures.Set(kFontTexture, font->Atlas());
}

void SceneRenderer::FillViews(Context& context) {
  // By depth, scene order among equals (an insertion sort: few cameras, and no scratch memory).
  for (std::size_t i = 1; i < cameras_.size(); ++i) {
    const CameraEntry entry = cameras_[i];
    std::size_t j = i;
    for (; j > 0 && cameras_[j - 1].camera->depth > entry.camera->depth; --j) cameras_[j] = cameras_[j - 1];
    cameras_[j] = entry;
  }
  RenderFrame& out = context.out;
  const float aspect = out.height > 0 ? static_cast<float>(out.width) / static_cast<float>(out.height) : 1.0f;
  out.views.resize(cameras_.size());
  for (std::size_t i = 0; i < cameras_.size(); ++i) {
    const Camera& camera = *cameras_[i].camera;
    RenderView& view = out.views[i];
    view.camera = &camera;
    view.view = Mat4::View(cameras_[i].position, cameras_[i].rotation);
    view.projection =
        camera.Orthographic()
            ? Mat4::Orthographic(camera.orthographicSize, aspect, camera.nearClipPlane, camera.farClipPlane)
            : Mat4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane);
    view.eye = cameras_[i].position;
    view.clear = camera.clearMode;
    view.clearTop = camera.backgroundColor;
    view.clearBottom = camera.clearMode == ClearMode::Gradient ? camera.backgroundColorBottom : camera.backgroundColor;
    view.meshes.clear();
    for (const MeshEntry& entry : meshes_) {
      if (!camera.Shows(entry.layer)) continue;
      const MeshRenderer& renderer = *entry.renderer;
      const Material& material = renderer.material;
      MeshDraw& draw = view.meshes.emplace_back();
      draw.mesh = renderer.mesh;
      draw.position = entry.position;
      draw.rotation = entry.rotation;
      draw.scale = entry.scale;
      draw.color = material.color;
      draw.sideColor = material.sideColor;
      draw.texture = material.texture.empty() ? kNoTexture : context.textures.Find(material.texture);
      draw.bevel = material.bevel;
      draw.castShadows = renderer.castShadows;
      draw.unlit = material.unlit;
    }
  }
}

namespace {

// A node's scale along its own axes once its parent's (non-uniform) scale has acted on them: a child turned a
// quarter turn under a parent squashed along y is squashed along the axis that now points along y. Exact for
// turns that map axes onto axes, a close approximation otherwise (a turned child under a non-uniform parent
// would need a shear).
Vec3 ScaleUnder(Vec3 parentScale, const Node& node) {
  // Each local axis is turned into the parent's frame, scaled there and measured. Under a parent
  // scale of (1, 0.5, 1), a child turned 90° about z has its x axis along y, so its x scale is
  // halved and its y scale kept.
  const Quat turn = node.LocalRotation();
  const Vec3 s = node.LocalScale();
  return {Length(Scale(parentScale, turn.Rotate({1, 0, 0}))) * s.x,
          Length(Scale(parentScale, turn.Rotate({0, 1, 0}))) * s.y,
          Length(Scale(parentScale, turn.Rotate({0, 0, 1}))) * s.z};
}

}  // namespace

void SceneRenderer::Visit(Context& context, const Node& node, const Placed& parent, const UiState& parentUi) {
  if (node.IsDestroyed()) return;
  float fading = 1.0f;  // what is left of a switched-off group's fade-out
  Vec2 slide{};
  if (!node.ActiveSelf()) {
    const auto* group = node.GetComponent<UiGroup>();
    if (onlyCamera_ || !group || !group->Enabled()) return;
    const float progress = group->FadeOutProgress(context.now);
    if (progress >= 1) return;
    fading = 1.0f - progress;
    // Eased out: most of the way early, so the content leaves before it is gone.
    const float eased = 1.0f - fading * fading;
    if (!context.reducedMotion) slide = {group->slideOut.x * eased, group->slideOut.y * eased};
  }
  const bool ghost = parentUi.ghost || fading < 1.0f;
  const Placed world{parent.position + parent.rotation.Rotate(Scale(parent.scale, node.LocalPosition())),
                     parent.rotation * node.LocalRotation(), ScaleUnder(parent.scale, node)};
  const RectTransform* layout = nullptr;
  const UiGroup* group = nullptr;
  for (const auto& owned : node.Components()) {
    const Component* component = owned.get();
    if (!component->IsAlive() || !component->Enabled()) continue;
    // One look at the component's type, compared with each kind drawn (all final): a failed cast searches the
    // class hierarchy, six times over for each component of the scene.
    const std::type_info& type = typeid(*component);
    if (ghost && type != typeid(RectTransform) && type != typeid(UiGroup)) continue;
    if (const auto* mesh = Exactly<MeshRenderer>(component, type)) {
      if (!onlyUi_) meshes_.push_back({mesh, node.Layer(), world.position, world.rotation, world.scale});
    } else if (const auto* rect = Exactly<RectTransform>(component, type)) {
      if (!layout) layout = rect;
    } else if (const auto* alpha = Exactly<UiGroup>(component, type)) {
      if (!group) group = alpha;
    } else if (const auto* camera = Exactly<Camera>(component, type)) {
      if (!onlyUi_ && (!onlyCamera_ || camera == onlyCamera_)) {
        cameras_.push_back({camera, world.position, world.rotation});
      }
    } else if (const auto* light = Exactly<Light>(component, type)) {
      if (!context.lightFound && light->kind == LightKind::Directional) {
        context.lightFound = true;
        context.out.light.direction = Normalized(world.rotation.Rotate({0, 0, 1}));
        context.out.light.color = light->color;
        context.out.light.intensity = light->intensity;
      }
    } else if (const auto* settings = Exactly<RenderSettings>(component, type)) {
      if (!context.settingsFound) {
        context.settingsFound = true;
        Lighting& light = context.out.light;
        light.ambientSky = settings->ambientSky;
        light.ambientGround = settings->ambientGround;
        light.ambientStrength = settings->ambientStrength;
        ContactShadows& shadows = context.out.shadows;
        shadows.enabled = settings->contactShadows;
        shadows.planeY = settings->shadowPlaneY;
        shadows.opacity = settings->shadowOpacity;
        shadows.softness = settings->shadowSoftness;
        shadows.fadeHeight = settings->shadowFadeHeight;
      }
    }
  }

  UiState ui = parentUi;
  ui.ghost = ghost;
  if (group) ui.alpha *= std::clamp(group->alpha, 0.0f, 1.0f) * fading;
  if (fading < 1.0f) ui.slide = slide;
  if (layout) {
    ui.placement = PlaceElement(node, *layout, parentUi.placement, *context.screen);
    // The slide moves the first drawn pieces (a card, a picture, a label), never a covering backdrop.
    const bool drawn = node.GetComponent<Image>() || node.GetComponent<Label>();
    if (drawn && (ui.slide.x != 0 || ui.slide.y != 0)) {
      ui.placement.offset = {ui.placement.offset.x + ui.slide.x * ui.placement.scale.x,
                             ui.placement.offset.y + ui.slide.y * ui.placement.scale.y};
      ui.slide = {};
    }
    if (ui.alpha > 0 && !onlyCamera_) DrawElement(context, node, ui);
  }
  for (const auto& child : node.Children()) Visit(context, *child, world, ui);
}

void SceneRenderer::DrawElement(Context& context, const Node& node, UiState& ui) {
  const Panel* panel = nullptr;
  const Image* image = nullptr;
  const Label* label = nullptr;
  const Button* button = nullptr;
  for (const auto& owned : node.Components()) {
    const Component* component = owned.get();
    if (!component->IsAlive() || !component->Enabled()) continue;
    const std::type_info& type = typeid(*component);
    if (const auto* p = Exactly<Panel>(component, type)) {
      if (!panel) panel = p;
    } else if (const auto* i = Exactly<Image>(component, type)) {
      if (!image) image = i;
    } else if (const auto* l = Exactly<Label>(component, type)) {
      if (!label) label = l;
    } else if (const auto* b = Exactly<Button>(component, type)) {
      if (!button) button = b;
    }
  }

  if (panel) {
    Rect area = ui.placement.Drawn();
    if (panel->coversScreen) area = context.canvas.ExtendToTargetEdges(area, context.reference, context.target);
    const Color top = Faded(panel->color, ui.alpha);
    const Color bottom = Faded(panel->bottomColor.value_or(panel->color), ui.alpha);
    // A gradient shows where either end does.
    if (UiDraw* draw = context.Quad(area, Color{top.r, top.g, top.b, std::max(top.a, bottom.a)}, 0)) {
      if (panel->bottomColor) {
        draw->kind = UiDraw::Kind::Gradient;
        draw->color = top;
        draw->bottomColor = bottom;
      }
      // An opaque panel over the whole target hides everything drawn before it: the views and the UI under it.
      constexpr float kPixel = 0.5f;
      const bool opaque = top.a >= 1.0f && bottom.a >= 1.0f;
      if (opaque && draw->x <= kPixel && draw->y <= kPixel && draw->x + draw->width >= context.target.x - kPixel &&
          draw->y + draw->height >= context.target.y - kPixel) {
        context.coveredFrom = context.out.ui.size() - 1;
      }
    }
  }

  if (image) {
    const UiPlacement& placement = ui.placement;
    Color face = image->color;
    Color edge = image->edgeColor;
    float press = 0;
    if (button && !button->interactable) {
      face = Greyed(face);
      edge = Greyed(edge);
      ui.alpha *= kDisabledAlpha;
    } else if (button && button == context.pressed) {
      face = Darkened(face, kPressDarkening);
      press = kPressDepth * placement.scale.y;
    } else if (button && button == context.hovered) {
      face = Brightened(face, kHoverBrightening);
    }

    // The face: the whole rectangle, or the part its fill amount keeps (texture coordinates cut alike).
    Rect cut = placement.layout;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    const float fill = image->FillAmount();
    const bool filled = image->type == ImageType::Filled;
    if (filled && image->fillMethod == FillMethod::Horizontal) {
      cut.width *= fill;
      u1 = u0 + (u1 - u0) * fill;
    } else if (filled && image->fillMethod == FillMethod::Vertical) {
      cut.y += cut.height * (1.0f - fill);
      cut.height *= fill;
      v0 = v1 - (v1 - v0) * fill;
    }
    // A radial fill cannot be cut from one quad: it shows whole while any of it is filled.
    const bool empty = filled && fill <= 0;
    const Rect shape = placement.Map(cut);
    const float uniform = placement.UniformScale();
    const float radius = image->cornerRadius * uniform;

    if (!empty) {
      const Rect shadow =
          Moved(shape, image->shadowOffset.x * placement.scale.x, image->shadowOffset.y * placement.scale.y);
      context.Quad(shadow, Faded(image->shadowColor, ui.alpha), radius, image->shadowSoftness * uniform);
      if (image->edgeHeight > 0) {
        context.Quad(Moved(shape, 0, image->edgeHeight * placement.scale.y), Faded(edge, ui.alpha), radius);
      }
      if (UiDraw* draw = context.Quad(Moved(shape, 0, press), Faded(face, ui.alpha), radius)) {
        if (!image->sprite.empty()) draw->texture = context.textures.Find(image->sprite);
        draw->u0 = u0;
        draw->v0 = v0;
        draw->u1 = u1;
        draw->v1 = v1;
      }
    }
    // The face's children (a caption, an icon) go down with it.
    ui.placement.offset.y += press;
  }

  if (label) DrawLabel(context, *label, ui);
}

const SceneRenderer::LabelLayout& SceneRenderer::LayoutOf(const Label& label, float boxWidth, float boxHeight) {
  // Creates an empty entry on first use. The returned reference survives later insertions, as
  // unordered_map elements do not move.
  LabelLayout& layout = labels_[&label];
  TextLayoutOptions options;
  options.size = label.fontSize;
  options.align = label.align;
  options.verticalAlign = label.verticalAlign;
  options.wrap = label.wrap;
  options.lineSpacing = label.lineSpacing;
  const TextLayoutOptions& known = layout.options;
  // Exact float comparison is meant: any change of box or size lays the text out again. Colour,
  // alpha and element scale are left out because they do not affect glyph positions in reference
  // pixels, so fading or scaling a label stays cheap.
  const bool same = layout.lastBuild != 0 && layout.text == label.text && layout.boxWidth == boxWidth &&
                    layout.boxHeight == boxHeight && known.size == options.size && known.align == options.align &&
                    known.verticalAlign == options.verticalAlign && known.wrap == options.wrap &&
                    known.lineSpacing == options.lineSpacing && known.tabularDigits == options.tabularDigits;
  if (!same) {
    layout.text = label.text;
    layout.options = options;
    layout.boxWidth = boxWidth;
    layout.boxHeight = boxHeight;
    layout.glyphs = LayoutText(*font_, label.text, 0, 0, boxWidth, boxHeight, options);
  }
  // Counts a label once per build, so Build can compare this with the map's size and skip the
  // sweep when nothing is stale.
  if (layout.lastBuild != builds_) ++labelsUsed_;
  layout.lastBuild = builds_;
  return layout;
}

void SceneRenderer::DrawLabel(Context& context, const Label& label, const UiState& ui) {
  if (!context.font || label.text.empty()) return;
  const Color color = Faded(label.color, ui.alpha);
  const Color outline = Faded(label.outlineColor, ui.alpha);
  const float pixelsPerUnit = ui.placement.UniformScale() * context.canvas.scale;  // target pixels per reference pixel
  const float outlineWidth = label.outlineWidth * pixelsPerUnit;
  // A clear fill with a visible outline still draws.
  if (color.a <= 0 && (outline.a <= 0 || outlineWidth <= 0)) return;
  const Rect& box = ui.placement.layout;
  const LabelLayout& layout = LayoutOf(label, box.width, box.height);
  // How many target pixels one atlas pixel covers, at the size this label is drawn.
  const float targetPerAtlasPixel = label.fontSize * pixelsPerUnit / context.font->AtlasPixelsPerEm();
  // At font size 48, 0.5 target pixels per reference pixel and an atlas of 32 pixels per em, an
  // atlas pixel covers 0.75 target pixels; if a stored step of 1.0 spans 8 atlas pixels, it spans
  // 6 on the target.
  const float sdfPixelsPerUnit = context.font->AtlasPixelsPerUnit() * targetPerAtlasPixel;
  for (const PlacedGlyph& glyph : layout.glyphs) {
    // Glyph positions are relative to the box, so its corner is added before mapping to canvas
    // units and then to target pixels.
    const Rect target =
        context.canvas.ToTarget(ui.placement.Map(Rect{box.x + glyph.x, box.y + glyph.y, glyph.width, glyph.height}));
    UiDraw& draw = context.out.ui.emplace_back();
    draw.kind = UiDraw::Kind::Glyph;
    draw.x = target.x;
    draw.y = target.y;
    draw.width = target.width;
    draw.height = target.height;
    draw.color = color;
    draw.texture = context.fontTexture;
    draw.u0 = glyph.u0;
    draw.v0 = glyph.v0;
    draw.u1 = glyph.u1;
    draw.v1 = glyph.v1;
    draw.sdfPixelsPerUnit = sdfPixelsPerUnit;
    draw.outlineColor = outline;
    draw.outlineWidth = outlineWidth;
  }
}

}  // namespace engine
