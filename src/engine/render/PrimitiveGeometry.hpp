#pragma once
// The built-in unit shapes as triangle lists, made once on the CPU and kept by the render device, plus the
// ground footprint a shape casts a contact shadow with. Nothing here knows GL.
//
// The cube is a rounded box whose edge radius stays the same in world units whatever its scale: each vertex
// stores the sign of its corner (±1 per axis) and the normal of the rounded surface there, and its point is
//   p = corner * (scale / 2 - r) + normal * r,   r = min(bevel, smallest half extent)
// in scaled space (RoundedBoxPoint), before rotation and translation. With r = 0 the bevel band collapses
// and the box has sharp edges. The other shapes store their unit positions, scaled per axis.
//
// Triangles wind counter-clockwise seen from outside with the usual cross product: for a triangle (a, b, c),
// Cross(b - a, c - a) points out of the shape. In the left-handed scene that is clockwise on screen.
#include <cstdint>
#include <vector>

#include "engine/core/Vector.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace engine {

struct PrimitiveVertex {
  Vec3 position;       // unit-shape position; on the cube the corner's sign per axis (each ±1)
  Vec3 normal;         // unit length
  Vec2 uv;             // texture coordinates (v grows downwards, as a bitmap's rows)
  float textured = 0;  // 1 where the material's texture shows (the cube's top face, the cylinder's caps)
  float side = 0;      // 1 where the side colour shows (the cylinder's sides, the cube's bevel band)
};

struct PrimitiveGeometry {
  PrimitiveMesh mesh = PrimitiveMesh::Cube;
  bool roundedBox = false;  // positions are corner signs, placed by RoundedBoxPoint
  std::vector<PrimitiveVertex> vertices;
  std::vector<std::uint16_t> indices;  // triangle list
};

// Segments of the shapes' curves.
constexpr int kBevelSegments = 6;      // a quarter turn of the cube's rounded edge
constexpr int kSphereSegments = 48;    // around the sphere's axis
constexpr int kSphereRings = 24;       // pole to pole
constexpr int kCylinderSegments = 48;  // around the cylinder

PrimitiveGeometry BuildPrimitive(PrimitiveMesh mesh);

// The edge radius a cube of this scale gets for a wanted bevel (never more than its smallest half extent).
float RoundedBoxRadius(Vec3 scale, float bevel);
// A rounded-box vertex placed in scaled space (before rotation and translation).
Vec3 RoundedBoxPoint(Vec3 corner, Vec3 normal, Vec3 scale, float bevel);
// Any primitive's vertex in scaled space, as the device's vertex shader places it.
Vec3 PlacedPoint(const PrimitiveGeometry& geometry, const PrimitiveVertex& vertex, Vec3 scale, float bevel);

// What a shape covers on a horizontal plane below it, for its contact shadow: a rounded rectangle centred
// at (centerX, centerZ), its first axis along (axisX, axisZ), with half sizes halfU and halfV.
struct GroundFootprint {
  float centerX = 0, centerZ = 0;
  float axisX = 1, axisZ = 0;  // unit length; the second axis is (-axisZ, axisX)
  float halfU = 0, halfV = 0;
  float cornerRadius = 0;  // a circle when it equals both half sizes
  float bottomY = 0;       // the lowest point of the shape
};

GroundFootprint FootprintOf(PrimitiveMesh mesh, Vec3 position, Quat rotation, Vec3 scale, float bevel);

}  // namespace engine
