/*
 * Keeps bodies and shapes in slot arrays, files the enabled shapes in a uniform grid, and uses it
 * to answer queries, sweep moving bodies and find area overlaps. Positions, layers and masks
 * change at once, while shape edits wait in _pending until flush(). The grid yields candidates,
 * then exact geometry decides. step() compares the overlaps of each area with those it had before,
 * collects the differences as events, and calls the listener once detection is over. Even the
 * const queries write to the shared _scratch buffer or the shape stamps, so they must not run
 * concurrently on one space.
 */
#include "engine/physics/physics_space.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/rounding.h"

namespace engine {
namespace {

// An id holds a slot index in its low 20 bits and a generation in the upper 12. That allows
// indices up to 1,048,575, and generations wrap after 4,096 reuses of a slot.
constexpr uint32_t INDEX_BITS = 20;
constexpr uint32_t INDEX_MASK = (1u << INDEX_BITS) - 1;
constexpr uint32_t GEN_MASK = (1u << (32 - INDEX_BITS)) - 1;

// Index 5 with generation 3 gives 3 * 1,048,576 + 5 = 3,145,733. Zero stands for no object:
// lookups refuse it and loops over the slots begin at 1.
uint32_t make_id(uint32_t index, uint32_t generation) { return (generation << INDEX_BITS) | index; }
uint32_t id_generation(uint32_t id) { return id >> INDEX_BITS; }

uint64_t cell_key(int cx, int cy) {
  // Going through uint32_t stops a negative cy from sign-extending over the half that holds cx.
  // Cell (0, -1) becomes 0x00000000FFFFFFFF.
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}

bool finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool finite(Rect2 r) { return finite(r.position) && finite(r.size); }

struct DVec {
  double x = 0, y = 0;
};

// Entry and exit times of a moving interval [a0, a1] against [b0, b1].
// False when the two never overlap on this axis (parallel and apart, or
// only touching).
bool axis_times(double a0, double a1, double b0, double b1, double d, double& enter, double& exit) {
  constexpr double INF = std::numeric_limits<double>::infinity();
  // Without motion on this axis the intervals must already overlap by more than the contact
  // margin. The times then become infinite, which leaves the decision to the other axis.
  if (std::fabs(d) < 1e-12) {
    if (a1 <= b0 + PhysicsSpace::CONTACT_EPSILON || a0 >= b1 - PhysicsSpace::CONTACT_EPSILON) return false;
    enter = -INF;
    exit = INF;
    return true;
  }
  // The leading side reaches the near side of b at enter and the trailing side leaves its far side
  // at exit. With a = [0, 10], b = [15, 25] and d = 10, enter is 0.5 and exit is 2.5.
  if (d > 0) {
    enter = (b0 - a1) / d;
    exit = (b1 - a0) / d;
  } else {
    enter = (b1 - a0) / d;
    exit = (b0 - a1) / d;
  }
  return true;
}

struct Sweep {
  bool hit = false;
  double t = 1;
  DVec normal;
};

// A box [ax0, ax1] x [ay0, ay1] moving by d against the box b.
Sweep sweep_box(double ax0, double ay0, double ax1, double ay1, DVec d, double bx0, double by0, double bx1,
                double by1) {
  Sweep s;
  double ex, xx, ey, xy;
  if (!axis_times(ax0, ax1, bx0, bx1, d.x, ex, xx)) return s;
  if (!axis_times(ay0, ay1, by0, by1, d.y, ey, xy)) return s;
  // The boxes overlap while both axes do: from the later entry to the earlier exit.
  double enter = std::max(ex, ey), exit = std::min(xx, xy);
  // Rejects paths that miss, contacts beyond this motion, and boxes already left behind.
  if (enter >= exit || enter > 1 || exit <= 0) return s;
  // The axis entered last is the one whose face stops the box. On a tie the x axis wins, so an
  // exact corner hit counts as a side wall.
  bool along_x = ex >= ey;
  double dd = along_x ? d.x : d.y;
  // A negative entry time multiplied by the speed on that axis is the depth already reached, which
  // is compared with the contact margin.
  if (enter < 0) {
    // Already level with the face: touching (within the contact margin)
    // blocks, a real overlap lets the mover leave.
    if (-enter * std::fabs(dd) > PhysicsSpace::CONTACT_EPSILON) return s;
    enter = 0;
  }
  s.hit = true;
  s.t = enter;
  if (along_x)
    s.normal = {dd > 0 ? -1.0 : 1.0, 0};
  else
    s.normal = {0, dd > 0 ? -1.0 : 1.0};
  return s;
}

// Earliest t in [0, 1] at which c + d t reaches distance r from k; -1 if never.
double ray_circle(DVec c, DVec d, DVec k, double r) {
  // Solves |f + d t| = r for t, where f runs from k to c. b is half the usual linear coefficient,
  // so the factors 2 and 4 drop out of the formula.
  double fx = c.x - k.x, fy = c.y - k.y;
  double a = d.x * d.x + d.y * d.y;
  if (a < 1e-18) return -1;
  double b = fx * d.x + fy * d.y;
  double cc = fx * fx + fy * fy - r * r;
  double disc = b * b - a * cc;
  if (disc < 0) return -1;
  // The smaller root is the first touch. With c = (0, 0), d = (10, 0), k = (8, 0) and r = 3: a =
  // 100, b = -80, cc = 55, the root of 900 is 30, and t = (80 - 30) / 100 = 0.5.
  double t = (-b - std::sqrt(disc)) / a;
  if (t > 1) return -1;
  if (t < 0) {
    // Starting within the contact margin of the circle: a contact at once
    // when moving inwards.
    double dist = std::sqrt(fx * fx + fy * fy);
    // b < 0 means the motion points towards the centre; moving away from a touching circle is no
    // contact.
    if (dist >= r - PhysicsSpace::CONTACT_EPSILON && b < 0) return 0;
    return -1;
  }
  return t;
}

// A circle (centre c, radius r) moving by d against the box b: a point
// against the box grown by r, with rounded corners.
Sweep sweep_circle_box(DVec c, double r, DVec d, double bx0, double by0, double bx1, double by1) {
  Sweep s;
  // Closest point of the box: a real overlap at the start never blocks.
  double qx = std::clamp(c.x, bx0, bx1), qy = std::clamp(c.y, by0, by1);
  double dist = std::hypot(c.x - qx, c.y - qy);
  if (dist < r - PhysicsSpace::CONTACT_EPSILON) return s;
  // The centre is passed as a box of zero size, which turns the circle test into a point against a
  // larger box.
  Sweep box = sweep_box(c.x, c.y, c.x, c.y, d, bx0 - r, by0 - r, bx1 + r, by1 + r);
  if (!box.hit) return s;
  double px = c.x + d.x * box.t, py = c.y + d.y * box.t;
  // Finds which zone of the original box the contact point lies in: -1 before it, 0 within its
  // span, 1 past it.
  int ux = px < bx0 ? -1 : (px > bx1 ? 1 : 0);
  int uy = py < by0 ? -1 : (py > by1 ? 1 : 0);
  if (ux == 0 || uy == 0) return box;  // a face
  DVec k{ux < 0 ? bx0 : bx1, uy < 0 ? by0 : by1};
  // The grown box has square corners that reach further than the circle does, so a corner contact
  // is solved again. For the box from (10, 10) to (20, 20) and a circle of radius 2 at (0, 8.5)
  // moving by (20, 0), the square is hit at 0.4 but the rounded corner at about 0.434.
  double t = ray_circle(c, d, k, r);
  if (t < 0) return s;
  double hx = c.x + d.x * t - k.x, hy = c.y + d.y * t - k.y;
  double len = std::hypot(hx, hy);
  // With a radius of zero the centre meets the corner itself, leaving no direction for a normal.
  if (len < 1e-12) return s;
  s.hit = true;
  s.t = t;
  s.normal = {hx / len, hy / len};
  return s;
}

double dist_point_box(double px, double py, const Rect2& b) {
  // Clamping gives the nearest point of the box, so a point inside has distance 0.
  double qx = std::clamp<double>(px, b.position.x, b.end().x);
  double qy = std::clamp<double>(py, b.position.y, b.end().y);
  return std::hypot(px - qx, py - qy);
}

}  // namespace

// A NaN cell size also falls back to the default, because its comparison with 1 is false.
PhysicsSpace::PhysicsSpace(float cell_size) : _cell(cell_size > 1 && std::isfinite(cell_size) ? cell_size : DEFAULT_CELL) {}

// ---------------------------------------------------------------- slots

PhysicsSpace::Body* PhysicsSpace::_body(BodyId id) {
  uint32_t i = _index(id);
  if (id == 0 || i >= _bodies.size()) return nullptr;
  Body& b = _bodies[i];
  // The generation check rejects an id kept after its body was removed, even when the slot holds a
  // new body.
  return b.live && b.generation == id_generation(id) ? &b : nullptr;
}
const PhysicsSpace::Body* PhysicsSpace::_body(BodyId id) const { return const_cast<PhysicsSpace*>(this)->_body(id); }

PhysicsSpace::Shape* PhysicsSpace::_shape(ShapeId id) {
  uint32_t i = _index(id);
  if (id == 0 || i >= _shapes.size()) return nullptr;
  Shape& s = _shapes[i];
  return s.live && s.generation == id_generation(id) ? &s : nullptr;
}
const PhysicsSpace::Shape* PhysicsSpace::_shape(ShapeId id) const {
  return const_cast<PhysicsSpace*>(this)->_shape(id);
}

void PhysicsSpace::_warn(Body& b, uint8_t bit, const char* what) {
  // Each kind of refused input has its own bit (1 position, 2 shape size, 4 velocity), so a body
  // logs each kind once instead of at every step.
  if (b.warned & bit) return;
  b.warned |= bit;
  log_warning(std::string("[Physics] refused a non-finite ") + what + "; the body stays where it was");
}

// ---------------------------------------------------------------- bodies

PhysicsSpace::BodyId PhysicsSpace::create_body(BodyKind kind, Vector2 position, uint32_t layer, uint32_t mask) {
  if (!finite(position)) {
    log_warning("[Physics] refused a body at a non-finite position");
    return 0;
  }
  uint32_t index;
  if (!_free_bodies.empty()) {
    index = _free_bodies.back();
    _free_bodies.pop_back();
  } else {
    // At this size the next index would no longer fit in the index bits of an id.
    if (_bodies.size() > INDEX_MASK) {
      log_error("[Physics] too many bodies");
      return 0;
    }
    index = static_cast<uint32_t>(_bodies.size());
    // Growing the vector can move all bodies, so a Body pointer or reference must not be held
    // across create_body.
    _bodies.emplace_back();
  }
  Body& b = _bodies[index];
  // The generation outlives the reset; starting again from its default could make ids of earlier
  // bodies valid.
  uint32_t gen = b.generation;
  b = Body();
  b.generation = gen;
  b.live = true;
  // Slots are reused, so their order says nothing about age. The serial keeps creation order for
  // sorting results.
  b.serial = _next_serial++;
  b.kind = kind;
  b.position = position;
  b.layer = layer;
  b.mask = mask;
  ++_live_bodies;
  return make_id(index, gen);
}

void PhysicsSpace::remove_body(BodyId id) {
  Body* b = _body(id);
  if (!b) return;
  // Comes first because it calls the listener, which must still be able to look up this body and
  // its user pointer.
  _drop_overlaps_with(id);
  for (ShapeId sid : b->shapes) {
    Shape* s = _shape(sid);
    if (!s) continue;
    // Shapes still waiting for their Add, or disabled, are not in the grid and were not counted.
    if (s->applied && !s->disabled) {
      _grid_remove(_index(sid));
      --_active_shapes;
    }
    s->live = false;
    // Changes still queued for this shape now fail their lookup, and flush() skips them.
    s->generation = (s->generation + 1) & GEN_MASK;
    _free_shapes.push_back(_index(sid));
  }
  b->shapes.clear();
  b->overlaps.clear();
  b->live = false;
  b->user = nullptr;
  b->generation = (b->generation + 1) & GEN_MASK;
  _free_bodies.push_back(_index(id));
  --_live_bodies;
  ++_revision;
}

PhysicsSpace::BodyKind PhysicsSpace::body_kind(BodyId id) const {
  const Body* b = _body(id);
  return b ? b->kind : BodyKind::Static;
}

bool PhysicsSpace::set_body_position(BodyId id, Vector2 p) {
  Body* b = _body(id);
  if (!b) return false;
  if (!finite(p)) {
    _warn(*b, 1, "position");
    return false;
  }
  // An unchanged position succeeds without raising the revision, so bodies at rest do not cause
  // redraws.
  if (b->position == p) return true;
  b->position = p;
  // Must follow the assignment, since the cells are worked out from the body's position.
  _regrid_body(*b);
  ++_revision;
  return true;
}

Vector2 PhysicsSpace::body_position(BodyId id) const {
  const Body* b = _body(id);
  return b ? b->position : Vector2();
}

void PhysicsSpace::set_body_layer(BodyId id, uint32_t v) {
  // Layers and masks are read when a test runs, so there is nothing to refile. Areas notice the
  // change at the next step.
  if (Body* b = _body(id)) b->layer = v;
}
void PhysicsSpace::set_body_mask(BodyId id, uint32_t v) {
  if (Body* b = _body(id)) b->mask = v;
}
uint32_t PhysicsSpace::body_layer(BodyId id) const {
  const Body* b = _body(id);
  return b ? b->layer : 0;
}
uint32_t PhysicsSpace::body_mask(BodyId id) const {
  const Body* b = _body(id);
  return b ? b->mask : 0;
}
void PhysicsSpace::set_monitoring(BodyId id, bool on) {
  // Switching monitoring off does not end overlaps here; the next step finds none for this area
  // and reports the exits.
  if (Body* b = _body(id)) b->monitoring = on;
}
void PhysicsSpace::set_monitorable(BodyId id, bool on) {
  if (Body* b = _body(id)) b->monitorable = on;
}
bool PhysicsSpace::is_monitoring(BodyId id) const {
  const Body* b = _body(id);
  return b && b->monitoring;
}
bool PhysicsSpace::is_monitorable(BodyId id) const {
  const Body* b = _body(id);
  return b && b->monitorable;
}
void PhysicsSpace::set_pickable(BodyId id, bool on) {
  if (Body* b = _body(id)) b->pickable = on;
}
bool PhysicsSpace::is_pickable(BodyId id) const {
  const Body* b = _body(id);
  return b && b->pickable;
}
void PhysicsSpace::set_body_user(BodyId id, void* user) {
  if (Body* b = _body(id)) b->user = user;
}
void* PhysicsSpace::body_user(BodyId id) const {
  const Body* b = _body(id);
  return b ? b->user : nullptr;
}

// ---------------------------------------------------------------- shapes

PhysicsSpace::ShapeId PhysicsSpace::_new_shape(BodyId body, Rect2 local, bool circle, bool disabled) {
  Body* b = _body(body);
  if (!b) return 0;
  if (!finite(local) || local.size.x < 0 || local.size.y < 0) {
    _warn(*b, 2, "or negative shape size");
    return 0;
  }
  uint32_t index;
  if (!_free_shapes.empty()) {
    index = _free_shapes.back();
    _free_shapes.pop_back();
  } else {
    if (_shapes.size() > INDEX_MASK) {
      log_error("[Physics] too many shapes");
      return 0;
    }
    index = static_cast<uint32_t>(_shapes.size());
    _shapes.emplace_back();
    b = _body(body);  // the vector of shapes does not move bodies, but stay safe
  }
  Shape& s = _shapes[index];
  // As with bodies, the generation is carried over the reset so old ids stay invalid.
  uint32_t gen = s.generation;
  s = Shape();
  s.generation = gen;
  s.live = true;
  s.body = body;
  s.circle = circle;
  s.local = local;
  s.disabled = disabled;
  ShapeId id = make_id(index, gen);
  b->shapes.push_back(id);
  // The id works at once, but the shape neither blocks nor shows up in queries until flush()
  // handles this Add.
  _pending.push_back({ChangeKind::Add, id, {}});
  return id;
}

PhysicsSpace::ShapeId PhysicsSpace::add_rect(BodyId body, Rect2 local, bool disabled) {
  return _new_shape(body, local, false, disabled);
}

PhysicsSpace::ShapeId PhysicsSpace::add_circle(BodyId body, Vector2 c, float radius, bool disabled) {
  // NaN makes the whole rectangle non-finite, so _new_shape refuses it with a warning and returns
  // 0.
  if (!std::isfinite(radius) || radius < 0) radius = std::numeric_limits<float>::quiet_NaN();
  return _new_shape(body, Rect2(c.x - radius, c.y - radius, 2 * radius, 2 * radius), true, disabled);
}

void PhysicsSpace::set_shape_disabled(ShapeId id, bool disabled) {
  // Several changes to one shape are applied in the order queued, so the last one wins.
  if (_shape(id)) _pending.push_back({disabled ? ChangeKind::Disable : ChangeKind::Enable, id, {}});
}

void PhysicsSpace::set_shape_rect(ShapeId id, Rect2 local) {
  Shape* s = _shape(id);
  if (!s) return;
  if (!finite(local) || local.size.x < 0 || local.size.y < 0) {
    if (Body* b = _body(s->body)) _warn(*b, 2, "or negative shape size");
    return;
  }
  _pending.push_back({ChangeKind::SetRect, id, local});
}

void PhysicsSpace::remove_shape(ShapeId id) {
  if (_shape(id)) _pending.push_back({ChangeKind::Remove, id, {}});
}

void PhysicsSpace::clear_shapes(BodyId body) {
  const Body* b = _body(body);
  if (!b) return;
  // Queuing leaves the list untouched while it is walked. A shape queued for removal twice is
  // skipped the second time, as its id is stale by then.
  for (ShapeId s : b->shapes) _pending.push_back({ChangeKind::Remove, s, {}});
}

bool PhysicsSpace::is_shape_disabled(ShapeId id) const {
  const Shape* s = _shape(id);
  // Reports the state as applied, not as asked: a new shape counts as disabled until the next
  // flush.
  return !s || !s->applied || s->disabled;
}
bool PhysicsSpace::is_shape_circle(ShapeId id) const {
  const Shape* s = _shape(id);
  return s && s->circle;
}
Rect2 PhysicsSpace::shape_local_rect(ShapeId id) const {
  const Shape* s = _shape(id);
  return s ? s->local : Rect2();
}
PhysicsSpace::BodyId PhysicsSpace::shape_body(ShapeId id) const {
  const Shape* s = _shape(id);
  return s ? s->body : 0;
}

void PhysicsSpace::flush() {
  if (_pending.empty()) return;
  // Changes queued while applying (none today) wait for the next flush.
  _work.clear();
  // The queue is emptied before the work starts, so a change queued meanwhile cannot disturb the
  // vector being walked.
  _work.swap(_pending);
  for (const Change& c : _work) {
    Shape* s = _shape(c.shape);
    if (!s) continue;
    uint32_t i = _index(c.shape);
    // True exactly when the shape is filed in the grid and counted in _active_shapes. Each case
    // below has to keep those two in step.
    bool active = s->applied && !s->disabled;
    switch (c.kind) {
      case ChangeKind::Add:
        if (s->applied) break;
        s->applied = true;
        if (!s->disabled) {
          _grid_insert(i);
          ++_active_shapes;
        }
        break;
      case ChangeKind::Enable:
      case ChangeKind::Disable: {
        bool want_disabled = c.kind == ChangeKind::Disable;
        if (!s->applied) {
          s->disabled = want_disabled;
          break;
        }
        // A repeated request changes nothing; without this check the shape would be filed twice or
        // counted wrongly.
        if (s->disabled == want_disabled) break;
        s->disabled = want_disabled;
        if (want_disabled) {
          _grid_remove(i);
          --_active_shapes;
        } else {
          _grid_insert(i);
          ++_active_shapes;
        }
        break;
      }
      case ChangeKind::SetRect:
        // A shape in the grid must be taken out and filed again around the change, because its new
        // rectangle may cover other cells.
        if (active) _grid_remove(i);
        if (s->circle) {
          // A circle keeps its centre form: the rect given is its bounds.
          float r = std::min(c.rect.size.x, c.rect.size.y) * 0.5f;
          Vector2 ctr = c.rect.center();
          // Bounds at (0, 0) of size 10 by 6 give radius 3 around (5, 3), stored as the square at
          // (2, 0) of size 6 by 6.
          s->local = Rect2(ctr.x - r, ctr.y - r, 2 * r, 2 * r);
        } else {
          s->local = c.rect;
        }
        if (active) _grid_insert(i);
        break;
      case ChangeKind::Remove: {
        if (active) {
          _grid_remove(i);
          --_active_shapes;
        }
        // Drops the id from the body's list, which would otherwise keep growing with dead entries.
        if (Body* b = _body(s->body)) std::erase(b->shapes, c.shape);
        s->live = false;
        s->generation = (s->generation + 1) & GEN_MASK;
        _free_shapes.push_back(i);
        break;
      }
    }
  }
  // Goes up once for a whole batch, however many changes it held.
  ++_revision;
}

// ---------------------------------------------------------------- grid

Rect2 PhysicsSpace::_world_rect(const Shape& s) const {
  // Indexes without a generation check. That holds for live shapes, because remove_body kills a
  // body's shapes along with it.
  const Body& b = _bodies[_index(s.body)];
  return Rect2(b.position + s.local.position, s.local.size);
}

PhysicsSpace::CellSpan PhysicsSpace::cells_of(Rect2 w, float cell) {
  // The end point as the narrow phase computes it (in float), so a shape
  // is filed under exactly the cells its rectangle tests against.
  CellSpan c{floor_cell(w.position.x, cell), floor_cell(w.position.y, cell), floor_cell(w.end().x, cell),
             floor_cell(w.end().y, cell)};
  // A rectangle of more cells than any world holds is filed under its first
  // MAX_SPAN_CELLS a side, not under a number of cells no memory holds.
  if (c.x1 < c.x0 || c.x1 - c.x0 >= MAX_SPAN_CELLS || c.y1 < c.y0 || c.y1 - c.y0 >= MAX_SPAN_CELLS) {
    log_warning_once("PhysicsSpace:span", "[PhysicsSpace] forma grande demais para a grade: limitada");
    // An end before its start collapses to the single first cell, and an axis already within the
    // limit stays as it is.
    c.x1 = std::clamp(c.x1, c.x0, c.x0 + MAX_SPAN_CELLS - 1);
    c.y1 = std::clamp(c.y1, c.y0, c.y0 + MAX_SPAN_CELLS - 1);
  }
  return c;
}

void PhysicsSpace::_grid_insert(uint32_t i) {
  Shape& s = _shapes[i];
  Rect2 w = _world_rect(s);
  const CellSpan c = _cells_of(w);
  // The span is stored because removal must visit the cells used at insertion, while the body may
  // have moved since.
  s.cx0 = c.x0;
  s.cy0 = c.y0;
  s.cx1 = c.x1;
  s.cy1 = c.y1;
  // Both ends are included, so a shape that crosses a border is listed in each cell it touches.
  for (int cy = s.cy0; cy <= s.cy1; ++cy)
    for (int cx = s.cx0; cx <= s.cx1; ++cx) _grid[cell_key(cx, cy)].push_back(i);
}

void PhysicsSpace::_grid_remove(uint32_t i) {
  Shape& s = _shapes[i];
  for (int cy = s.cy0; cy <= s.cy1; ++cy)
    for (int cx = s.cx0; cx <= s.cx1; ++cx) {
      auto it = _grid.find(cell_key(cx, cy));
      if (it == _grid.end()) continue;
      auto& v = it->second;
      auto pos = std::find(v.begin(), v.end(), i);
      if (pos != v.end()) {
        *pos = v.back();
        // The last entry has filled the gap, which avoids shifting the rest. Order within a cell
        // is lost, and results that need an order are sorted later.
        v.pop_back();
      }
      // Without this, moving bodies would leave a trail of empty cells in the map.
      if (v.empty()) _grid.erase(it);
    }
  // Makes the stored span empty, so removing the shape again would visit no cell.
  s.cx1 = s.cx0 - 1;
}

void PhysicsSpace::_regrid_body(Body& b) {
  for (ShapeId sid : b.shapes) {
    Shape* s = _shape(sid);
    // Shapes not yet applied are filed by flush() from the body's position at that time.
    if (!s || !s->applied || s->disabled) continue;
    uint32_t i = _index(sid);
    Rect2 w = _world_rect(*s);
    const CellSpan c = _cells_of(w);
    // Movement within the same cells needs no refiling, because the exact rectangle is computed
    // from the body when it is tested.
    if (c.x0 == s->cx0 && c.y0 == s->cy0 && c.x1 == s->cx1 && c.y1 == s->cy1) continue;
    _grid_remove(i);
    _grid_insert(i);
  }
}

void PhysicsSpace::_candidates(Rect2 w, std::vector<uint32_t>& out) const {
  out.clear();
  // Each search takes a new stamp number. When the counter wraps to 0 the old stamps are cleared,
  // since one of them could otherwise match a future search and hide its shape.
  if (++_stamp == 0) {
    for (auto& s : _shapes) s.stamp = 0;
    _stamp = 1;
  }
  const CellSpan c = _cells_of(w);
  for (int cy = c.y0; cy <= c.y1; ++cy)
    for (int cx = c.x0; cx <= c.x1; ++cx) {
      auto it = _grid.find(cell_key(cx, cy));
      if (it == _grid.end()) continue;
      for (uint32_t i : it->second) {
        // A shape spread over several cells is returned once.
        if (_shapes[i].stamp == _stamp) continue;
        _shapes[i].stamp = _stamp;
        out.push_back(i);
      }
    }
}

bool PhysicsSpace::_shape_overlaps(const Shape& a, Vector2 apos, const Shape& b) const {
  Rect2 ra(apos + a.local.position, a.local.size);
  Rect2 rb = _world_rect(b);
  // A cheap rejection for every pairing, and the full answer when both are rectangles.
  if (!ra.intersects(rb)) return false;
  if (!a.circle && !b.circle) return true;
  if (a.circle && b.circle) {
    // Two circles overlap when their centres are closer than the sum of the radii. The comparison
    // is strict, so touching does not count.
    float r = a.local.size.x * 0.5f + b.local.size.x * 0.5f;
    return ra.center().distance_to(rb.center()) < r;
  }
  const Rect2& circle = a.circle ? ra : rb;
  const Rect2& box = a.circle ? rb : ra;
  Vector2 c = circle.center();
  // The circle overlaps when the nearest point of the box lies inside it, which also rules out a
  // circle that merely shares the empty corner of its bounding square.
  return dist_point_box(c.x, c.y, box) < circle.size.x * 0.5;
}

// ---------------------------------------------------------------- queries

void PhysicsSpace::intersect_point(Vector2 p, uint32_t mask, std::vector<QueryHit>& out, unsigned kinds) const {
  out.clear();
  if (!finite(p)) return;
  // A rectangle of zero size falls into one cell, so few shapes need testing.
  _candidates(Rect2(p, Vector2()), _scratch);
  for (uint32_t i : _scratch) {
    const Shape& s = _shapes[i];
    const Body& b = _bodies[_index(s.body)];
    bool is_area = b.kind == BodyKind::Area;
    // Skips kinds the caller did not ask for and bodies with no layer in the mask.
    if (!(kinds & (is_area ? QUERY_AREAS : QUERY_BODIES)) || !(b.layer & mask)) continue;
    Rect2 w = _world_rect(s);
    bool inside = s.circle ? p.distance_to(w.center()) < w.size.x * 0.5f : w.has_point(p);
    if (!inside) continue;
    out.push_back({s.body, make_id(i, s.generation)});
  }
  // Sorting by age also places hits on the same body side by side, which std::unique below depends
  // on.
  std::sort(out.begin(), out.end(), [this](const QueryHit& a, const QueryHit& b) {
    return _bodies[_index(a.body)].serial < _bodies[_index(b.body)].serial;
  });
  out.erase(std::unique(out.begin(), out.end(), [](const QueryHit& a, const QueryHit& b) { return a.body == b.body; }),
            out.end());
}

void PhysicsSpace::intersect_rect(Rect2 r, uint32_t mask, std::vector<QueryHit>& out, unsigned kinds) const {
  out.clear();
  if (!finite(r)) return;
  // Turns a rectangle with a negative size into the same area with positive sizes.
  r = r.abs();
  // The rectangle is wrapped in a temporary shape that is not filed in the grid, so the ordinary
  // overlap test can be reused.
  Shape probe;
  probe.local = Rect2(Vector2(), r.size);
  _candidates(r, _scratch);
  for (uint32_t i : _scratch) {
    const Shape& s = _shapes[i];
    const Body& b = _bodies[_index(s.body)];
    bool is_area = b.kind == BodyKind::Area;
    if (!(kinds & (is_area ? QUERY_AREAS : QUERY_BODIES)) || !(b.layer & mask)) continue;
    if (!_shape_overlaps(probe, r.position, s)) continue;
    out.push_back({s.body, make_id(i, s.generation)});
  }
  std::sort(out.begin(), out.end(), [this](const QueryHit& a, const QueryHit& b) {
    return _bodies[_index(a.body)].serial < _bodies[_index(b.body)].serial;
  });
  out.erase(std::unique(out.begin(), out.end(), [](const QueryHit& a, const QueryHit& b) { return a.body == b.body; }),
            out.end());
}

void PhysicsSpace::for_each_shape(
    const std::function<void(BodyId, ShapeId, BodyKind, Rect2, bool)>& fn) const {
  // Visits shapes in slot order, which can differ from creation order once slots have been reused.
  for (uint32_t i = 1; i < _shapes.size(); ++i) {
    const Shape& s = _shapes[i];
    if (!s.live || !s.applied || s.disabled) continue;
    fn(s.body, make_id(i, s.generation), _bodies[_index(s.body)].kind, _world_rect(s), s.circle);
  }
}

// ---------------------------------------------------------------- motion

PhysicsSpace::MoveResult PhysicsSpace::move_and_slide(BodyId id, Vector2 velocity, double dt, int max_slides) {
  MoveResult r;
  Body* b = _body(id);
  if (!b) return r;
  r.position = b->position;
  if (!finite(velocity) || !std::isfinite(dt)) {
    _warn(*b, 4, "velocity");
    r.refused = true;
    return r;
  }
  // Areas are not moved by sweeping, and a zero or negative step moves nothing; the velocity is
  // handed back unchanged.
  if (b->kind == BodyKind::Area || dt <= 0) {
    r.velocity = velocity;
    return r;
  }
  // The sweep works in double so small rounding errors do not build up over several slides; the
  // result becomes float at the end.
  DVec pos{b->position.x, b->position.y};
  DVec vel{velocity.x, velocity.y};
  DVec motion{vel.x * dt, vel.y * dt};
  DVec done{0, 0};
  // Each pass sweeps the remaining motion, stops at the nearest contact and keeps the part that
  // runs along the surface. Once max_slides contacts are used up, the rest of the motion is
  // dropped.
  for (int slide = 0; slide <= max_slides; ++slide) {
    if (std::fabs(motion.x) < 1e-9 && std::fabs(motion.y) < 1e-9) break;
    if (slide == max_slides) break;  // out of contacts: stop here rather than tunnel
    Sweep best;
    ShapeId best_shape = 0;
    Vector2 fpos(static_cast<float>(pos.x), static_cast<float>(pos.y));
    for (ShapeId msid : b->shapes) {
      const Shape* ms = _shape(msid);
      if (!ms || !ms->applied || ms->disabled) continue;
      Rect2 from(fpos + ms->local.position, ms->local.size);
      Rect2 to(from.position + Vector2(static_cast<float>(motion.x), static_cast<float>(motion.y)), from.size);
      // Covers the start, the end and all between, plus one unit to absorb float rounding and
      // include shapes that just touch.
      Rect2 reach = from.merge(to).grow(1.0f);
      _candidates(reach, _scratch);
      for (uint32_t ci : _scratch) {
        const Shape& cs = _shapes[ci];
        if (cs.body == id) continue;
        const Body& ob = _bodies[_index(cs.body)];
        // Blocking is decided from the mover's side: its mask against the other's layer. The other
        // body's mask plays no part.
        if (ob.kind == BodyKind::Area || !(b->mask & ob.layer)) continue;
        Rect2 w = _world_rect(cs);
        double ax0 = pos.x + ms->local.position.x, ay0 = pos.y + ms->local.position.y;
        double ax1 = ax0 + ms->local.size.x, ay1 = ay0 + ms->local.size.y;
        double bx0 = w.position.x, by0 = w.position.y, bx1 = w.end().x, by1 = w.end().y;
        Sweep sw;
        if (!ms->circle && !cs.circle) {
          sw = sweep_box(ax0, ay0, ax1, ay1, motion, bx0, by0, bx1, by1);
        } else if (ms->circle && !cs.circle) {
          sw = sweep_circle_box({(ax0 + ax1) * 0.5, (ay0 + ay1) * 0.5}, (ax1 - ax0) * 0.5, motion, bx0, by0, bx1, by1);
        } else if (!ms->circle && cs.circle) {
          // The box moving onto a circle is the circle moving back onto the box.
          sw = sweep_circle_box({(bx0 + bx1) * 0.5, (by0 + by1) * 0.5}, (bx1 - bx0) * 0.5, {-motion.x, -motion.y},
                                ax0, ay0, ax1, ay1);
          // The roles were swapped for the test, so the normal is turned round to point from the
          // obstacle to the mover again.
          sw.normal = {-sw.normal.x, -sw.normal.y};
        } else {
          DVec c{(ax0 + ax1) * 0.5, (ay0 + ay1) * 0.5};
          DVec k{(bx0 + bx1) * 0.5, (by0 + by1) * 0.5};
          double rr = (ax1 - ax0) * 0.5 + (bx1 - bx0) * 0.5;
          // Circles that already overlap by more than the margin do not block, so the mover can
          // get out.
          if (std::hypot(c.x - k.x, c.y - k.y) >= rr - CONTACT_EPSILON) {
            double t = ray_circle(c, motion, k, rr);
            if (t >= 0) {
              double hx = c.x + motion.x * t - k.x, hy = c.y + motion.y * t - k.y, l = std::hypot(hx, hy);
              if (l > 1e-12) sw = {true, t, {hx / l, hy / l}};
            }
          }
        }
        // Only contacts the motion pushes into block it.
        if (!sw.hit || motion.x * sw.normal.x + motion.y * sw.normal.y >= 0) continue;
        // With equal times the contact found first is kept.
        if (!best.hit || sw.t < best.t) {
          best = sw;
          best_shape = make_id(ci, cs.generation);
        }
      }
    }
    if (!best.hit) {
      pos.x += motion.x;
      pos.y += motion.y;
      done.x += motion.x;
      done.y += motion.y;
      break;
    }
    DVec travel{motion.x * best.t, motion.y * best.t};
    pos.x += travel.x;
    pos.y += travel.y;
    done.x += travel.x;
    done.y += travel.y;
    // The motion not yet used is what gets turned along the surface below.
    DVec rem{motion.x - travel.x, motion.y - travel.y};
    SlideCollision c;
    c.normal = Vector2(static_cast<float>(best.normal.x), static_cast<float>(best.normal.y));
    c.travel = Vector2(static_cast<float>(travel.x), static_cast<float>(travel.y));
    c.remainder = Vector2(static_cast<float>(rem.x), static_cast<float>(rem.y));
    c.collider_shape = best_shape;
    c.collider = _shapes[_index(best_shape)].body;
    {
      // The contact point: the mover's centre pushed to the touching face.
      const Shape* ms = nullptr;
      // Uses the first active shape of the mover for the reported point, which need not be the
      // shape that touched.
      for (ShapeId msid : b->shapes)
        if ((ms = _shape(msid)) && ms->applied && !ms->disabled) break;
      Vector2 centre(static_cast<float>(pos.x), static_cast<float>(pos.y));
      if (ms) {
        Vector2 half = ms->local.size * 0.5f;
        centre += ms->local.position + half;
        c.position = centre - Vector2(c.normal.x * half.x, c.normal.y * half.y);
      } else {
        c.position = centre;
      }
    }
    r.collisions.push_back(c);
    // The part of the remaining motion that points into the surface, as a negative number. Motion
    // (10, 6) against a wall with normal (-1, 0) at t = 0.5 leaves (5, 3), so into is -5 and the
    // next pass moves by (0, 3).
    double into = rem.x * best.normal.x + rem.y * best.normal.y;
    motion = {rem.x - best.normal.x * into, rem.y - best.normal.y * into};
    double vin = vel.x * best.normal.x + vel.y * best.normal.y;
    // Removes speed into the surface in the same way, but leaves alone a velocity already heading
    // away from it.
    if (vin < 0) vel = {vel.x - best.normal.x * vin, vel.y - best.normal.y * vin};
  }
  Vector2 np(static_cast<float>(pos.x), static_cast<float>(pos.y));
  r.position = np;
  r.velocity = Vector2(static_cast<float>(vel.x), static_cast<float>(vel.y));
  r.motion = Vector2(static_cast<float>(done.x), static_cast<float>(done.y));
  // The body is moved at once, so another body swept later in the same step meets it at its new
  // place.
  set_body_position(id, np);
  return r;
}

// ---------------------------------------------------------------- areas

bool PhysicsSpace::_detects(const Body& area, const Body& other) const {
  // Detection is one-way: the area's mask has to meet the other's layer. Two areas can therefore
  // disagree on whether they see each other.
  if (!(area.mask & other.layer)) return false;
  if (other.kind == BodyKind::Area && !other.monitorable) return false;
  return true;
}

std::vector<PhysicsSpace::BodyId> PhysicsSpace::overlaps(BodyId area) const {
  std::vector<BodyId> out;
  // Includes overlaps found by the last step whose entry has not been announced yet.
  if (const Body* b = _body(area))
    for (const Overlap& o : b->overlaps) out.push_back(o.other);
  return out;
}

void PhysicsSpace::_emit(BodyId area, BodyId other, bool entered) {
  if (!_listener) return;
  const Body* o = _body(other);
  _listener->area_event(area, other, o && o->kind == BodyKind::Area, entered);
}

void PhysicsSpace::_drop_overlaps_with(BodyId removed) {
  Body* rb = _body(removed);
  if (!rb) return;
  struct Exit {
    BodyId area, other;
  };
  // Exits are collected first and sent at the end, because a listener may change the very lists
  // searched here.
  std::vector<Exit> exits;
  // In the middle of a dispatch: exits still waiting go out now, while the
  // removed body can still be named; entries still waiting lose their meaning.
  if (_dispatching)
    for (size_t i = _dispatch_at + 1; i < _events.size(); ++i) {
      Event& e = _events[i];
      if (e.done || (e.area != removed && e.other != removed)) continue;
      // Marks the event as settled so the loop in step() passes over it.
      e.done = true;
      if (!e.entered) exits.push_back({e.area, e.other});
    }
  for (uint32_t i = 1; i < _bodies.size(); ++i) {
    Body& a = _bodies[i];
    if (!a.live || a.kind != BodyKind::Area) continue;
    BodyId aid = make_id(i, a.generation);
    if (aid == removed) {
      // Overlaps whose entry was not announced vanish quietly, so a listener does not hear an exit
      // without its entry.
      for (const Overlap& o : a.overlaps)
        if (o.announced) exits.push_back({aid, o.other});
      a.overlaps.clear();
      continue;
    }
    for (auto it = a.overlaps.begin(); it != a.overlaps.end(); ++it)
      if (it->other == removed) {
        if (it->announced) exits.push_back({aid, removed});
        a.overlaps.erase(it);
        break;
      }
  }
  // The area is looked up again each time, since an earlier listener call may have removed it.
  for (const Exit& e : exits)
    if (_body(e.area)) _emit(e.area, e.other, false);
}

void PhysicsSpace::step() {
  ++_steps;
  _stepping = true;
  _events.clear();
  for (uint32_t i = 1; i < _bodies.size(); ++i) {
    Body& a = _bodies[i];
    if (!a.live || a.kind != BodyKind::Area) continue;
    BodyId aid = make_id(i, a.generation);
    _found.clear();
    // With monitoring off, _found stays empty and the comparison below turns all earlier overlaps
    // into exits.
    if (a.monitoring) {
      for (ShapeId sid : a.shapes) {
        const Shape* s = _shape(sid);
        if (!s || !s->applied || s->disabled) continue;
        _candidates(_world_rect(*s), _scratch);
        for (uint32_t ci : _scratch) {
          const Shape& cs = _shapes[ci];
          if (cs.body == aid) continue;
          const Body& ob = _bodies[_index(cs.body)];
          if (!_detects(a, ob) || !_shape_overlaps(*s, a.position, cs)) continue;
          _found.push_back(cs.body);
        }
      }
    }
    // Events of one area follow the age of the bodies, not the order of cells in the grid. Sorting
    // also lets std::unique merge bodies found through several shapes.
    std::sort(_found.begin(), _found.end(), [this](BodyId x, BodyId y) {
      return _bodies[_index(x)].serial < _bodies[_index(y)].serial;
    });
    _found.erase(std::unique(_found.begin(), _found.end()), _found.end());
    // Exits first, in the order the overlaps began.
    for (auto it = a.overlaps.begin(); it != a.overlaps.end();) {
      if (std::find(_found.begin(), _found.end(), it->other) == _found.end()) {
        if (it->announced) _events.push_back({aid, it->other, false, false});
        it = a.overlaps.erase(it);
      } else {
        ++it;
      }
    }
    for (BodyId f : _found) {
      bool known = false;
      for (const Overlap& o : a.overlaps) known = known || o.other == f;
      if (known) continue;
      // Starts unannounced; the flag is set just before the listener hears of it. Until then,
      // removing either body cancels the entry.
      a.overlaps.push_back({f, false});
      _events.push_back({aid, f, true, false});
    }
  }
  _stepping = false;
  // Listeners run only now, with every overlap of the step known.
  _dispatching = true;
  for (_dispatch_at = 0; _dispatch_at < _events.size(); ++_dispatch_at) {
    // A copy, so the values used below do not depend on what listeners do to the event list.
    Event e = _events[_dispatch_at];
    if (e.done) continue;
    _events[_dispatch_at].done = true;
    Body* a = _body(e.area);
    // An earlier listener may have removed the area.
    if (!a) continue;
    if (e.entered) {
      Overlap* o = nullptr;
      for (Overlap& x : a->overlaps)
        if (x.other == e.other) o = &x;
      // The overlap can be gone by now, dropped when an earlier listener removed the other body.
      if (!o || o->announced) continue;
      // Set before the call, so a listener that removes the body during its own entry signal still
      // gets the matching exit.
      o->announced = true;
    }
    _emit(e.area, e.other, e.entered);
  }
  _dispatching = false;
  _events.clear();
}

}  // namespace engine
