/*
 * Refuses bad outlines first, from the cheapest check to the pairwise edge tests, then cuts the
 * polygon into triangles by removing one ear at a time from a ring of vertex indices. A single
 * tolerance, derived from the polygon's size, serves both stages. The cutting relies on the checks
 * having passed, and on failure it takes back what it had appended.
 */
#include "engine/render/triangulate.h"

#include <cmath>

namespace engine {

namespace {

// Twice the signed area of a, b, c, positive for a counter-clockwise turn with y up: (0,0), (1,0),
// (0,1) gives 1.
double orient(Vector2 a, Vector2 b, Vector2 c) {
  return double(b.x - a.x) * double(c.y - a.y) - double(b.y - a.y) * double(c.x - a.x);
}

// Tests the bounding box only, so p must already be known to lie on the line through a and b.
bool on_segment(Vector2 a, Vector2 b, Vector2 p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Closed segments share at least one point.
bool segments_touch(Vector2 a, Vector2 b, Vector2 c, Vector2 d, double eps) {
  double o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
  auto sgn = [eps](double v) { return v > eps ? 1 : (v < -eps ? -1 : 0); };
  int s1 = sgn(o1), s2 = sgn(o2), s3 = sgn(o3), s4 = sgn(o4);
  // Each segment's ends lie strictly on opposite sides of the other; the tests below handle ends
  // that touch.
  if (s1 * s2 < 0 && s3 * s4 < 0) return true;
  if (s1 == 0 && on_segment(a, b, c)) return true;
  if (s2 == 0 && on_segment(a, b, d)) return true;
  if (s3 == 0 && on_segment(c, d, a)) return true;
  if (s4 == 0 && on_segment(c, d, b)) return true;
  return false;
}

bool fail(std::string* reason, const char* why) {
  if (reason) *reason = why;
  return false;
}

}  // namespace

bool triangulate_polygon(const Vector2* p, size_t n, std::vector<uint32_t>& out, std::string* reason) {
  if (n < 3) return fail(reason, "fewer than 3 points");
  for (size_t i = 0; i < n; ++i)
    if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return fail(reason, "invalid coordinate");

  double area2 = 0;
  float extent = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vector2 a = p[i], b = p[(i + 1) % n];
    // Shoelace sum: twice the signed area, whose sign gives the winding.
    area2 += double(a.x) * b.y - double(b.x) * a.y;
    extent = std::max({extent, std::fabs(a.x - p[0].x), std::fabs(a.y - p[0].y)});
  }
  // Tolerances scale with the polygon so tiny and huge shapes behave alike.
  const double eps = 1e-9 * double(extent) * double(extent);
  // An extent of 100 gives an eps of 1e-5 and an area limit of 1e-4.
  if (std::fabs(area2) <= eps * 10 || extent == 0) return fail(reason, "zero area (collinear points)");

  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (p[i] == p[j]) return fail(reason, "ponto repetido");

  for (size_t i = 0; i < n; ++i) {
    Vector2 a = p[i], b = p[(i + 1) % n];
    // Neighbouring edge folding back over this one (a spike).
    Vector2 c = p[(i + 2) % n];
    // The dot product tells a fold from a straight run: from (0,0) to (2,0), going on to (1,0)
    // gives 2 and is refused, while (3,0) gives -2 and passes.
    if (std::fabs(orient(a, b, c)) <= eps && (a - b).dot(c - b) > 0) return fail(reason, "contorno se cruza");
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // adjacent through the closing edge
      if (segments_touch(a, b, p[j], p[(j + 1) % n], eps)) return fail(reason, "contorno se cruza");
    }
  }

  // Ear clipping on a working ring of indices, made counter-clockwise in the
  // math sense (positive area) so "convex" is a positive turn.
  std::vector<uint32_t> ring(n);
  // A clockwise square becomes 3, 2, 1, 0, so triangles come out counter-clockwise for either
  // winding.
  for (size_t i = 0; i < n; ++i) ring[i] = uint32_t(area2 > 0 ? i : n - 1 - i);
  size_t start = out.size();
  // Counts vertices tried in a row without a removal; without it, a ring with no ear would loop
  // forever.
  size_t guard = 0;
  size_t i = 0;
  while (ring.size() > 3) {
    size_t m = ring.size();
    size_t ip = (i + m - 1) % m, in = (i + 1) % m;
    Vector2 a = p[ring[ip]], b = p[ring[i]], c = p[ring[in]];
    double turn = orient(a, b, c);
    bool ear = false;
    if (std::fabs(turn) <= eps) {
      // A straight vertex adds no area: drop it without a triangle.
      ring.erase(ring.begin() + long(i));
      guard = 0;
      if (i >= ring.size()) i = 0;
      continue;
    }
    if (turn > 0) {
      ear = true;
      for (size_t k = 0; k < m && ear; ++k) {
        if (k == ip || k == i || k == in) continue;
        Vector2 q = p[ring[k]];
        // Points on the triangle's border, within eps, also block the ear.
        if (orient(a, b, q) >= -eps && orient(b, c, q) >= -eps && orient(c, a, q) >= -eps) ear = false;
      }
    }
    if (ear) {
      out.push_back(ring[ip]);
      out.push_back(ring[i]);
      out.push_back(ring[in]);
      ring.erase(ring.begin() + long(i));
      guard = 0;
      // The next vertex has slid into slot i, so i moves only when it fell off the end.
      if (i >= ring.size()) i = 0;
    } else {
      i = (i + 1) % m;
      if (++guard > m) {
        out.resize(start);
        return fail(reason, "no ear (invalid polygon)");
      }
    }
  }
  // The last three may be collinear, and then add no triangle.
  if (std::fabs(orient(p[ring[0]], p[ring[1]], p[ring[2]])) > eps) {
    out.push_back(ring[0]);
    out.push_back(ring[1]);
    out.push_back(ring[2]);
  }
  return true;
}

}  // namespace engine
