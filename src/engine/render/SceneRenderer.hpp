#pragma once
// The scene renderer: describes what the live scene shows as one RenderFrame, for a render device to draw.
//
// Views: one per active, enabled camera, in order of increasing depth (scene order among equals), each with
// the camera's view and projection for the target's aspect (the same mapping as Camera::WorldToScreenPoint
// on a screen of the target's size), its clear, and the meshes of every active, enabled MeshRenderer on a
// layer the camera shows, placed by its node's world position, rotation and lossy scale. The first active,
// enabled directional Light lights the frame, the first active RenderSettings gives the ambient light and
// the contact shadows.
//
// UI: after the views, every active UI element (a node with a RectTransform) in node-tree order, laid out in
// the canvas and mapped onto the target as Canvas.hpp says: panels as plain rectangles, images with their
// shadow, lower edge and (filled) face, labels as glyphs of the engine's font, whose atlas is registered in
// the texture registry under kFontTexture. UiGroup alphas multiply everything under them. A node with a
// Button and an Image shows the button's state: pressed (the face and its children move down 4 reference
// pixels onto the edge and the face darkens), hovered (the face brightens a little) or not interactable
// (greyed, at half alpha).
//
// Build reuses the frame's vectors and its own scratch space, so a steady scene allocates nothing per frame
// (a label's text is laid out again only when its text, size, box or options change).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderFrame.hpp"
#include "engine/text/Font.hpp"

namespace engine {

class Engine;
class Scene;
class Node;
class Camera;
class Label;

class SceneRenderer {
 public:
  static constexpr const char* kFontTexture = "engine.font";
  static constexpr float kPressDepth = 4.0f;         // reference pixels a pressed button's face moves down
  static constexpr float kPressDarkening = 0.08f;    // of a pressed face's colour
  static constexpr float kHoverBrightening = 0.06f;  // towards white
  static constexpr float kDisabledAlpha = 0.5f;

  // Describes `scene` on a target of width × height pixels into `out`.
  void Build(const Scene& scene, int width, int height, RenderFrame& out);
  // Describes only what `camera` shows: its view alone, no other camera and no UI (a picture of the game
  // view). Use a renderer of its own for this, so the label layouts of the on-screen frames stay cached.
  void BuildCameraView(const Scene& scene, const Camera& camera, int width, int height, RenderFrame& out);
  // Describes only the UI under `root` (the node itself active; its parents may be inactive, so a picture can be
  // composed out of sight), laid out in a canvas of `reference` size fitted to the target: no camera, no
  // pressed or hovered state. A share card drawn offscreen, say.
  void BuildUiView(const Node& root, Vec2 reference, int width, int height, RenderFrame& out);

 private:
  struct Context;
  struct Placed;
  struct UiState;
  struct CameraEntry {
    const Camera* camera;
    Vec3 position;
    Quat rotation;
  };
  struct MeshEntry {
    const MeshRenderer* renderer;
    int layer;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  struct LabelLayout {
    std::string text;
    TextLayoutOptions options;
    float boxWidth = 0, boxHeight = 0;
    std::vector<PlacedGlyph> glyphs;  // relative to the box's top-left corner, reference pixels
    std::uint64_t lastBuild = 0;
  };

  // Starts a frame of width × height pixels in `out`, its storage kept for reuse; answers the target's size.
  Vec2 BeginFrame(Engine& engine, int width, int height, RenderFrame& out);
  void Visit(Context& context, const Node& node, const Placed& parent, const UiState& parentUi);
  void DrawElement(Context& context, const Node& node, UiState& ui);
  void DrawLabel(Context& context, const Label& label, const UiState& ui);
  const LabelLayout& LayoutOf(const Label& label, float boxWidth, float boxHeight);
  void PrepareFont(Context& context, const std::shared_ptr<const Font>& font);
  void FillViews(Context& context);

  std::uint64_t builds_ = 0;
  const Camera* onlyCamera_ = nullptr;  // BuildCameraView: the one camera described, and no UI
  bool onlyUi_ = false;                 // BuildUiView: no camera
  std::vector<CameraEntry> cameras_;
  std::vector<MeshEntry> meshes_;
  std::shared_ptr<const Font> font_;  // the font the cached layouts were made with
  std::unordered_map<const Label*, LabelLayout> labels_;
  std::size_t labelsUsed_ = 0;
};

}  // namespace engine
