#pragma once
// The GLSL ES 3.00 sources of the device's programs. The device takes them as a value so that a test (or a
// tool reloading shaders) can hand it other sources; a program that fails to build is skipped.
#include <string>

namespace engine::gles3 {

// Attribute locations shared by the sources and the device's vertex arrays.
namespace mesh_attr {
constexpr unsigned kPosition = 0;  // unit-shape position, or the cube's corner sign
constexpr unsigned kNormal = 1;
constexpr unsigned kUv = 2;
constexpr unsigned kSurface = 3;        // x: textured, y: side colour
constexpr unsigned kPositionBevel = 4;  // per instance: world position, bevel radius
constexpr unsigned kRotation = 5;       // per instance: quaternion
constexpr unsigned kScaleUnlit = 6;     // per instance: scale, 1 when unlit
constexpr unsigned kColor = 7;          // per instance
constexpr unsigned kSideColor = 8;      // per instance; alpha 0: the same as the colour
}  // namespace mesh_attr

namespace shadow_attr {
constexpr unsigned kCorner = 0;      // the unit quad's corner, -1..1
constexpr unsigned kCenterAxis = 1;  // per instance: centre x, z and the first axis
constexpr unsigned kShape = 2;       // per instance: half sizes, corner radius, blur
constexpr unsigned kAlpha = 3;       // per instance
}  // namespace shadow_attr

namespace ui_attr {
constexpr unsigned kPosition = 0;  // target pixels
constexpr unsigned kLocal = 1;     // pixels from the rectangle's centre
constexpr unsigned kUv = 2;
constexpr unsigned kColor = 3;    // 8-bit, normalised
constexpr unsigned kOutline = 4;  // 8-bit, normalised
constexpr unsigned kShape = 5;    // quad: half sizes, corner radius, softness; glyph: pixels per unit, outline
constexpr unsigned kMode = 6;     // see UiMode
}  // namespace ui_attr

// How the UI program colours a quad.
// Gradient: a view's background, from its colour at the top to its outline colour at the bottom (the UI program
// draws it, so a software driver builds no pipeline of its own for it).
enum class UiMode { Plain = 0, Textured = 1, Coverage = 2, Glyph = 3, Gradient = 4 };

struct ShaderSources {
  std::string meshVertex, meshFragment;
  std::string shadowVertex, shadowFragment;
  std::string uiVertex, uiFragment;
};

const ShaderSources& DefaultShaderSources();

}  // namespace engine::gles3
