#pragma once
// Shape tests of the physics world: overlap of two world shapes (boxes as oriented boxes, spheres), the same
// along a straight motion, and the distance at which a ray enters a shape.
#include <optional>

#include "engine/physics/Collider.hpp"
#include "engine/physics/Ray.hpp"

namespace engine::geometry {

// Shapes closer than this into each other do not count as touching: faces that only meet are apart.
inline constexpr float kContactTolerance = 1e-4f;

// True when the shapes overlap by more than `tolerance`.
bool Overlap(const WorldShape& a, const WorldShape& b, float tolerance = kContactTolerance);

// True when the shapes overlap by more than `tolerance` at some point while `a` moves in a straight line by
// `motion`, ending where it is now (`b` holds still). The test is exact, whatever the distance.
bool SweptOverlap(const WorldShape& a, Vec3 motion, const WorldShape& b, float tolerance = kContactTolerance);

// The distance along the ray at which it enters the shape; none when it misses, when the shape lies behind
// the origin, or when the origin is inside the shape.
std::optional<float> RayEnter(const Ray& ray, const WorldShape& shape);

}  // namespace engine::geometry
