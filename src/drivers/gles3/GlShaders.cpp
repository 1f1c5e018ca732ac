/*
 * Holds the GLSL ES text of three vertex and fragment pairs and hands them out as one value. The
 * mesh pair scales, rotates and moves each instance, then lights it in linear space; the shadow
 * pair lays a quad on a plane and writes a tint to multiply by; the UI pair maps target pixels to
 * clip space and picks its colouring by mode. Attribute locations must agree with the constants in
 * GlShaders.hpp, and uniform names with those the device looks up. Within a pair, each value
 * passed on needs the same name, type and flat qualifier on both sides.
 */
#include "drivers/gles3/GlShaders.hpp"

namespace engine::gles3 {

namespace {

// Meshes: instanced unit shapes. The cube's vertices carry a corner sign and a rounded normal, so its edge
// radius stays the same in world units whatever the instance's scale (see PrimitiveGeometry.hpp).
const char* const kMeshVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aSurface;
layout(location = 4) in vec4 iPositionBevel;
layout(location = 5) in vec4 iRotation;
layout(location = 6) in vec4 iScaleUnlit;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iSideColor;

uniform mat4 uViewProjection;
uniform bool uRoundedBox;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vTextured;
flat out vec4 vColor;
flat out vec3 vLinearColor;
flat out float vUnlit;

vec3 Rotate(vec4 q, vec3 v) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}

void main() {
  vec3 scale = iScaleUnlit.xyz;
  vec3 size = max(abs(scale), vec3(1e-6));
  vec3 local;
  vec3 normal;
  if (uRoundedBox) {
    vec3 halfSize = 0.5 * abs(scale);
    float radius = clamp(iPositionBevel.w, 0.0, min(halfSize.x, min(halfSize.y, halfSize.z)));
    local = aPosition * (halfSize - radius) + aNormal * radius;
    normal = aNormal;
    vUv = vec2(local.x / size.x + 0.5, 0.5 - local.z / size.z);
  } else {
    local = aPosition * scale;
    // The inverse transpose of a per-axis scale.
    normal = aNormal / mix(vec3(1e-6), scale, greaterThan(abs(scale), vec3(1e-6)));
    vUv = aUv;
  }
  vec3 world = Rotate(iRotation, local) + iPositionBevel.xyz;
  vWorld = world;
  vNormal = Rotate(iRotation, normal);
  vTextured = aSurface.x;
  vColor = (aSurface.y > 0.5 && iSideColor.a > 0.0) ? iSideColor : iColor;
  // Linearised once per vertex rather than per pixel: a texel's own share is linearised in the fragment.
  vLinearColor = pow(max(vColor.rgb, vec3(0.0)), vec3(2.2));
  vUnlit = iScaleUnlit.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Colours are authored as display (sRGB-like) values: light is summed on linearised colours and the result
// turned back, so that a surface facing the light shows about its authored colour and shade stays soft.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vTextured;
flat in vec4 vColor;
flat in vec3 vLinearColor;
flat in float vUnlit;

uniform sampler2D uTexture;
uniform int uTextureMode;     // 0: none, 1: colour, 2: single channel as coverage
uniform vec3 uLightTravel;    // normalised, the way the light goes
uniform vec3 uLightColor;     // linear, times its share of the light
uniform vec3 uAmbientSky;     // linear, times the ambient share
uniform vec3 uAmbientGround;
uniform vec3 uEye;

out vec4 fragColor;

const float kWrap = 0.5;        // light wraps this far round the terminator
const float kSpecular = 0.16;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToDisplay(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

void main() {
  vec4 base = vColor;
  // ToLinear(base.rgb), as the linearised colour times the linearised texel (the same: powers multiply).
  vec3 linearBase = vLinearColor;
  if (uTextureMode != 0 && vTextured > 0.5) {
    vec4 texel = texture(uTexture, vUv);
    if (uTextureMode == 2) {
      base.a *= texel.r;
    } else {
      base *= texel;
      linearBase *= ToLinear(texel.rgb);
    }
  }
  if (vUnlit > 0.5) {
    fragColor = vec4(base.rgb * base.a, base.a);
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toLight = -uLightTravel;
  float facing = dot(n, toLight);
  float diffuse = clamp((facing + kWrap) / (1.0 + kWrap), 0.0, 1.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, 0.5 + 0.5 * n.y);
  vec3 toEye = normalize(uEye - vWorld);
  vec3 halfway = normalize(toLight + toEye);
  // The 24th power by multiplying: a software rasteriser pays dearly for pow's exp and log.
  float x = max(dot(n, halfway), 0.0);
  float x2 = x * x;
  float x4 = x2 * x2;
  float x8 = x4 * x4;
  float specular = kSpecular * x8 * x8 * x8 * smoothstep(0.0, 0.3, facing);
  vec3 lit = linearBase * (ambient + uLightColor * diffuse) + uLightColor * specular;
  fragColor = vec4(ToDisplay(lit) * base.a, base.a);
}
)";

// Contact shadows: a blurred rounded rectangle on the plane y = uPlaneY per caster.
const char* const kShadowVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterAxis;
layout(location = 2) in vec4 iShape;
layout(location = 3) in float iAlpha;

uniform mat4 uViewProjection;
uniform float uPlaneY;

out vec2 vLocal;
flat out vec4 vShape;
flat out float vAlpha;

void main() {
  vec2 reach = iShape.xy + vec2(iShape.w);
  vec2 local = aCorner * reach;
  vec2 u = iCenterAxis.zw;
  vec2 v = vec2(-u.y, u.x);
  vec2 xz = iCenterAxis.xy + u * local.x + v * local.y;
  vLocal = local;
  vShape = iShape;
  vAlpha = iAlpha;
  gl_Position = uViewProjection * vec4(xz.x, uPlaneY, xz.y, 1.0);
}
)";

// The signed distance d to the rounded outline is negative inside, zero on it and positive
// outside. With half sizes (2, 1), radius 0.5 and blur 0.4, the centre gives d = -1 and full
// vAlpha; the point (2, 0) gives d = 0 and about 0.74 of it; (2.4, 0) gives d = 0.4 and none. The
// vertex stage widens the quad by that same blur, so the fade ends just at its edge and no border
// shows. The floor on blur keeps smoothstep's two edges apart, as equal ones are undefined. Where
// a is 0 the output is white, which leaves the target unchanged.
const char* const kShadowFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
flat in vec4 vShape;
flat in float vAlpha;

uniform vec3 uTint;

out vec4 fragColor;

void main() {
  vec2 halfSize = vShape.xy;
  float radius = min(vShape.z, min(halfSize.x, halfSize.y));
  float blur = max(vShape.w, 1e-4);
  vec2 q = abs(vLocal) - halfSize + radius;
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
  // Darkest where the caster meets the plane, fading out over the blur radius around its outline.
  float a = vAlpha * (1.0 - smoothstep(-0.5 * blur, blur, d));
  // Multiplied into the target: a cool tint rather than black.
  fragColor = vec4(mix(vec3(1.0), uTint, a), 1.0);
}
)";

// UI: rounded rectangles with analytic edges, and SDF glyphs with an outline, in one vertex stream.
const char* const kUiVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aOutline;
layout(location = 5) in vec4 aShape;
layout(location = 6) in float aMode;

uniform vec2 uTargetSize;

out vec2 vLocal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vOutline;
flat out vec4 vShape;
flat out int vMode;

void main() {
  vLocal = aLocal;
  vUv = aUv;
  vColor = aColor;
  vOutline = aOutline;
  vShape = aShape;
  vMode = int(aMode + 0.5);
  gl_Position = vec4(aPosition.x / uTargetSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uTargetSize.y * 2.0, 0.0, 1.0);
}
)";

// Output is premultiplied, to suit the device's blend of GL_ONE with GL_ONE_MINUS_SRC_ALPHA. Modes
// 4 and 3 return early; 0, 1 and 2 share the rounded rectangle, where single stays 1 unless the
// mode is 2. For a glyph with vShape.x = 8 and vShape.y = 1, a stored 0.5 gives d = 0 and a
// half-covered fill, while 0.4375 gives d = -0.5: no fill, full outline. The outline goes under
// the fill, weighted by what the fill leaves open. A rectangle's edge is at least one pixel wide,
// half covered on the outline itself. The mode numbers must match UiMode.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vOutline;
flat in vec4 vShape;
flat in int vMode;

uniform sampler2D uTexture;   // colour pictures
uniform sampler2D uCoverage;  // single-channel ones: the font's distances, coverage masks

out vec4 fragColor;

vec4 Premultiplied(vec4 c) { return vec4(c.rgb * c.a, c.a); }

void main() {
  if (vMode == 4) {
    // A vertical gradient; a little noise hides 8-bit banding.
    vec4 c = mix(vColor, vOutline, clamp(vUv.y, 0.0, 1.0));
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    c.rgb += (noise - 0.5) / 255.0;
    fragColor = Premultiplied(c);
    return;
  }
  // One place samples each texture: a software driver builds the code of every place a texture is sampled.
  float single = 1.0;
  if (vMode >= 2) single = texture(uCoverage, vUv).r;
  if (vMode == 3) {
    // Stored distances are 0.5 on the edge; vShape.x target pixels per 1.0 of stored value.
    float d = (single - 0.5) * vShape.x;
    float fill = clamp(d + 0.5, 0.0, 1.0);
    float outline = vShape.y > 0.0 ? clamp(d + vShape.y + 0.5, 0.0, 1.0) : 0.0;
    vec4 front = Premultiplied(vColor) * fill;
    fragColor = front + Premultiplied(vOutline) * outline * (1.0 - front.a);
    return;
  }
  vec2 halfSize = vShape.xy;
  float radius = min(vShape.z, min(halfSize.x, halfSize.y));
  float width = max(vShape.w, 1.0);
  vec2 q = abs(vLocal) - halfSize + radius;
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
  float coverage = 1.0 - smoothstep(-0.5 * width, 0.5 * width, d);
  vec4 c = vColor;
  if (vMode == 1) c *= texture(uTexture, vUv);
  c.a *= single;
  fragColor = Premultiplied(c) * coverage;
}
)";

}  // namespace

// The strings are copied from the literals once, on the first call, and later calls return the
// same object. C++ makes that first construction safe when several threads arrive together.
const ShaderSources& DefaultShaderSources() {
  // The values fill ShaderSources by position, so their order must follow its fields: mesh,
  // shadow, UI, each with its vertex stage first. All six have the same type, so a swapped pair
  // still compiles here and shows only when the driver builds the programs.
  static const ShaderSources sources{kMeshVertex,     kMeshFragment, kShadowVertex,
                                     kShadowFragment, kUiVertex,     kUiFragment};
  // The reference stays good until static objects are destroyed at exit. To run with altered
  // sources, copy the struct, change the copy and pass it to the device's other constructor; the
  // shared one is const.
  return sources;
}

}  // namespace engine::gles3
