/*
 * Turns drawing calls into commands backed by shared vertex, index and text arrays. A draw call
 * opens a command with begin(), appends geometry through the vertex, strip and contour helpers,
 * and closes it with end(), which fixes the counts and drops a command that produced no triangles.
 * Positions are transformed as they are written, and indices count from their own command's first
 * vertex. The helpers share member scratch vectors, so a caller has to know which ones a helper
 * overwrites before passing one in. Each clear() and begin() takes a new revision, and the cached
 * bounds and reach hold only while it stands.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/triangulate.h"

namespace engine {

namespace {

// Half a segment per unit of radius on top of 12, capped at 64: radius 10 gives 5 + 12 = 17, and
// from radius 104 up the count stays at 64.
int auto_segments(float radius) { return std::clamp(int(radius * 0.5f) + 12, 12, 64); }

// One axis of a nine-slice cell cut into drawn pieces.
struct Piece {
  float dst, dst_len, src, src_len;
};

// Calls `piece` for each piece, in order; nothing is kept (a panel drawn
// per slot must not allocate).
template <class F>
void split_axis(float dst, float dst_len, float src, float src_len, NineSliceAxis mode, F&& piece) {
  // A cell with no size on either side draws nothing, as with a zero margin. The check also keeps
  // the code below from dividing by a zero src_len or stepping by it.
  if (dst_len <= 0 || src_len <= 0) return;
  if (mode == NineSliceAxis::Stretch) {
    piece(Piece{dst, dst_len, src, src_len});
  } else if (mode == NineSliceAxis::TileFit) {
    // The nearest whole number of tiles, each stretched to fit: 100 over a source of 30 gives 3
    // tiles of 33.3. A cell shorter than half a tile would round to 0, hence the minimum of one.
    int n = std::max(1, int(std::lround(dst_len / src_len)));
    float step = dst_len / float(n);
    for (int i = 0; i < n; ++i) piece(Piece{dst + step * float(i), step, src, src_len});
  } else {
    // Tiles keep their size and the last one is cut, in the source as well: 100 over 30 gives 30,
    // 30, 30 and 10, the last sampling only 10 of the source. The small tolerance keeps rounding
    // from adding a sliver at the end.
    float x = 0;
    while (x < dst_len - 1e-4f) {
      float len = std::min(src_len, dst_len - x);
      piece(Piece{dst + x, len, src, len});
      x += len;
    }
  }
}

// Radii run top left, top right, bottom right, bottom left, with separate x and y values so a
// corner can be elliptical. The output is 4 * (detail + 1) points whatever the radii, so two
// contours of equal detail pair up index by index in add_contour_band. A zero radius repeats its
// corner point detail + 1 times.
void rounded_contour(Rect2 r, const float rx[4], const float ry[4], int detail, std::vector<Vector2>& out) {
  out.clear();
  const Vector2 centers[4] = {
      {r.position.x + rx[0], r.position.y + ry[0]},
      {r.end().x - rx[1], r.position.y + ry[1]},
      {r.end().x - rx[2], r.end().y - ry[2]},
      {r.position.x + rx[3], r.end().y - ry[3]},
  };
  for (int c = 0; c < 4; ++c) {
    // With y pointing down, angle PI is the left end of the top-left arc. Each corner starts a
    // quarter turn after the last, so the straight sides are simply the gaps between arcs.
    float start = PI + float(c) * (PI * 0.5f);
    for (int k = 0; k <= detail; ++k) {
      float a = start + (PI * 0.5f) * float(k) / float(detail);
      out.push_back({centers[c].x + std::cos(a) * rx[c], centers[c].y + std::sin(a) * ry[c]});
    }
  }
}

}  // namespace

void DrawList::rounded_rect_points(Rect2 rect, float radius, int detail, std::vector<Vector2>& out) {
  Rect2 r = rect.abs();
  // Half the short side is the most two neighbouring corners can share: a 100 by 40 rect asked for
  // radius 30 gets 20 and becomes a pill.
  float rad = std::clamp(radius, 0.0f, std::min(r.size.x, r.size.y) * 0.5f);
  float radii[4] = {rad, rad, rad, rad};
  rounded_contour(r, radii, radii, std::clamp(detail, 1, 64), out);
}

namespace {
// One counter for all lists, so two lists never take the same value, even when recorded on
// different threads. The first value handed out is 1.
std::atomic<uint64_t> g_revision{0};
}

void DrawList::touch() {
  // Taken before the hook runs, so an owner that reads the revision from its callback sees the new
  // one.
  _revision = ++g_revision;
  if (_hook.fn) _hook.fn(_hook.owner);
}

// Empties the recording and puts the transform, blend and material back to their defaults, so
// state set during one recording does not leak into the next. The hook stays in place.
void DrawList::clear() {
  touch();
  _commands.clear();
  _vertices.clear();
  _indices.clear();
  // The runs just drawn lend their glyphs to the next recording: a redraw
  // mostly draws the same texts again (a feed scrolled by one line).
  _texts.swap(_old_texts);
  // After the swap this holds the runs of the recording before last, which nobody will reuse. The
  // search through the old runs starts again from the first.
  _texts.clear();
  _old_cursor = 0;
  _transform = Transform2D();
  _blend = BlendMode::Inherit;
  _material.reset();
}

// Blend and material are copied from the list's state at this moment, so changing them later
// affects only commands begun afterwards. The returned reference lasts until the next command is
// added.
DrawCommand& DrawList::begin(DrawCommandType type, std::shared_ptr<Texture> texture, Color color) {
  // The revision moves here and not in end(), so bounds() or reach() must wait for end(): asked in
  // between, they would cache an unfinished command under the new revision.
  touch();
  DrawCommand& c = _commands.emplace_back();
  c.type = type;
  c.blend = _blend;
  c.texture = std::move(texture);
  c.material = _material;
  c.first_vertex = uint32_t(_vertices.size());
  c.first_index = uint32_t(_indices.size());
  c.color = color;
  return c;
}

void DrawList::end() {
  DrawCommand& c = _commands.back();
  c.vertex_count = uint32_t(_vertices.size()) - c.first_vertex;
  c.index_count = uint32_t(_indices.size()) - c.first_index;
  // No indices means nothing to draw, for example a line whose two ends coincide, so its stray
  // vertices are rolled back with it. Text is exempt because its glyphs live in a TextRun and not
  // in these arrays.
  if (c.type != DrawCommandType::Text && c.index_count == 0) {
    _vertices.resize(c.first_vertex);
    _commands.pop_back();
    return;
  }
  // Bounds come from vertices already transformed, so they are in the list's outer space. A text
  // command has no vertices and keeps the estimate draw_text gave it.
  if (c.vertex_count > 0) {
    Rect2 b(_vertices[c.first_vertex].pos, {0, 0});
    for (uint32_t i = c.first_vertex + 1; i < c.first_vertex + c.vertex_count; ++i) b = b.expand(_vertices[i].pos);
    c.bounds = b;
  }
}

// Needs an open command, since the returned index is relative to that command's first vertex. The
// transform is baked in here, so a later change to it leaves written points alone.
uint32_t DrawList::vtx(Vector2 p, Vector2 uv, Color c) {
  _vertices.push_back({_transform.xform(p), uv, c});
  return uint32_t(_vertices.size()) - 1 - _commands.back().first_vertex;
}

void DrawList::tri(uint32_t a, uint32_t b, uint32_t c) {
  _indices.push_back(a);
  _indices.push_back(b);
  _indices.push_back(c);
}

// Corners must go round the shape in order: the split runs along the diagonal from a to c.
void DrawList::quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  tri(a, b, c);
  tri(a, c, d);
}

void DrawList::add_textured_quad(Rect2 dst, Rect2 uv, Color c, bool transpose) {
  Vector2 u0 = uv.position, u1{uv.end().x, uv.position.y}, u2 = uv.end(), u3{uv.position.x, uv.end().y};
  // Swapping the top-right and bottom-left coordinates exchanges the texture's axes: moving right
  // across the quad now moves down the image.
  if (transpose) std::swap(u1, u3);
  // The most written shape: four vertices and six indices in one go.
  const uint32_t a = uint32_t(_vertices.size()) - _commands.back().first_vertex;
  const Transform2D& xf = _transform;
  _vertices.push_back({xf.xform(dst.position), u0, c});
  _vertices.push_back({xf.xform({dst.end().x, dst.position.y}), u1, c});
  _vertices.push_back({xf.xform(dst.end()), u2, c});
  _vertices.push_back({xf.xform({dst.position.x, dst.end().y}), u3, c});
  const size_t at = _indices.size();
  _indices.resize(at + 6);
  uint32_t* i = _indices.data() + at;
  i[0] = a, i[1] = a + 1, i[2] = a + 2, i[3] = a, i[4] = a + 2, i[5] = a + 3;
}

// Four trapezoids that meet along the corner diagonals. They share edges without overlapping, so a
// translucent colour is not blended twice in the corners.
void DrawList::add_rect_ring(Rect2 o, Rect2 i, Color color) {
  uint32_t o0 = vtx(o.position, {0, 0}, color), o1 = vtx({o.end().x, o.position.y}, {0, 0}, color);
  uint32_t o2 = vtx(o.end(), {0, 0}, color), o3 = vtx({o.position.x, o.end().y}, {0, 0}, color);
  uint32_t i0 = vtx(i.position, {0, 0}, color), i1 = vtx({i.end().x, i.position.y}, {0, 0}, color);
  uint32_t i2 = vtx(i.end(), {0, 0}, color), i3 = vtx({i.position.x, i.end().y}, {0, 0}, color);
  quad(o0, o1, i1, i0);
  quad(o1, o2, i2, i1);
  quad(o2, o3, i3, i2);
  quad(o3, o0, i0, i3);
}

// Builds a mitred band along the points. It overwrites _scratch_b and _scratch_c, so `in` may be
// _scratch_a but neither of those. It may run several times within one command, as the dashed
// shapes do.
void DrawList::add_strip(const std::vector<Vector2>& in, bool closed, float width, Color color, bool aa) {
  std::vector<Vector2>& pts = _scratch_c;
  pts.clear();
  for (Vector2 p : in)
    if (pts.empty() || !(p - pts.back()).is_equal_approx({0, 0}, 1e-6f)) pts.push_back(p);
  // A closed path that repeats its first point at the end would make a zero-length closing
  // segment, which has no direction to build a normal from.
  if (closed && pts.size() > 2 && (pts.front() - pts.back()).is_equal_approx({0, 0}, 1e-6f)) pts.pop_back();
  size_t n = pts.size();
  if (n < 2) return;
  // Closing two points would only run back over the same segment.
  if (n == 2) closed = false;
  if (width <= 0) width = 1;
  // The solid core stops half a unit inside the edge and the fade ends half a unit outside it.
  // Width 4 gives 1.5 and 2.5 from the centre line; width 1 has no solid core, only a fade from
  // the centre line out to 1.
  float core = aa ? std::max(0.0f, width * 0.5f - 0.5f) : width * 0.5f;
  float feather = aa ? width * 0.5f + 0.5f : 0;
  Color clear_c = color.with_alpha(0);

  // Per point: the miter direction and its length factor.
  std::vector<Vector2>& offs = _scratch_b;
  offs.resize(n);
  for (size_t i = 0; i < n; ++i) {
    bool has_prev = closed || i > 0, has_next = closed || i + 1 < n;
    Vector2 d0 = has_prev ? (pts[i] - pts[(i + n - 1) % n]).normalized() : Vector2();
    Vector2 d1 = has_next ? (pts[(i + 1) % n] - pts[i]).normalized() : Vector2();
    Vector2 n0(-d0.y, d0.x), n1(-d1.y, d1.x);
    // An end point has one segment and borrows its normal, which cuts the line off square at the
    // point itself.
    if (!has_prev) n0 = n1;
    if (!has_next) n1 = n0;
    Vector2 m = (n0 + n1).normalized();
    // Where the path doubles straight back the two normals cancel, and the next segment's normal
    // stands in.
    if (m == Vector2()) m = n1;
    // This is the cosine of half the turn, and dividing by it keeps the band's width through the
    // bend. A right-angle turn gives 0.707, so the offset is 1.414 half-widths. The factor stops
    // at 4, which it reaches smoothly at 0.25.
    float k = m.dot(n1);
    k = k < 0.25f ? 4.0f : 1.0f / k;  // long miters are clipped
    offs[i] = m * k;
  }
  uint32_t first = 0;
  // Each point writes its two core vertices and, when antialiased, the two transparent feather
  // vertices after them. The offsets + 1, + 2 and + 3 below rely on that order.
  size_t per = aa ? 4 : 2;
  for (size_t i = 0; i < n; ++i) {
    uint32_t l = vtx(pts[i] + offs[i] * core, {0, 0}, color);
    vtx(pts[i] - offs[i] * core, {0, 0}, color);
    if (aa) {
      vtx(pts[i] + offs[i] * feather, {0, 0}, clear_c);
      vtx(pts[i] - offs[i] * feather, {0, 0}, clear_c);
    }
    if (i == 0) first = l;
  }
  size_t segs = closed ? n : n - 1;
  for (size_t s = 0; s < segs; ++s) {
    // The modulo matters only for a closed strip, where the last segment joins the last point back
    // to the first.
    uint32_t a = first + uint32_t(s * per), b = first + uint32_t(((s + 1) % n) * per);
    quad(a, b, b + 1, a + 1);
    if (aa) {
      quad(a + 2, b + 2, b, a);
      quad(a + 1, b + 1, b + 3, a + 3);
    }
  }
}

namespace {

// True when `pts` (repeats already dropped) bound a convex region, turning
// one way once round.
bool convex_once(const std::vector<Vector2>& pts, const std::vector<uint32_t>& at) {
  const size_t n = at.size();
  double turned = 0;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vector2 a = pts[at[i]], b = pts[at[(i + 1) % n]], c = pts[at[(i + 2) % n]];
    const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, vx = double(c.x) - b.x, vy = double(c.y) - b.y;
    const double cross = ux * vy - uy * vx;
    // Points in line with their neighbours are accepted and do not settle the direction.
    if (cross != 0) {
      const int s = cross > 0 ? 1 : -1;
      if (sign != 0 && s != sign) return false;
      sign = s;
    }
    // Adds the signed outer angle at each point. A square sums to 360 degrees; a five-pointed star
    // also turns one way throughout but sums to 720, which the test below rejects.
    turned += std::atan2(cross, ux * vx + uy * vy);
  }
  return sign != 0 && std::fabs(std::fabs(turned) - double(TAU)) < 1e-3;
}

}  // namespace

// One colour over a convex contour covers each pixel centre inside it once,
// whatever triangles cut it: the fewest and largest serve. A software
// rasteriser pays for every 4x4 block each triangle's edges cross, and a fan
// of slivers from the centre crosses the middle blocks once per sliver.
// Arcs of the contour are halved in turn, so a rounded box is one large
// triangle or two and small ones in its corners. A contour that turns back
// on itself keeps the fan from its centre, as it always had.
void DrawList::add_contour_fill(const std::vector<Vector2>& contour, Color color) {
  if (contour.size() < 3) return;
  // Holds positions into `contour`, so any of the point scratch vectors may be passed in. Anything
  // the caller kept in _scratch_idx is lost.
  std::vector<uint32_t>& at = _scratch_idx;
  at.clear();
  // A corner of radius 0 gives the same point again: once is enough.
  for (uint32_t i = 0; i < contour.size(); ++i)
    if (at.empty() || contour[i] != contour[at.back()]) at.push_back(i);
  while (at.size() > 1 && contour[at.back()] == contour[at.front()]) at.pop_back();
  if (at.size() < 3) return;
  // Judged on the points as given, before the list's transform is applied.
  if (!convex_once(contour, at)) {
    Vector2 c;
    for (Vector2 p : contour) c += p;
    c /= float(contour.size());
    // The fan uses the contour with its repeats: a repeated point only adds a triangle without
    // area.
    uint32_t center = vtx(c, {0, 0}, color);
    uint32_t first = center + 1;
    for (Vector2 p : contour) vtx(p, {0, 0}, color);
    uint32_t n = uint32_t(contour.size());
    for (uint32_t i = 0; i < n; ++i) tri(center, first + i, first + (i + 1) % n);
    return;
  }
  const uint32_t first = vtx(contour[at[0]], {0, 0}, color);
  for (size_t i = 1; i < at.size(); ++i) vtx(contour[at[i]], {0, 0}, color);
  const uint32_t n = uint32_t(at.size());
  // The points from `a` to `b` (b may be n: the first again), each arc cut
  // at its middle point.
  const auto arc = [&](auto& self, uint32_t a, uint32_t b) -> void {
    if (b - a < 2) return;
    const uint32_t m = (a + b) / 2;
    // Cuts off the ear between the chord and the arc's middle, then does the same on both halves.
    // The modulo turns an end of n back into the first point.
    tri(first + a, first + m, first + b % n);
    self(self, a, m);
    self(self, m, b);
  };
  // One large triangle first, then the three arcs left outside it. With 12 points it is 0, 4, 8;
  // the arc from 0 to 4 then adds 0, 2, 4 and 0, 1, 2 and 2, 3, 4. In all n points take n - 2
  // triangles.
  const uint32_t k1 = n / 3, k2 = (2 * n) / 3;
  tri(first, first + k1, first + k2);
  arc(arc, 0, k1);
  arc(arc, k1, k2);
  arc(arc, k2, n);
}

// Joins two closed contours point by point, so both should come from the same detail and start at
// the same corner. With different colours the band becomes a gradient, which is how shadows and
// feathers fade out.
void DrawList::add_contour_band(const std::vector<Vector2>& inner, const std::vector<Vector2>& outer, Color ci,
                                Color co) {
  uint32_t n = uint32_t(std::min(inner.size(), outer.size()));
  if (n < 2) return;
  uint32_t fi = vtx(inner[0], {0, 0}, ci);
  for (uint32_t i = 1; i < n; ++i) vtx(inner[i], {0, 0}, ci);
  uint32_t fo = vtx(outer[0], {0, 0}, co);
  for (uint32_t i = 1; i < n; ++i) vtx(outer[i], {0, 0}, co);
  // Where a contour repeats a point (a corner of radius 0), half the quad
  // there has no area: it covers no pixel, and costs a triangle all the same.
  const Vertex* v = _vertices.data() + _commands.back().first_vertex;
  // The vertex pointer stays valid because only indices are added from here on. Writing another
  // vertex could move the array.
  const auto tri_with_area = [&](uint32_t a, uint32_t b, uint32_t c) {
    if (v[a].pos == v[b].pos || v[b].pos == v[c].pos || v[a].pos == v[c].pos) return;
    tri(a, b, c);
  };
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t j = (i + 1) % n;
    tri_with_area(fo + i, fo + j, fi + j);
    tri_with_area(fo + i, fi + j, fi + i);
  }
}

void DrawList::draw_rect(Rect2 rect, Color color, bool filled, float width) {
  Rect2 r = rect.abs();
  if (filled) {
    begin(DrawCommandType::Rect, nullptr, color);
    add_textured_quad(r, Rect2(0, 0, 1, 1), color, false);
  } else {
    if (width <= 0) width = 1;
    begin(DrawCommandType::RectOutline, nullptr, color);
    // The outline straddles the rect's edge: a 10 by 10 rect with width 2 runs from 12 by 12
    // outside to 8 by 8 inside. When the width leaves no hole, the outer rect is filled instead.
    Rect2 outer = r.grow(width * 0.5f), inner = r.grow(-width * 0.5f);
    if (inner.size.x <= 0 || inner.size.y <= 0)
      add_textured_quad(outer, Rect2(0, 0, 1, 1), color, false);
    else
      add_rect_ring(outer, inner, color);
  }
  end();
}

void DrawList::draw_line(Vector2 a, Vector2 b, Color color, float width, bool antialiased) {
  begin(DrawCommandType::Line, nullptr, color);
  _scratch_a.assign({a, b});
  // Two equal ends leave the strip empty, and end() then removes the command.
  add_strip(_scratch_a, false, width, color, antialiased);
  end();
}

void DrawList::draw_polyline(const std::vector<Vector2>& points, Color color, float width, bool antialiased,
                             bool closed) {
  begin(DrawCommandType::Polyline, nullptr, color);
  add_strip(points, closed, width, color, antialiased);
  end();
}

void DrawList::draw_dashed_line(Vector2 a, Vector2 b, Color color, float width, float dash, float gap) {
  float len = a.distance_to(b);
  if (len <= 0) return;
  // The dash has to be positive: with no gap either, the loop below would never advance.
  if (dash <= 0) dash = 3;
  if (gap < 0) gap = 0;
  Vector2 dir = (b - a) / len;
  begin(DrawCommandType::Line, nullptr, color);
  // The pattern starts at `a` and the last dash is cut at `b`. Length 8 with dash 4 and gap 2
  // gives 0 to 4 and 6 to 8. All dashes share one command.
  for (float t = 0; t < len; t += dash + gap) {
    _scratch_a.assign({a + dir * t, a + dir * std::min(len, t + dash)});
    add_strip(_scratch_a, false, width, color, false);
  }
  end();
}

void DrawList::draw_dashed_rect(Rect2 rect, Color color, float width, float dash, float gap) {
  Rect2 r = rect.abs();
  Vector2 p0 = r.position, p1{r.end().x, r.position.y}, p2 = r.end(), p3{r.position.x, r.end().y};
  // Each side is its own command and restarts the pattern, so a dash begins at every corner.
  draw_dashed_line(p0, p1, color, width, dash, gap);
  draw_dashed_line(p1, p2, color, width, dash, gap);
  draw_dashed_line(p2, p3, color, width, dash, gap);
  draw_dashed_line(p3, p0, color, width, dash, gap);
}

void DrawList::draw_dashed_arc(Vector2 center, float radius, float start_angle, float end_angle, int segments,
                               Color color, float width, float dash, float gap) {
  float sweep = end_angle - start_angle;
  float len = std::fabs(sweep) * radius;
  // Also turns away a radius of zero or less, which the angle computation divides by.
  if (len <= 0) return;
  if (dash <= 0) dash = 3;
  if (gap < 0) gap = 0;
  if (segments <= 0) segments = auto_segments(radius);
  float seg_len = len / float(segments);
  float sign = sweep < 0 ? -1.0f : 1.0f;
  begin(DrawCommandType::Arc, nullptr, color);
  for (float t = 0; t < len; t += dash + gap) {
    float t1 = std::min(len, t + dash);
    // `segments` describes the whole sweep, and a dash takes its share rounded up. An arc 30 long
    // in 10 segments has pieces of 3, so a dash of 4 is drawn in 2 steps.
    int steps = std::max(1, int(std::ceil((t1 - t) / seg_len)));
    _scratch_a.clear();
    for (int k = 0; k <= steps; ++k) {
      // Distance along the arc over the radius is the angle; the sign carries the sweep's
      // direction.
      float a = start_angle + sign * (t + (t1 - t) * float(k) / float(steps)) / radius;
      _scratch_a.push_back(center + Vector2(std::cos(a), std::sin(a)) * radius);
    }
    add_strip(_scratch_a, false, width, color, false);
  }
  end();
}

bool DrawList::draw_colored_polygon(const std::vector<Vector2>& points, Color color) {
  return draw_polygon(points, {color});
}

bool DrawList::draw_polygon(const std::vector<Vector2>& points, const std::vector<Color>& colors,
                            const std::vector<Vector2>& uvs, std::shared_ptr<Texture> texture) {
  _scratch_idx.clear();
  std::string reason;
  // Triangulated before begin(), so a refused polygon leaves no command and does not move the
  // revision. The result stays in _scratch_idx until the triangles are written, so nothing in
  // between may use that vector.
  if (!triangulate_polygon(points, _scratch_idx, &reason)) {
    log_warning_once("DrawList:polygon:" + reason + ":" + std::to_string(points.size()),
                     "[DrawList] polygon refused (" + reason + "), " + std::to_string(points.size()) + " points");
    return false;
  }
  Color base = colors.empty() ? Color::white() : colors[0];
  // A colour list of another length gives its first colour to the whole polygon. UVs of another
  // length are ignored and the texture is spread over the bounding box: in a box from x 10 to 30,
  // a point at 15 gets 0.25.
  bool per_vertex_color = colors.size() == points.size();
  bool per_vertex_uv = uvs.size() == points.size();
  Rect2 box(points[0], {0, 0});
  for (Vector2 p : points) box = box.expand(p);
  begin(texture ? DrawCommandType::TexturePolygon : DrawCommandType::Polygon, texture, base);
  for (size_t i = 0; i < points.size(); ++i) {
    Vector2 uv;
    if (texture) {
      Vector2 n = per_vertex_uv ? uvs[i]
                                : Vector2(box.size.x > 0 ? (points[i].x - box.position.x) / box.size.x : 0,
                                          box.size.y > 0 ? (points[i].y - box.position.y) / box.size.y : 0);
      uv = texture->uv_of(n);
    }
    vtx(points[i], uv, per_vertex_color ? colors[i] : base);
  }
  for (size_t i = 0; i + 2 < _scratch_idx.size(); i += 3) tri(_scratch_idx[i], _scratch_idx[i + 1], _scratch_idx[i + 2]);
  end();
  return true;
}

void DrawList::draw_circle(Vector2 center, float radius, Color color, int segments) {
  if (radius <= 0) return;
  if (segments < 3) segments = auto_segments(radius);
  begin(DrawCommandType::Circle, nullptr, color);
  std::vector<Vector2>& rim = _scratch_a;
  rim.clear();
  // The first point is not repeated at the end, since the fill closes the contour itself.
  for (int i = 0; i < segments; ++i) {
    float a = TAU * float(i) / float(segments);
    rim.push_back(center + Vector2(std::cos(a), std::sin(a)) * radius);
  }
  add_contour_fill(rim, color);
  end();
}

void DrawList::draw_arc(Vector2 center, float radius, float start_angle, float end_angle, int segments, Color color,
                        float width, bool antialiased) {
  if (radius <= 0) return;
  if (segments <= 0) segments = auto_segments(radius);
  float sweep = end_angle - start_angle;
  bool full = std::fabs(sweep) >= TAU - 1e-4f;
  _scratch_a.clear();
  // A full turn leaves out the repeated end point and closes the strip, so the seam gets a proper
  // miter. With 32 segments a full circle has 32 points and a half circle 33.
  int count = full ? segments : segments + 1;
  for (int i = 0; i < count; ++i) {
    float a = start_angle + sweep * float(i) / float(segments);
    _scratch_a.push_back(center + Vector2(std::cos(a), std::sin(a)) * radius);
  }
  begin(DrawCommandType::Arc, nullptr, color);
  add_strip(_scratch_a, full, width, color, antialiased);
  end();
}

void DrawList::draw_ring(Vector2 center, float radius, Color color, float width, int segments, bool antialiased) {
  draw_arc(center, radius, 0, TAU, segments, color, width, antialiased);
}

void DrawList::draw_texture(std::shared_ptr<Texture> texture, Vector2 position, Color modulate) {
  if (!texture) return;
  // Read before the call, because the shared pointer is moved away in the same argument list.
  Vector2 size = texture->size();
  draw_texture_rect(std::move(texture), Rect2(position, size), false, modulate);
}

void DrawList::draw_texture_rect(std::shared_ptr<Texture> texture, Rect2 rect, bool tile, Color modulate,
                                 bool transpose) {
  if (!texture) return;
  Rect2 full(0, 0, float(texture->width()), float(texture->height()));
  if (!tile) {
    draw_texture_rect_region(std::move(texture), rect, full, modulate, false, false, transpose);
    return;
  }
  // Tiling uses the absolute rect, so a negative size mirrors only an untiled draw.
  Rect2 r = rect.abs();
  Texture* t = texture.get();
  begin(DrawCommandType::Texture, texture, modulate);
  // Tiles keep the texture's own size and the last row and column are cut: 100 across a texture 32
  // wide gives 32, 32, 32 and 4, the last sampling 4 texels.
  for (float y = 0; y < r.size.y - 1e-4f; y += full.size.y) {
    float h = std::min(full.size.y, r.size.y - y);
    for (float x = 0; x < r.size.x - 1e-4f; x += full.size.x) {
      float w = std::min(full.size.x, r.size.x - x);
      add_textured_quad(Rect2(r.position.x + x, r.position.y + y, w, h), t->uv_rect(Rect2(0, 0, w, h)), modulate,
                        transpose);
    }
  }
  end();
}

void DrawList::draw_texture_rect_region(std::shared_ptr<Texture> texture, Rect2 rect, Rect2 src, Color modulate,
                                        bool flip_h, bool flip_v, bool transpose) {
  if (!texture) return;
  if (!src.abs().has_area()) src = Rect2(0, 0, float(texture->width()), float(texture->height()));
  Rect2 uv = texture->uv_rect(src.abs());
  // A flip starts at the far edge and runs backwards: 0.25 with size 0.5 becomes 0.75 with size
  // -0.5.
  if (flip_h) {
    uv.position.x += uv.size.x;
    uv.size.x = -uv.size.x;
  }
  if (flip_v) {
    uv.position.y += uv.size.y;
    uv.size.y = -uv.size.y;
  }
  begin(DrawCommandType::Texture, std::move(texture), modulate);
  // A negative size keeps the corners where the caller put them: mirrored.
  add_textured_quad(rect, uv, modulate, transpose);
  end();
}

void DrawList::draw_texture_rounded(std::shared_ptr<Texture> texture, Rect2 rect, float radius, Color modulate,
                                    int corner_detail) {
  Rect2 r = rect.abs();
  if (!texture || !r.has_area()) return;
  float rad = std::clamp(radius, 0.0f, std::min(r.size.x, r.size.y) * 0.5f);
  float radii[4] = {rad, rad, rad, rad};
  rounded_contour(r, radii, radii, std::clamp(corner_detail, 1, 64), _scratch_a);
  // The pointer is moved into the command below, which keeps the texture alive while this raw
  // pointer is used.
  Texture* t = texture.get();
  begin(DrawCommandType::TexturePolygon, std::move(texture), modulate);
  // Coordinates follow each point's place in the rect, so the rounding cuts the image's corners
  // off without bending the image.
  auto uv = [&](Vector2 p) { return t->uv_of((p - r.position) / r.size); };
  uint32_t c = vtx(r.center(), uv(r.center()), modulate);
  for (Vector2 p : _scratch_a) vtx(p, uv(p), modulate);
  uint32_t n = uint32_t(_scratch_a.size());
  for (uint32_t i = 0; i < n; ++i) tri(c, c + 1 + i, c + 1 + (i + 1) % n);
  end();
}

void DrawList::draw_nine_slice(std::shared_ptr<Texture> texture, Rect2 rect, const NineSlice& s) {
  if (!texture) return;
  Rect2 src = s.src.abs().has_area() ? s.src.abs() : Rect2(0, 0, float(texture->width()), float(texture->height()));
  Rect2 r = rect.abs();
  float ml = std::max(0.0f, s.margin_left), mr = std::max(0.0f, s.margin_right);
  float mt = std::max(0.0f, s.margin_top), mb = std::max(0.0f, s.margin_bottom);
  // The left and top margins are served first and the opposite ones get what the source has left:
  // margins 8 and 6 on a source 10 wide become 8 and 2.
  ml = std::min(ml, src.size.x);
  mr = std::min(mr, src.size.x - ml);
  mt = std::min(mt, src.size.y);
  mb = std::min(mb, src.size.y - mt);
  // A box smaller than its margins shrinks the margins in proportion.
  float dl = ml, dr = mr, dt = mt, db = mb;
  // Only the drawn margins shrink; the source margins stay whole, so corners are scaled and not
  // cropped. Margins 10 and 20 in a box 12 wide scale by 0.4 to 4 and 8, which leaves the middle
  // column empty.
  if (dl + dr > r.size.x && dl + dr > 0) {
    float k = r.size.x / (dl + dr);
    dl *= k;
    dr *= k;
  }
  if (dt + db > r.size.y && dt + db > 0) {
    float k = r.size.y / (dt + db);
    dt *= k;
    db *= k;
  }
  // Four grid lines per axis bound the three columns and rows, in the box and in the source alike,
  // so cell `col` lies between entries col and col + 1.
  const float dx[4] = {r.position.x, r.position.x + dl, r.end().x - dr, r.end().x};
  const float dy[4] = {r.position.y, r.position.y + dt, r.end().y - db, r.end().y};
  const float sx[4] = {src.position.x, src.position.x + ml, src.end().x - mr, src.end().x};
  const float sy[4] = {src.position.y, src.position.y + mt, src.end().y - mb, src.end().y};
  Texture* t = texture.get();
  begin(DrawCommandType::NineSlice, std::move(texture), s.modulate);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !s.draw_center) continue;
      // Corners are always stretched over their cell. The horizontal mode applies only to the
      // middle column and the vertical one only to the middle row, so a top edge can tile sideways
      // but not downwards.
      NineSliceAxis mh = col == 1 ? s.axis_h : NineSliceAxis::Stretch;
      NineSliceAxis mv = row == 1 ? s.axis_v : NineSliceAxis::Stretch;
      // Each vertical piece is crossed with each horizontal one: 2 by 3 pieces make 6 quads.
      split_axis(dy[row], dy[row + 1] - dy[row], sy[row], sy[row + 1] - sy[row], mv, [&](const Piece& py) {
        split_axis(dx[col], dx[col + 1] - dx[col], sx[col], sx[col + 1] - sx[col], mh, [&](const Piece& px) {
          add_textured_quad(Rect2(px.dst, py.dst, px.dst_len, py.dst_len),
                            t->uv_rect(Rect2(px.src, py.src, px.src_len, py.src_len)), s.modulate, false);
        });
      });
    }
  }
  end();
}

// Records shadow, centre, border and feather into a single command. Their order is the paint
// order, so the shadow must be written first to lie beneath the rest.
void DrawList::draw_flat_box(Rect2 rect, const FlatBox& box) {
  Rect2 r = rect.abs();
  if (!r.has_area()) return;
  int detail = std::clamp(box.corner_detail, 1, 32);
  float lim = std::min(r.size.x, r.size.y) * 0.5f;
  float rad[4] = {std::clamp(box.radius_top_left, 0.0f, lim), std::clamp(box.radius_top_right, 0.0f, lim),
                  std::clamp(box.radius_bottom_right, 0.0f, lim), std::clamp(box.radius_bottom_left, 0.0f, lim)};
  float bl = std::max(0.0f, box.border_left), bt = std::max(0.0f, box.border_top);
  float br = std::max(0.0f, box.border_right), bb = std::max(0.0f, box.border_bottom);
  bool has_border = (bl + bt + br + bb) > 0 && box.border_color.a > 0;
  bool aa = box.anti_aliased && box.aa_size > 0;
  float aa_half = aa ? box.aa_size * 0.5f : 0;

  begin(DrawCommandType::StyleBox, nullptr, box.bg_color);
  // Scratch roles: `a` is the edge being drawn, `b` its grown copy and `c` the inside of the
  // border. The contour helpers used here touch none of the three.
  std::vector<Vector2>& a = _scratch_a;
  std::vector<Vector2>& b = _scratch_b;
  std::vector<Vector2>& c = _scratch_c;

  // An offset without a size gives a hard-edged copy of the box; a size adds a band around it that
  // fades to nothing.
  if (box.shadow_color.a > 0 && (box.shadow_size > 0 || box.shadow_offset != Vector2())) {
    Rect2 sr(r.position + box.shadow_offset, r.size);
    rounded_contour(sr, rad, rad, detail, a);
    add_contour_fill(a, box.shadow_color);
    if (box.shadow_size > 0) {
      float grown[4];
      // Growing the radius by the same amount as the rect keeps both arcs on one centre, so the
      // fade is equally wide round the corners.
      for (int i = 0; i < 4; ++i) grown[i] = rad[i] + box.shadow_size;
      rounded_contour(sr.grow(box.shadow_size), grown, grown, detail, b);
      add_contour_band(a, b, box.shadow_color, box.shadow_color.with_alpha(0));
    }
  }

  // Outer edge, pulled in by half the feather so the feather ends on the rect.
  Rect2 outer = r.grow(-aa_half);
  float orad[4];
  for (int i = 0; i < 4; ++i) orad[i] = std::max(0.0f, rad[i] - aa_half);
  Color edge_color = has_border ? box.border_color : box.bg_color;
  bool edge_drawn = has_border || box.draw_center;

  // Border widths are measured from the rect itself and not from the edge pulled in for the
  // feather.
  Rect2 inner = r.grow_sides(-bl, -bt, -br, -bb);
  if (has_border) {
    rounded_contour(outer, orad, orad, detail, a);
    if (inner.size.x > 0 && inner.size.y > 0) {
      // The inner corner loses the border's width on each axis: radius 10 with a left border of 4
      // and a top border of 2 leaves 6 across and 8 down. A border thicker than the radius gives a
      // square inner corner.
      float irx[4] = {std::max(0.0f, rad[0] - bl), std::max(0.0f, rad[1] - br), std::max(0.0f, rad[2] - br),
                      std::max(0.0f, rad[3] - bl)};
      float iry[4] = {std::max(0.0f, rad[0] - bt), std::max(0.0f, rad[1] - bt), std::max(0.0f, rad[2] - bb),
                      std::max(0.0f, rad[3] - bb)};
      rounded_contour(inner, irx, iry, detail, c);
      // Centre and border meet along the same contour without overlapping, so a translucent border
      // does not show the background colour beneath it.
      if (box.draw_center) add_contour_fill(c, box.bg_color);
      add_contour_band(c, a, box.border_color, box.border_color);
    } else {
      // The borders meet in the middle, so the whole box takes the border's colour.
      add_contour_fill(a, box.border_color);
    }
  } else if (box.draw_center) {
    rounded_contour(outer, orad, orad, detail, a);
    add_contour_fill(a, box.bg_color);
  }
  // With aa_size 1 the solid edge lies 0.5 inside the rect and the fade reaches transparent 0.5
  // outside it. A box that draws neither border nor centre gets no feather.
  if (aa && edge_drawn) {
    rounded_contour(outer, orad, orad, detail, a);
    float frad[4];
    for (int i = 0; i < 4; ++i) frad[i] = orad[i] + 2 * aa_half;
    rounded_contour(outer.grow(2 * aa_half), frad, frad, detail, b);
    add_contour_band(a, b, edge_color, edge_color.with_alpha(0));
  }
  end();
}

void DrawList::draw_text(FontHandle font, Vector2 baseline, std::string_view text, int size, Color color,
                         int outline_size, Color outline_color) {
  if (!font || text.empty() || size <= 0) return;
  DrawCommand& c = begin(DrawCommandType::Text, nullptr, color);
  // The command refers to its run by index, because the run array may move as more texts are
  // added.
  c.text = int32_t(_texts.size());
  TextRun& run = _texts.emplace_back();
  run.font = std::move(font);
  run.size = size;
  run.color = color;
  run.outline_size = std::max(0, outline_size);
  run.outline_color = outline_color;
  // The baseline is folded into the run's transform, so glyph boxes are relative to the text's
  // origin and can be reused wherever the text moves.
  run.transform = _transform * Transform2D::translation(baseline);
  run.text.assign(text);
  // Has to follow the font, size, outline and text assignments, as those are what it matches on.
  take_glyphs(run);
  // Rough bounds until the glyphs are known (reach() holds them all).
  c.bounds = _transform.xform_rect(Rect2(baseline.x, baseline.y - float(size), float(size) * 0.6f * float(text.size()),
                                         float(size) * 1.3f));
  end();
}

void DrawList::take_glyphs(TextRun& run) {
  // Looked for a few runs on from the last one taken: the old runs come in
  // the order they are drawn again, less those scrolled away.
  constexpr size_t LOOK_AHEAD = 8;
  const size_t end = std::min(_old_texts.size(), _old_cursor + LOOK_AHEAD);
  for (size_t i = _old_cursor; i < end; ++i) {
    TextRun& old = _old_texts[i];
    // Colour and position are left out of the match, so a recoloured or moved text still keeps its
    // glyphs. A quads_by of 0 marks a run never shaped or already taken.
    if (old.quads_by == 0 || old.font.get() != run.font.get() || old.size != run.size ||
        old.outline_size != run.outline_size || old.text != run.text)
      continue;
    run.quads.swap(old.quads);
    run.quads_by = old.quads_by;
    run.quads_ok = old.quads_ok;
    // Marked as taken, so a second copy of the same text cannot pick up the emptied quads. The
    // cursor only moves forward: after A, B, C, a redraw of B, C, D finds B and C and leaves D to
    // be shaped.
    old.quads_by = 0;
    _old_cursor = i + 1;
    return;
  }
}

void DrawList::draw_triangles(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
                              std::shared_ptr<Texture> texture) {
  begin(DrawCommandType::Triangles, std::move(texture), Color::white());
  uint32_t n = uint32_t(vertices.size());
  for (const Vertex& v : vertices) vtx(v.pos, v.uv, v.color);
  // The caller's indices count from its own first vertex, which is also how the command counts
  // them. A triangle with an index out of range is dropped whole, and one or two left over at the
  // end are ignored.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] < n && indices[i + 1] < n && indices[i + 2] < n) tri(indices[i], indices[i + 1], indices[i + 2]);
  }
  end();
}

namespace {
uint64_t mix(uint64_t h, uint64_t v) {
  // The shifted copies of the running hash make the order of the values count as well as the
  // values.
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}
template <class T>
uint64_t mix_bytes(uint64_t h, const T* data, size_t n) {
  // An empty array still stirs the hash, and its possibly null pointer is not used.
  if (n == 0) return mix(h, 0);
  return mix(h, std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(data), n * sizeof(T))));
}
template <class T>
uint64_t mix_bytes(uint64_t h, const std::vector<T>& v) {
  return mix_bytes(h, v.data(), v.size());
}
uint64_t mix_floats(uint64_t h, std::initializer_list<float> f) { return mix_bytes(h, f.begin(), f.size()); }
uint64_t mix_color(uint64_t h, const Color& c) { return mix_floats(h, {c.r, c.g, c.b, c.a}); }
// The shaped glyphs are left out, so a run hashes the same before and after shaping. The font
// counts by address.
uint64_t mix_run(uint64_t h, const TextRun& t) {
  h = mix(h, reinterpret_cast<uintptr_t>(t.font.get()));
  // The unsigned casts keep a negative value from spreading its sign bits into the other half.
  h = mix(h, uint64_t(uint32_t(t.size)) << 32 | uint32_t(t.outline_size));
  h = mix_color(h, t.color);
  h = mix_color(h, t.outline_color);
  const Transform2D& x = t.transform;
  h = mix_floats(h, {x.x.x, x.x.y, x.y.x, x.y.y, x.origin.x, x.origin.y});
  return mix(h, std::hash<std::string_view>{}(t.text));
}
}  // namespace

// Depends on what was recorded and not on the revision, so a redraw that records the same drawing
// gives the same hash. Textures and materials count by address: a change inside one of them does
// not show here.
uint64_t DrawList::content_hash() const {
  uint64_t h = mix_bytes(0, _vertices);
  h = mix_bytes(h, _indices);
  for (const DrawCommand& c : _commands) {
    h = mix(h, uint64_t(c.type) | uint64_t(c.blend) << 8);
    h = mix(h, reinterpret_cast<uintptr_t>(c.texture.get()));
    h = mix(h, reinterpret_cast<uintptr_t>(c.material.get()));
    h = mix(h, uint64_t(c.first_vertex) << 32 | c.vertex_count);
    h = mix(h, uint64_t(c.first_index) << 32 | c.index_count);
    h = mix(h, uint64_t(uint32_t(c.text)));
    h = mix_floats(h, {c.bounds.position.x, c.bounds.position.y, c.bounds.size.x, c.bounds.size.y});
    h = mix_color(h, c.color);
  }
  for (const TextRun& t : _texts) h = mix_run(h, t);
  return h;
}

// Leaves out where the command's data starts, so the same drawing hashes alike after other
// commands move it within the arrays. That works because indices are relative to the command. A
// text is hashed by its run and not by its index.
uint64_t DrawList::command_hash(const DrawCommand& c) const {
  uint64_t h = mix(0, uint64_t(c.type) | uint64_t(c.blend) << 8);
  h = mix(h, reinterpret_cast<uintptr_t>(c.texture.get()));
  h = mix(h, reinterpret_cast<uintptr_t>(c.material.get()));
  // Widened before adding, so the sum cannot wrap round in 32 bits and pass the check.
  if (size_t(c.first_vertex) + c.vertex_count <= _vertices.size())
    h = mix_bytes(h, _vertices.data() + c.first_vertex, c.vertex_count);
  if (size_t(c.first_index) + c.index_count <= _indices.size())
    h = mix_bytes(h, _indices.data() + c.first_index, c.index_count);
  h = mix_floats(h, {c.bounds.position.x, c.bounds.position.y, c.bounds.size.x, c.bounds.size.y});
  h = mix_color(h, c.color);
  if (c.text >= 0 && size_t(c.text) < _texts.size()) h = mix_run(h, _texts[size_t(c.text)]);
  return h;
}

Rect2 DrawList::reach(const DrawCommand& c) const {
  if (c.type != DrawCommandType::Text || c.text < 0 || size_t(c.text) >= _texts.size()) return c.bounds;
  const TextRun& run = _texts[size_t(c.text)];
  if (run.quads_by != 0 && run.quads_ok) {
    // Shaped: the glyphs' boxes (their outline's included) are what draws.
    // A guess per byte is some twice as wide as a name in a proportional
    // face, and a name over a walker is redrawn wherever it goes.
    Rect2 r;
    bool any = false;
    for (const GlyphQuad& q : run.quads) {
      // Skips quads that draw nothing, which would only widen the box.
      if (!q.texture || (q.outline && run.outline_size <= 0)) continue;
      r = any ? r.merge(q.dst) : q.dst;
      any = true;
    }
    // A text with no visible glyph gets an empty rect at its origin.
    return any ? run.transform.xform_rect(r) : Rect2(run.transform.origin, {0, 0});
  }
  // An em and a fifth per byte, accents over capitals, descenders, the outline.
  const float size = float(run.size), pad = float(run.outline_size) + 2;
  // Meant to be too large rather than too small: 5 bytes at size 20 without an outline give 124 by
  // 46, starting 32 above the baseline.
  return c.bounds.merge(run.transform.xform_rect(
      Rect2(-pad, -size * 1.5f - pad, size * 1.2f * float(run.text.size()) + 2 * pad, size * 2.1f + 2 * pad)));
}

// Glyphs can arrive in a run without the list's revision moving, so reach() needs this second key
// to notice them.
uint64_t DrawList::shaping_digest() const {
  uint64_t h = 0;
  for (const TextRun& t : _texts) h = mix(h, t.quads_by << 1 | uint64_t(t.quads_ok));
  return h;
}

Rect2 DrawList::reach() const {
  if (_commands.empty()) return Rect2();
  const uint64_t shaping = _texts.empty() ? 0 : shaping_digest();
  if (_reach_revision == _revision && _reach_shaping == shaping) return _reach;
  // Starts from a real command, because merging into a default rect would pull the origin into the
  // result. Merging the first one again changes nothing.
  Rect2 r = reach(_commands[0]);
  for (const DrawCommand& c : _commands) r = r.merge(reach(c));
  _reach = r;
  _reach_revision = _revision;
  _reach_shaping = shaping;
  return r;
}

Rect2 DrawList::bounds() const {
  if (_commands.empty()) return Rect2();
  // The revision alone is enough here: shaping does not alter the bounds stored in the commands.
  if (_bounds_revision == _revision) return _bounds;
  Rect2 b = _commands[0].bounds;
  for (const DrawCommand& c : _commands) b = b.merge(c.bounds);
  _bounds = b;
  _bounds_revision = _revision;
  return b;
}

}  // namespace engine
