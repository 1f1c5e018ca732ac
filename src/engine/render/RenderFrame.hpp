#pragma once
// What one frame draws, as plain data: the scene renderer (SceneRenderer) fills it from the scene's cameras,
// meshes, light and UI, and a render device (RenderDevice) turns it into GPU work. Nothing here knows GL.
//
// Units: views work in world units; UI draws in pixels of the render target with the origin at the top-left
// corner and y growing downwards. Colours are straight (not premultiplied) sRGB-ish values in 0..1.
#include <cstdint>
#include <vector>

#include "engine/core/Matrix.hpp"
#include "engine/core/Vector.hpp"
#include "engine/render/Bitmap.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace engine {

// One mesh to draw: a built-in unit shape (see MeshRenderer.hpp) placed by position, rotation and scale.
struct MeshDraw {
  PrimitiveMesh mesh = PrimitiveMesh::Cube;
  Vec3 position{};
  Quat rotation{};
  Vec3 scale{1, 1, 1};
  Color color = Color::White();
  // Cylinder sides and the bevel band of a cube; alpha 0 means "the same as color".
  Color sideColor = Color::Clear();
  TextureId texture = kNoTexture;  // multiplied with color; on a cube, on its top (+y) face only
  float bevel = 0.0f;              // cube only: rounded edge radius in world units, whatever the scale
  bool castShadows = true;
  bool unlit = false;  // full colour, no light (marks, outlines)
};

// One camera's view, drawn in the order of the frame's views.
struct RenderView {
  const void* camera = nullptr;             // which camera it shows: compared, never followed
  Mat4 view;                                // world → camera frame (the camera looks along +z)
  Mat4 projection;                          // camera frame → clip space
  Vec3 eye{};                               // the camera's world position (specular light)
  ClearMode clear = ClearMode::SolidColor;  // Gradient: clearTop at the top, clearBottom at the bottom
  Color clearTop = Color::Black();
  Color clearBottom = Color::Black();
  std::vector<MeshDraw> meshes;  // opaque and transparent (color.a < 1 or a texture) mixed, in scene order
};

struct Lighting {
  Vec3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels (normalised)
  Color color = Color::White();
  float intensity = 1.0f;
  Color ambientSky = Color::White();               // ambient from above ...
  Color ambientGround{0.79f, 0.84f, 0.89f, 1.0f};  // ... and from below
  float ambientStrength = 0.45f;
};

// Soft round contact shadows: each shadow-casting mesh of a view darkens the plane y = planeY under it, as a
// blurred blob the size of its footprint, fading out as the mesh rises above the plane.
struct ContactShadows {
  bool enabled = false;
  float planeY = 0.0f;
  float opacity = 0.35f;
  float softness = 0.35f;   // blur radius in world units
  float fadeHeight = 2.0f;  // no shadow once a mesh's bottom is this far above the plane
};

// One UI quad. Kinds: a rounded rectangle (optionally textured), or a glyph of a signed-distance-field atlas.
struct UiDraw {
  // Gradient: a plain rectangle from `color` at its top to `bottomColor` at its bottom.
  enum class Kind { Quad, Glyph, Gradient };
  Kind kind = Kind::Quad;
  float x = 0, y = 0, width = 0, height = 0;  // target pixels
  Color color = Color::White();
  Color bottomColor = Color::White();  // Gradient
  TextureId texture = kNoTexture;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture rectangle (v grows downwards, as the bitmap's rows)
  float cornerRadius = 0;                // Quad: pixels
  float softness = 0;                    // Quad: edge blur in pixels (a soft shadow), 0 = antialiased edge
  // Glyph: the atlas stores distances around 0.5 (the edge); `sdfPixelsPerUnit` is how many target pixels a
  // step of 1.0 in the stored value spans, so the device can antialias and draw the outline in pixels.
  float sdfPixelsPerUnit = 1;
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;  // pixels, outside the edge
};

struct RenderFrame {
  int width = 0;  // the target in pixels
  int height = 0;
  Lighting light;
  ContactShadows shadows;
  std::vector<RenderView> views;  // in drawing order (camera depth)
  std::vector<UiDraw> ui;         // over every view, in order (later on top)
  const TextureRegistry* textures = nullptr;
  // For an asynchronous read (RenderDevice::StartAsyncRead): the frame only names its camera (one view) and
  // its size, and is never drawn; the device copies the view from the window's next frame, or drops the read
  // where that frame does not show the camera alone.
  bool copyFromWindowOnly = false;
};

// What the device did for a frame.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
};

}  // namespace engine
