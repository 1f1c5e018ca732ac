#include "engine/render/PrimitiveGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

void SetComponent(Vec3& v, int axis, float value) { (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value; }
Vec3 Axis(int axis, float sign) {
  Vec3 v;
  SetComponent(v, axis, sign);
  return v;
}

// Collects vertices and triangles; every triangle is turned to face the way its vertices' normals point
// (evaluated on a reference shape), and triangles of no area are left out (the sphere's poles).
class Builder {
 public:
  explicit Builder(PrimitiveGeometry& geometry) : geometry_(geometry) {}

  std::uint16_t Add(Vec3 position, Vec3 normal, Vec2 uv, float textured, float side) {
    geometry_.vertices.push_back({position, normal, uv, textured, side});
    return static_cast<std::uint16_t>(geometry_.vertices.size() - 1);
  }

  void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const auto& v = geometry_.vertices;
    // A reference shape with a real bevel, so that no cube triangle is flat and every winding is defined.
    const Vec3 scale{1.0f, 1.3f, 0.8f};
    const Vec3 pa = PlacedPoint(geometry_, v[a], scale, 0.2f);
    const Vec3 pb = PlacedPoint(geometry_, v[b], scale, 0.2f);
    const Vec3 pc = PlacedPoint(geometry_, v[c], scale, 0.2f);
    const Vec3 cross = Cross(pb - pa, pc - pa);
    if (Length(cross) < 1e-9f) return;
    const Vec3 normal = v[a].normal + v[b].normal + v[c].normal;
    if (Dot(cross, normal) < 0) std::swap(b, c);
    geometry_.indices.insert(geometry_.indices.end(), {a, b, c});
  }

  void QuadFace(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

 private:
  PrimitiveGeometry& geometry_;
};

// The weight of one axis along a quarter arc of `segments` steps, at step `step` from the other end. A point
// of the corner patch and of an edge strip uses the same weights, so shared vertices match bit for bit.
float ArcWeight(int step, int segments) {
  return std::sin(0.5f * kPi * static_cast<float>(step) / static_cast<float>(segments));
}

void BuildRoundedBox(Builder& builder) {
  constexpr int m = kBevelSegments;
  // Six flat faces spanning the inner box; only the top (+y) face shows the texture.
  for (int axis = 0; axis < 3; ++axis) {
    const int a = (axis + 1) % 3;
    const int b = (axis + 2) % 3;
    for (float sign : {-1.0f, 1.0f}) {
      const Vec3 normal = Axis(axis, sign);
      const float textured = (axis == 1 && sign > 0) ? 1.0f : 0.0f;
      std::uint16_t quad[4];
      const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int i = 0; i < 4; ++i) {
        Vec3 corner = normal;
        SetComponent(corner, a, corners[i][0]);
        SetComponent(corner, b, corners[i][1]);
        const Vec2 uv{(corner.x + 1) * 0.5f, (1 - corner.z) * 0.5f};
        quad[i] = builder.Add(corner, normal, uv, textured, 0.0f);
      }
      builder.QuadFace(quad[0], quad[1], quad[2], quad[3]);
    }
  }
  // Twelve quarter-cylinder strips along the edges.
  for (int along = 0; along < 3; ++along) {
    const int a = (along + 1) % 3;
    const int b = (along + 2) % 3;
    for (float signA : {-1.0f, 1.0f}) {
      for (float signB : {-1.0f, 1.0f}) {
        std::uint16_t previous[2] = {0, 0};
        for (int k = 0; k <= m; ++k) {
          Vec3 normal;
          SetComponent(normal, a, signA * ArcWeight(m - k, m));
          SetComponent(normal, b, signB * ArcWeight(k, m));
          normal = Normalized(normal);
          std::uint16_t current[2];
          for (int end = 0; end < 2; ++end) {
            Vec3 corner;
            SetComponent(corner, along, end == 0 ? -1.0f : 1.0f);
            SetComponent(corner, a, signA);
            SetComponent(corner, b, signB);
            current[end] = builder.Add(corner, normal, {(corner.x + 1) * 0.5f, (1 - corner.z) * 0.5f}, 0.0f, 1.0f);
          }
          if (k > 0) builder.QuadFace(previous[0], previous[1], current[1], current[0]);
          previous[0] = current[0];
          previous[1] = current[1];
        }
      }
    }
  }
  // Eight sphere octants at the corners, as triangle grids (i, j, l) with i + j + l = m.
  for (int octant = 0; octant < 8; ++octant) {
    const Vec3 corner{(octant & 1) ? 1.0f : -1.0f, (octant & 2) ? 1.0f : -1.0f, (octant & 4) ? 1.0f : -1.0f};
    std::vector<std::uint16_t> grid(static_cast<std::size_t>((m + 1) * (m + 1)), 0);
    for (int i = 0; i <= m; ++i) {
      for (int j = 0; i + j <= m; ++j) {
        const int l = m - i - j;
        const Vec3 normal =
            Normalized({corner.x * ArcWeight(i, m), corner.y * ArcWeight(j, m), corner.z * ArcWeight(l, m)});
        grid[static_cast<std::size_t>(i * (m + 1) + j)] =
            builder.Add(corner, normal, {(corner.x + 1) * 0.5f, (1 - corner.z) * 0.5f}, 0.0f, 1.0f);
      }
    }
    auto at = [&](int i, int j) { return grid[static_cast<std::size_t>(i * (m + 1) + j)]; };
    for (int i = 0; i < m; ++i) {
      for (int j = 0; i + j < m; ++j) {
        builder.Triangle(at(i, j), at(i + 1, j), at(i, j + 1));
        if (i + j < m - 1) builder.Triangle(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
      }
    }
  }
}

void BuildSphere(Builder& builder) {
  const int columns = kSphereSegments + 1;  // the seam is doubled so that u runs 0..1
  std::vector<std::uint16_t> ring(static_cast<std::size_t>(columns * (kSphereRings + 1)), 0);
  for (int row = 0; row <= kSphereRings; ++row) {
    const float v = static_cast<float>(row) / kSphereRings;
    const float polar = v * kPi;
    for (int column = 0; column < columns; ++column) {
      const float u = static_cast<float>(column) / kSphereSegments;
      const float azimuth = u * 2.0f * kPi;
      // Exact poles, so that their fans close.
      const float sinPolar = (row == 0 || row == kSphereRings) ? 0.0f : std::sin(polar);
      const float cosPolar = row == 0 ? 1.0f : (row == kSphereRings ? -1.0f : std::cos(polar));
      const Vec3 normal{sinPolar * std::cos(azimuth), cosPolar, sinPolar * std::sin(azimuth)};
      ring[static_cast<std::size_t>(row * columns + column)] = builder.Add(normal * 0.5f, normal, {u, v}, 1.0f, 0.0f);
    }
  }
  for (int row = 0; row < kSphereRings; ++row) {
    for (int column = 0; column < kSphereSegments; ++column) {
      const auto i = [&](int r, int c) { return ring[static_cast<std::size_t>(r * columns + c)]; };
      builder.QuadFace(i(row, column), i(row, column + 1), i(row + 1, column + 1), i(row + 1, column));
    }
  }
}

void BuildCylinder(Builder& builder) {
  // Sides: a smooth band of diameter 1 from y = -1 to y = 1.
  std::uint16_t previous[2] = {0, 0};
  for (int s = 0; s <= kCylinderSegments; ++s) {
    const float u = static_cast<float>(s) / kCylinderSegments;
    const float angle = (s == kCylinderSegments ? 0.0f : u) * 2.0f * kPi;
    const Vec3 normal{std::cos(angle), 0, std::sin(angle)};
    const std::uint16_t bottom = builder.Add({normal.x * 0.5f, -1, normal.z * 0.5f}, normal, {u, 1}, 0.0f, 1.0f);
    const std::uint16_t top = builder.Add({normal.x * 0.5f, 1, normal.z * 0.5f}, normal, {u, 0}, 0.0f, 1.0f);
    if (s > 0) builder.QuadFace(previous[0], bottom, top, previous[1]);
    previous[0] = bottom;
    previous[1] = top;
  }
  // Flat caps, textured (seen from above, +z at the top of the picture).
  for (float sign : {-1.0f, 1.0f}) {
    const Vec3 normal{0, sign, 0};
    const std::uint16_t centre = builder.Add({0, sign, 0}, normal, {0.5f, 0.5f}, 1.0f, 0.0f);
    std::uint16_t first = 0;
    std::uint16_t last = 0;
    for (int s = 0; s < kCylinderSegments; ++s) {
      const float angle = static_cast<float>(s) / kCylinderSegments * 2.0f * kPi;
      const float x = 0.5f * std::cos(angle);
      const float z = 0.5f * std::sin(angle);
      const std::uint16_t index = builder.Add({x, sign, z}, normal, {x + 0.5f, 0.5f - z}, 1.0f, 0.0f);
      if (s == 0) {
        first = index;
      } else {
        builder.Triangle(centre, last, index);
      }
      last = index;
    }
    builder.Triangle(centre, last, first);
  }
}

void BuildQuad(Builder& builder) {
  const Vec3 normal{0, 0, -1};
  const std::uint16_t a = builder.Add({-0.5f, -0.5f, 0}, normal, {0, 1}, 1.0f, 0.0f);
  const std::uint16_t b = builder.Add({0.5f, -0.5f, 0}, normal, {1, 1}, 1.0f, 0.0f);
  const std::uint16_t c = builder.Add({0.5f, 0.5f, 0}, normal, {1, 0}, 1.0f, 0.0f);
  const std::uint16_t d = builder.Add({-0.5f, 0.5f, 0}, normal, {0, 0}, 1.0f, 0.0f);
  builder.QuadFace(a, b, c, d);
}

struct Vec2f {
  float x, z;
};
float Dot2(Vec2f a, Vec2f b) { return a.x * b.x + a.z * b.z; }

}  // namespace

PrimitiveGeometry BuildPrimitive(PrimitiveMesh mesh) {
  PrimitiveGeometry geometry;
  geometry.mesh = mesh;
  geometry.roundedBox = mesh == PrimitiveMesh::Cube;
  Builder builder(geometry);
  switch (mesh) {
    case PrimitiveMesh::Cube:
      BuildRoundedBox(builder);
      break;
    case PrimitiveMesh::Sphere:
      BuildSphere(builder);
      break;
    case PrimitiveMesh::Cylinder:
      BuildCylinder(builder);
      break;
    case PrimitiveMesh::Quad:
      BuildQuad(builder);
      break;
  }
  return geometry;
}

float RoundedBoxRadius(Vec3 scale, float bevel) {
  const float smallestHalf = 0.5f * std::min({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return std::clamp(bevel, 0.0f, smallestHalf);
}

Vec3 RoundedBoxPoint(Vec3 corner, Vec3 normal, Vec3 scale, float bevel) {
  const float r = RoundedBoxRadius(scale, bevel);
  const Vec3 inner{0.5f * std::fabs(scale.x) - r, 0.5f * std::fabs(scale.y) - r, 0.5f * std::fabs(scale.z) - r};
  return Scale(corner, inner) + normal * r;
}

Vec3 PlacedPoint(const PrimitiveGeometry& geometry, const PrimitiveVertex& vertex, Vec3 scale, float bevel) {
  if (geometry.roundedBox) return RoundedBoxPoint(vertex.position, vertex.normal, scale, bevel);
  return Scale(vertex.position, scale);
}

GroundFootprint FootprintOf(PrimitiveMesh mesh, Vec3 position, Quat rotation, Vec3 scale, float bevel) {
  // The shape's half axes in the world; the cylinder is twice as tall as wide, the quad has no depth.
  const float heightHalf = mesh == PrimitiveMesh::Cylinder ? 1.0f : 0.5f;
  const float depthHalf = mesh == PrimitiveMesh::Quad ? 0.0f : 0.5f;
  const Vec3 axes[3] = {rotation.Rotate({std::fabs(scale.x) * 0.5f, 0, 0}),
                        rotation.Rotate({0, std::fabs(scale.y) * heightHalf, 0}),
                        rotation.Rotate({0, 0, std::fabs(scale.z) * depthHalf})};
  const Vec2f flat[3] = {{axes[0].x, axes[0].z}, {axes[1].x, axes[1].z}, {axes[2].x, axes[2].z}};

  // The rectangle is aligned with the longest half axis seen from above: exact for any turn about y.
  int longest = 0;
  for (int i = 1; i < 3; ++i) {
    if (Dot2(flat[i], flat[i]) > Dot2(flat[longest], flat[longest]) + 1e-12f) longest = i;
  }
  Vec2f u{1, 0};
  const float longestLength = std::sqrt(Dot2(flat[longest], flat[longest]));
  if (longestLength > 1e-6f) u = {flat[longest].x / longestLength, flat[longest].z / longestLength};
  const Vec2f v{-u.z, u.x};

  GroundFootprint footprint;
  footprint.centerX = position.x;
  footprint.centerZ = position.z;
  footprint.axisX = u.x;
  footprint.axisZ = u.z;
  const bool ellipsoid = mesh == PrimitiveMesh::Sphere;
  float halfU = 0, halfV = 0, halfY = 0;
  for (const Vec3& axis : axes) {
    const Vec2f a{axis.x, axis.z};
    if (ellipsoid) {
      halfU += Dot2(a, u) * Dot2(a, u);
      halfV += Dot2(a, v) * Dot2(a, v);
      halfY += axis.y * axis.y;
    } else {
      halfU += std::fabs(Dot2(a, u));
      halfV += std::fabs(Dot2(a, v));
      halfY += std::fabs(axis.y);
    }
  }
  if (ellipsoid) {
    halfU = std::sqrt(halfU);
    halfV = std::sqrt(halfV);
    halfY = std::sqrt(halfY);
  }
  footprint.halfU = halfU;
  footprint.halfV = halfV;
  footprint.bottomY = position.y - halfY;
  const float smallest = std::min(halfU, halfV);
  switch (mesh) {
    case PrimitiveMesh::Cube:
      footprint.cornerRadius = std::min(RoundedBoxRadius(scale, bevel), smallest);
      break;
    case PrimitiveMesh::Sphere:
      footprint.cornerRadius = smallest;
      break;
    case PrimitiveMesh::Cylinder:
      // Round when standing up, a rectangle when lying on its side.
      footprint.cornerRadius = smallest * std::fabs(rotation.Rotate({0, 1, 0}).y);
      break;
    case PrimitiveMesh::Quad:
      footprint.cornerRadius = 0;
      break;
  }
  return footprint;
}

}  // namespace engine
