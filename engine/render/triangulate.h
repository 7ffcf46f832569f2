#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Ear-clipping triangulation of a simple polygon (convex or concave, either
// winding). Refuses, with false and a reason, fewer than 3 points, repeated
// points, zero area (all collinear) and self-intersecting or self-touching
// outlines; `out` then gains nothing. Collinear vertices inside an edge are
// fine. Indices refer to `points` and are appended to `out`.
bool triangulate_polygon(const Vector2* points, size_t count, std::vector<uint32_t>& out, std::string* reason = nullptr);
inline bool triangulate_polygon(const std::vector<Vector2>& points, std::vector<uint32_t>& out,
                                std::string* reason = nullptr) {
  return triangulate_polygon(points.data(), points.size(), out, reason);
}

}  // namespace engine
