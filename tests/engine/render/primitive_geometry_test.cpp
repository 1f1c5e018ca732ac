// The unit shapes the render device draws: closed, wound outwards, smooth normals, and a cube whose rounded
// edges keep their radius in world units whatever the scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/PrimitiveGeometry.hpp"

namespace engine {
namespace {

// Checks properties of the meshes that BuildPrimitive returns and of the ground footprints that
// FootprintOf computes. Placed turns each vertex into its final point through PlacedPoint and
// keeps the vertex order, so a mesh index also indexes the result. The closedness and winding
// helpers work from those points and not from the stored positions, because a rounded cube takes
// its shape only once scale and bevel are known. The mesh tests mostly assert properties, leaving
// the tessellation free to change, while the footprint tests compare with numbers worked out by
// hand.
std::vector<Vec3> Placed(const PrimitiveGeometry& geometry, Vec3 scale, float bevel) {
  std::vector<Vec3> points;
  for (const PrimitiveVertex& vertex : geometry.vertices) points.push_back(PlacedPoint(geometry, vertex, scale, bevel));
  return points;
}

// Joins vertices at the same place, so that seams and shared borders count as one.
std::vector<int> Weld(const std::vector<Vec3>& points) {
  std::map<std::tuple<long, long, long>, int> ids;
  std::vector<int> welded;
  for (const Vec3& p : points) {
    // Rounding to a grid of 1/10000 unit absorbs float noise: 0.10001 and 0.10004 both become 1000
    // and merge. Real detail must therefore be coarser than the grid.
    const auto key = std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    // emplace keeps an existing entry, so a repeated point gets its first id back. The size is
    // read before the insertion, so new ids run 0, 1, 2 without gaps.
    welded.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
  }
  return welded;
}

// Every directed edge of the welded triangles appears once and its reverse once: closed and consistently wound.
void ExpectClosedAndConsistent(const PrimitiveGeometry& geometry, Vec3 scale, float bevel) {
  const std::vector<int> id = Weld(Placed(geometry, scale, bevel));
  std::map<std::pair<int, int>, int> directed;
  // Written as t + 2 < size because size() - 2 would wrap round to a huge unsigned number for an
  // empty mesh.
  for (std::size_t t = 0; t + 2 < geometry.indices.size(); t += 3) {
    const int a = id[geometry.indices[t]], b = id[geometry.indices[t + 1]], c = id[geometry.indices[t + 2]];
    // A triangle with two corners welded together has no area. Its edges would run from a point to
    // itself and back and forth between the same two points, spoiling the counts of its
    // neighbours.
    if (a == b || b == c || a == c) continue;
    ++directed[{a, b}];
    ++directed[{b, c}];
    ++directed[{c, a}];
  }
  // With no edges the loop below would find nothing bad, so an empty or fully collapsed mesh has
  // to fail here.
  ASSERT_FALSE(directed.empty());
  int bad = 0;
  for (const auto& [edge, count] : directed) {
    const auto reverse = directed.find({edge.second, edge.first});
    // A hole leaves a -> b without b -> a. Two neighbours wound in opposite senses both add a ->
    // b, which gives a count of 2.
    if (count != 1 || reverse == directed.end() || reverse->second != 1) ++bad;
  }
  EXPECT_EQ(0, bad) << "edges not shared by exactly two triangles of opposite direction";
}

// Cross(b - a, c - a) points the way the vertex normals do.
void ExpectOutwardWinding(const PrimitiveGeometry& geometry, Vec3 scale, float bevel) {
  const std::vector<Vec3> p = Placed(geometry, scale, bevel);
  int inward = 0, counted = 0;
  for (std::size_t t = 0; t + 2 < geometry.indices.size(); t += 3) {
    const auto a = geometry.indices[t], b = geometry.indices[t + 1], c = geometry.indices[t + 2];
    // For a = (0,0,0), b = (0,0,1), c = (1,0,0) the cross product is (0,1,0), so this order faces
    // up.
    const Vec3 cross = Cross(p[b] - p[a], p[c] - p[a]);
    // The length is twice the triangle's area; near zero, its direction is only rounding noise.
    // The count below makes sure that not everything was skipped.
    if (Length(cross) < 1e-7f) continue;
    // These are the stored normals, not adjusted for the scale. That is enough here, because only
    // the sign of the dot product is used, and for the same reason the sum needs no normalising.
    const Vec3 normal = geometry.vertices[a].normal + geometry.vertices[b].normal + geometry.vertices[c].normal;
    ++counted;
    if (Dot(cross, normal) <= 0) ++inward;
  }
  EXPECT_GT(counted, 0);
  EXPECT_EQ(0, inward);
}

void ExpectUnitNormals(const PrimitiveGeometry& geometry) {
  for (const PrimitiveVertex& vertex : geometry.vertices) {
    ASSERT_NEAR(1.0f, Length(vertex.normal), 1e-5f);
  }
}

// Gives the point of an origin-centred box nearest to p, where limit holds the half extents. No
// component of limit may be negative, since std::clamp requires its low bound not to exceed its
// high one.
Vec3 Clamp(Vec3 p, Vec3 limit) {
  return {std::clamp(p.x, -limit.x, limit.x), std::clamp(p.y, -limit.y, limit.y), std::clamp(p.z, -limit.z, limit.z)};
}

TEST(RoundedCube, VerticesCarryCornerSignsAndUnitNormals) {
  const PrimitiveGeometry cube = BuildPrimitive(PrimitiveMesh::Cube);
  EXPECT_TRUE(cube.roundedBox);
  ExpectUnitNormals(cube);
  for (const PrimitiveVertex& vertex : cube.vertices) {
    // The position holds only signs, such as (1, -1, 1), and is no place in space. RoundedBoxPoint
    // makes the place from these signs, the normal, the scale and the bevel.
    for (float sign : {vertex.position.x, vertex.position.y, vertex.position.z}) ASSERT_EQ(1.0f, std::fabs(sign));
    // A normal never points away from its corner.
    EXPECT_GE(vertex.normal.x * vertex.position.x, 0.0f);
    EXPECT_GE(vertex.normal.y * vertex.position.y, 0.0f);
    EXPECT_GE(vertex.normal.z * vertex.position.z, 0.0f);
  }
}

TEST(RoundedCube, IsClosedAndWoundOutwardsForAnyScale) {
  const PrimitiveGeometry cube = BuildPrimitive(PrimitiveMesh::Cube);
  // Each bevel stays below half the shortest side (0.1 of 0.5, 0.15 of 0.2, 0.05 of 0.125), so the
  // flat faces keep some area in all three cases.
  for (const auto& [scale, bevel] : {std::pair{Vec3{1, 1, 1}, 0.1f}, std::pair{Vec3{3, 0.4f, 1.2f}, 0.15f},
                                     std::pair{Vec3{0.5f, 2, 0.25f}, 0.05f}}) {
    SCOPED_TRACE(::testing::Message() << scale.x << " " << scale.y << " " << scale.z << " bevel " << bevel);
    ExpectClosedAndConsistent(cube, scale, bevel);
    ExpectOutwardWinding(cube, scale, bevel);
  }
}

TEST(RoundedCube, EdgeRadiusIsInWorldUnitsWhateverTheScale) {
  const PrimitiveGeometry cube = BuildPrimitive(PrimitiveMesh::Cube);
  const float bevel = 0.1f;
  for (const Vec3 scale : {Vec3{3, 0.4f, 1.2f}, Vec3{0.8f, 0.8f, 5}}) {
    const Vec3 half = scale * 0.5f;
    // The bevel must be smaller than every half extent for Clamp to work. The tightest case is y =
    // 0.4: half is 0.2, which leaves 0.1.
    const Vec3 inner = half - Vec3{bevel, bevel, bevel};
    // The bounds start inside out, so the first vertex replaces both.
    Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    int band = 0;
    for (const PrimitiveVertex& vertex : cube.vertices) {
      const Vec3 p = RoundedBoxPoint(vertex.position, vertex.normal, scale, bevel);
      low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
      // Every point lies at the bevel's distance from the inner box, along its normal: a true rounded box.
      const Vec3 offset = p - Clamp(p, inner);
      ASSERT_NEAR(bevel, Length(offset), 1e-5f);
      // Dividing by a bevel of 0.1 magnifies rounding errors tenfold, hence the tolerance ten
      // times wider than the one above.
      ASSERT_NEAR(0.0f, Length(offset / bevel - vertex.normal), 1e-4f);
      if (vertex.side > 0) ++band;
    }
    EXPECT_GT(band, 0);
    // The rounding is cut out of the box and does not grow it: with a scale of 3 along x the
    // points still reach exactly from -1.5 to 1.5.
    EXPECT_NEAR(-half.x, low.x, 1e-5f);
    EXPECT_NEAR(half.x, high.x, 1e-5f);
    EXPECT_NEAR(-half.y, low.y, 1e-5f);
    EXPECT_NEAR(half.y, high.y, 1e-5f);
    EXPECT_NEAR(-half.z, low.z, 1e-5f);
    EXPECT_NEAR(half.z, high.z, 1e-5f);
  }
}

TEST(RoundedCube, BevelNeverExceedsTheSmallestHalfExtent) {
  // Half of the shortest side, 0.2, caps the wanted 0.5 at 0.1. The next two lines show a radius
  // that fits being kept and a negative one becoming 0.
  EXPECT_FLOAT_EQ(0.1f, RoundedBoxRadius({1, 0.2f, 1}, 0.5f));
  EXPECT_FLOAT_EQ(0.05f, RoundedBoxRadius({1, 0.2f, 1}, 0.05f));
  EXPECT_FLOAT_EQ(0.0f, RoundedBoxRadius({1, 1, 1}, -0.3f));
  const PrimitiveGeometry cube = BuildPrimitive(PrimitiveMesh::Cube);
  for (const PrimitiveVertex& vertex : cube.vertices) {
    const Vec3 p = RoundedBoxPoint(vertex.position, vertex.normal, {1, 0.2f, 1}, 0.5f);
    ASSERT_LE(std::fabs(p.x), 0.5f + 1e-6f);
    ASSERT_LE(std::fabs(p.y), 0.1f + 1e-6f);
    ASSERT_LE(std::fabs(p.z), 0.5f + 1e-6f);
  }
}

TEST(RoundedCube, WithoutBevelEveryPointIsABoxCorner) {
  const PrimitiveGeometry cube = BuildPrimitive(PrimitiveMesh::Cube);
  const Vec3 scale{2, 0.5f, 1};
  for (const PrimitiveVertex& vertex : cube.vertices) {
    const Vec3 p = RoundedBoxPoint(vertex.position, vertex.normal, scale, 0.0f);
    // The half sizes are 1, 0.25 and 0.5, which floats hold exactly, so no tolerance is needed.
    // The signs (1, -1, 1) must give (1, -0.25, 0.5).
    ASSERT_EQ(Scale(vertex.position, scale * 0.5f), p);
  }
}

TEST(RoundedCube, TextureOnTheTopFaceOnlyAndSideColourOnTheBandOnly) {
  const PrimitiveGeometry cube = BuildPrimitive(PrimitiveMesh::Cube);
  int textured = 0, flat = 0, band = 0;
  for (const PrimitiveVertex& vertex : cube.vertices) {
    const bool axisAligned =
        std::fabs(vertex.normal.x) == 1 || std::fabs(vertex.normal.y) == 1 || std::fabs(vertex.normal.z) == 1;
    if (vertex.textured > 0) {
      ++textured;
      EXPECT_EQ((Vec3{0, 1, 0}), vertex.normal);
      EXPECT_EQ(0.0f, vertex.side);
    }
    if (vertex.side > 0) {
      ++band;
    } else {
      ++flat;
      // Asked of flat vertices only. A band vertex may have an axis-aligned normal too, where the
      // band meets a face.
      EXPECT_TRUE(axisAligned);
    }
  }
  EXPECT_EQ(4, textured);  // the four corners of the top face
  EXPECT_EQ(24, flat);     // six faces of four corners
  EXPECT_GT(band, 0);
}

TEST(Sphere, IsRoundClosedAndWoundOutwards) {
  const PrimitiveGeometry sphere = BuildPrimitive(PrimitiveMesh::Sphere);
  EXPECT_FALSE(sphere.roundedBox);
  ExpectUnitNormals(sphere);
  for (const PrimitiveVertex& vertex : sphere.vertices) {
    ASSERT_NEAR(0.5f, Length(vertex.position), 1e-5f);
    // The radius is 0.5, so twice the position is already the unit direction from the centre.
    ASSERT_NEAR(0.0f, Length(vertex.position * 2.0f - vertex.normal), 1e-5f);
  }
  ExpectClosedAndConsistent(sphere, {1, 1, 1}, 0);
  ExpectOutwardWinding(sphere, {1, 2, 0.5f}, 0);
  // Round enough: the widest triangle edge bulges less than a quarter of a percent of the diameter, under a
  // pixel for a sphere 400 pixels wide.
  float widest = 0;
  for (std::size_t t = 0; t + 2 < sphere.indices.size(); t += 3) {
    for (int e = 0; e < 3; ++e) {
      const Vec3 a = sphere.vertices[sphere.indices[t + e]].position;
      const Vec3 b = sphere.vertices[sphere.indices[t + (e + 1) % 3]].position;
      widest = std::max(widest, Distance(a, b));
    }
  }
  // The bulge is the radius minus the distance from the centre to the middle of the edge,
  // sqrt(0.5² - (widest / 2)²). An edge of 0.1 gives 0.5 - sqrt(0.2475), about 0.00251, so edges
  // must stay just under a tenth.
  const float bulge = 0.5f - std::sqrt(0.25f - 0.25f * widest * widest);
  EXPECT_LT(bulge, 0.0025f);
}

TEST(Cylinder, SidesTakeTheSideColourAndCapsTheTexture) {
  const PrimitiveGeometry cylinder = BuildPrimitive(PrimitiveMesh::Cylinder);
  ExpectUnitNormals(cylinder);
  int sides = 0, caps = 0;
  for (const PrimitiveVertex& vertex : cylinder.vertices) {
    const Vec3 p = vertex.position;
    if (vertex.side > 0) {
      ++sides;
      EXPECT_EQ(0.0f, vertex.normal.y);
      EXPECT_NEAR(0.5f, std::hypot(p.x, p.z), 1e-5f);
      // Side vertices lie only on the two rims. The unscaled shape is 2 high but 1 wide, so a y
      // scale of 0.1 makes a cylinder 0.2 high.
      EXPECT_EQ(1.0f, std::fabs(p.y));
      EXPECT_EQ(0.0f, vertex.textured);
    } else {
      ++caps;
      EXPECT_EQ(1.0f, std::fabs(vertex.normal.y));
      EXPECT_EQ(vertex.normal.y, p.y);  // caps at y = ±1
      EXPECT_LE(std::hypot(p.x, p.z), 0.5f + 1e-5f);
      EXPECT_EQ(1.0f, vertex.textured);
    }
  }
  EXPECT_GT(sides, 0);
  EXPECT_GT(caps, 0);
  // Side and cap vertices on a rim differ in normal and so cannot be shared. The mesh counts as
  // closed only because Weld joins them by place.
  ExpectClosedAndConsistent(cylinder, {1, 1, 1}, 0);
  ExpectOutwardWinding(cylinder, {2, 0.1f, 2}, 0);
}

TEST(Quad, IsAUnitSquareFacingMinusZWithTopRowAtPlusY) {
  const PrimitiveGeometry quad = BuildPrimitive(PrimitiveMesh::Quad);
  ASSERT_EQ(6u, quad.indices.size());
  // There is no closedness check here: a flat square has open borders.
  ExpectOutwardWinding(quad, {1, 1, 1}, 0);
  for (const PrimitiveVertex& vertex : quad.vertices) {
    EXPECT_EQ((Vec3{0, 0, -1}), vertex.normal);
    EXPECT_EQ(0.5f, std::fabs(vertex.position.x));
    EXPECT_EQ(0.5f, std::fabs(vertex.position.y));
    EXPECT_EQ(0.0f, vertex.position.z);
    // The bitmap's first row (v = 0) is at the top (+y), its first column (u = 0) at -x.
    EXPECT_FLOAT_EQ(vertex.position.x + 0.5f, vertex.uv.x);
    EXPECT_FLOAT_EQ(0.5f - vertex.position.y, vertex.uv.y);
  }
}

TEST(Footprint, FollowsATurnAboutTheVertical) {
  const Quat turn = Quat::Euler(0, 30, 0);
  const GroundFootprint f = FootprintOf(PrimitiveMesh::Cube, {1, 0.6f, -2}, turn, {2, 0.4f, 1}, 0.1f);
  EXPECT_FLOAT_EQ(1, f.centerX);
  EXPECT_FLOAT_EQ(-2, f.centerZ);
  // The footprint's axis is the cube's own x axis after the turn, given by its x and z components.
  const Vec3 x = turn.Rotate({1, 0, 0});
  EXPECT_NEAR(x.x, f.axisX, 1e-5f);
  EXPECT_NEAR(x.z, f.axisZ, 1e-5f);
  // Half of the cube's x size 2, then half of its z size 1. The bottom is the centre's height less
  // half the height: 0.6 - 0.2 = 0.4.
  EXPECT_NEAR(1.0f, f.halfU, 1e-5f);
  EXPECT_NEAR(0.5f, f.halfV, 1e-5f);
  EXPECT_NEAR(0.4f, f.bottomY, 1e-5f);
  EXPECT_FLOAT_EQ(0.1f, f.cornerRadius);
}

TEST(Footprint, ATiltedCubeCoversItsProjection) {
  // Tipped onto its side: its height now lies along x.
  const GroundFootprint f = FootprintOf(PrimitiveMesh::Cube, {0, 1, 0}, Quat::Euler(0, 0, 90), {0.5f, 2, 1}, 0);
  // Either axis may be U, so the halves are compared by size. Height 2 gives 1 and depth 1 gives
  // 0.5; the width of 0.5 now stands upright, so the bottom is at 1 - 0.25.
  EXPECT_NEAR(1.0f, std::max(f.halfU, f.halfV), 1e-5f);
  EXPECT_NEAR(0.5f, std::min(f.halfU, f.halfV), 1e-5f);
  EXPECT_NEAR(0.75f, f.bottomY, 1e-5f);
}

TEST(Footprint, RoundShapesCastRoundBlobs) {
  const GroundFootprint sphere =
      FootprintOf(PrimitiveMesh::Sphere, {0, 2, 0}, Quat::Euler(20, 40, 0), {0.8f, 0.8f, 0.8f}, 0);
  EXPECT_NEAR(0.4f, sphere.halfU, 1e-5f);
  EXPECT_NEAR(0.4f, sphere.halfV, 1e-5f);
  // A corner radius equal to both halves turns the rounded rectangle into a circle.
  EXPECT_NEAR(0.4f, sphere.cornerRadius, 1e-5f);
  EXPECT_NEAR(1.6f, sphere.bottomY, 1e-5f);

  const GroundFootprint standing = FootprintOf(PrimitiveMesh::Cylinder, {0, 0.1f, 0}, Quat{}, {0.8f, 0.1f, 0.8f}, 0);
  EXPECT_NEAR(0.4f, standing.cornerRadius, 1e-5f);
  EXPECT_NEAR(0.0f, standing.bottomY, 1e-5f);  // height 2 × 0.1 around y = 0.1

  const GroundFootprint lying =
      FootprintOf(PrimitiveMesh::Cylinder, {0, 0.4f, 0}, Quat::Euler(90, 0, 0), {0.8f, 0.5f, 0.8f}, 0);
  // On its side the cylinder covers a plain rectangle, so the corners are square. Its length is 2
  // × 0.5 = 1, hence a half of 0.5, and its radius of 0.4 just touches the ground from y = 0.4.
  EXPECT_NEAR(0.0f, lying.cornerRadius, 1e-5f);
  EXPECT_NEAR(0.5f, std::max(lying.halfU, lying.halfV), 1e-5f);
  EXPECT_NEAR(0.0f, lying.bottomY, 1e-5f);
}

TEST(Footprint, AnyTurnOfASquareTileKeepsItsArea) {
  for (float degrees = 0; degrees < 90; degrees += 15) {
    const GroundFootprint f = FootprintOf(PrimitiveMesh::Cube, {}, Quat::Euler(0, degrees, 0), {1, 0.3f, 1}, 0);
    // The rectangle has to turn with the tile: 0.5 × 0.5 = 0.25 at every angle. A box kept along
    // the world axes would have halves of about 0.707 at 45 degrees, and so a product of 0.5.
    EXPECT_NEAR(0.25f, f.halfU * f.halfV, 1e-4f) << degrees;
    EXPECT_NEAR(1.0f, std::hypot(f.axisX, f.axisZ), 1e-5f);
  }
}

}  // namespace
}  // namespace engine
