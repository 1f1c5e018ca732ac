#include "engine/physics/Geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::geometry {

namespace {

struct Axes {
  Vec3 axis[3];
  float half[3];
};

Axes AxesOf(const WorldShape& box) {
  return {{box.rotation.Rotate({1, 0, 0}), box.rotation.Rotate({0, 1, 0}), box.rotation.Rotate({0, 0, 1})},
          {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z}};
}

float ProjectedRadius(const Axes& box, Vec3 axis) {
  return box.half[0] * std::fabs(Dot(box.axis[0], axis)) + box.half[1] * std::fabs(Dot(box.axis[1], axis)) +
         box.half[2] * std::fabs(Dot(box.axis[2], axis));
}

float SquaredDistanceToBox(Vec3 point, const WorldShape& box) {
  const Vec3 p = box.rotation.Inverse().Rotate(point - box.center);
  const Vec3 h = box.halfExtents;
  const Vec3 d = p - Vec3{std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
  return Dot(d, d);
}

// A sphere whose centre runs from start to start + motion against a box: the squared distance from the
// centre to the box is convex along the way, so a golden-section search finds its smallest value.
bool SweptSphereBox(Vec3 start, Vec3 motion, float radius, const WorldShape& box, float tolerance) {
  const float reach = radius - tolerance;
  if (SquaredDistanceToBox(start + motion, box) == 0 || SquaredDistanceToBox(start, box) == 0) return true;
  if (reach <= 0) return false;
  const float limit = reach * reach;
  auto distance = [&](float t) { return SquaredDistanceToBox(start + motion * t, box); };
  constexpr float kGolden = 0.6180339887f;
  float lo = 0;
  float hi = 1;
  float m1 = hi - (hi - lo) * kGolden;
  float m2 = lo + (hi - lo) * kGolden;
  float d1 = distance(m1);
  float d2 = distance(m2);
  for (int i = 0; i < 48; ++i) {
    if (d1 < limit || d2 < limit) return true;
    if (d1 < d2) {
      hi = m2;
      m2 = m1;
      d2 = d1;
      m1 = hi - (hi - lo) * kGolden;
      d1 = distance(m1);
    } else {
      lo = m1;
      m1 = m2;
      d1 = d2;
      m2 = lo + (hi - lo) * kGolden;
      d2 = distance(m2);
    }
  }
  return std::min({d1, d2, distance(0), distance(1)}) < limit;
}

bool SweptSpheres(Vec3 start, Vec3 motion, float reach, Vec3 other) {
  if (reach <= 0) return false;
  const float length2 = Dot(motion, motion);
  const float t = length2 > 0 ? std::clamp(Dot(other - start, motion) / length2, 0.0f, 1.0f) : 0.0f;
  const Vec3 d = start + motion * t - other;
  return Dot(d, d) < reach * reach;
}

// Separating axes of two oriented boxes: the three face normals of each and the nine edge crossings that
// are not degenerate. At any one moment the boxes overlap exactly when no such axis separates them.
int SeparatingAxes(const Axes& a, const Axes& b, Vec3 (&out)[15]) {
  int count = 0;
  for (const Vec3& axis : a.axis) out[count++] = axis;
  for (const Vec3& axis : b.axis) out[count++] = axis;
  for (const Vec3& edgeA : a.axis) {
    for (const Vec3& edgeB : b.axis) {
      const Vec3 cross = Cross(edgeA, edgeB);
      const float length = Length(cross);
      if (length >= 1e-5f) out[count++] = cross / length;  // parallel edges: covered by the face axes
    }
  }
  return count;
}

// Box `a` moves by `motion` ending at its centre. Along every axis the time span in which the projections
// overlap is an interval; the boxes meet when the intervals of all axes share a moment in [0, 1].
bool SweptBoxes(const WorldShape& a, Vec3 motion, const WorldShape& b, float tolerance) {
  const Axes boxA = AxesOf(a);
  const Axes boxB = AxesOf(b);
  Vec3 axes[15];
  const int count = SeparatingAxes(boxA, boxB, axes);
  const Vec3 startBetween = b.center - (a.center - motion);
  float lo = 0;
  float hi = 1;
  for (int i = 0; i < count; ++i) {
    const Vec3 axis = axes[i];
    const float reach = ProjectedRadius(boxA, axis) + ProjectedRadius(boxB, axis) - tolerance;
    if (reach <= 0) return false;
    const float d0 = Dot(startBetween, axis);  // the gap along the axis is d0 - t * speed
    const float speed = Dot(motion, axis);
    if (std::fabs(speed) < 1e-12f) {
      if (std::fabs(d0) >= reach) return false;
      continue;
    }
    float t1 = (d0 - reach) / speed;
    float t2 = (d0 + reach) / speed;
    if (t1 > t2) std::swap(t1, t2);
    lo = std::max(lo, t1);
    hi = std::min(hi, t2);
    if (lo >= hi) return false;
  }
  return true;
}

}  // namespace

bool Overlap(const WorldShape& a, const WorldShape& b, float tolerance) { return SweptOverlap(a, {}, b, tolerance); }

bool SweptOverlap(const WorldShape& a, Vec3 motion, const WorldShape& b, float tolerance) {
  using Kind = WorldShape::Kind;
  if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
    return SweptSpheres(a.center - motion, motion, a.radius + b.radius - tolerance, b.center);
  }
  if (a.kind == Kind::Sphere) return SweptSphereBox(a.center - motion, motion, a.radius, b, tolerance);
  // Seen from the box, the sphere moves the other way.
  if (b.kind == Kind::Sphere) return SweptSphereBox(b.center + motion, -motion, b.radius, a, tolerance);
  return SweptBoxes(a, motion, b, tolerance);
}

std::optional<float> RayEnter(const Ray& ray, const WorldShape& shape) {
  if (shape.kind == WorldShape::Kind::Sphere) {
    const Vec3 toOrigin = ray.origin - shape.center;
    const float c = Dot(toOrigin, toOrigin) - shape.radius * shape.radius;
    if (c <= 0) return std::nullopt;  // origin inside
    const float b = Dot(toOrigin, ray.direction);
    if (b > 0) return std::nullopt;  // pointing away
    const float discriminant = b * b - c;
    if (discriminant < 0) return std::nullopt;
    return -b - std::sqrt(discriminant);
  }
  const Quat toLocal = shape.rotation.Inverse();
  const Vec3 origin = toLocal.Rotate(ray.origin - shape.center);
  const Vec3 direction = toLocal.Rotate(ray.direction);
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {direction.x, direction.y, direction.z};
  const float h[3] = {shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z};
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i]) return std::nullopt;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i];
    float t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
    if (enter > exit) return std::nullopt;
  }
  if (enter < 0) return std::nullopt;  // origin inside, or the box lies behind
  return enter;
}

}  // namespace engine::geometry
