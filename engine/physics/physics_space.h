#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// One world's collision space: axis-aligned rectangles (and circles) on a
// uniform grid, without nodes, so it can be driven and tested on its own.
// The node layer (collision_object_2d.h) keeps one space per tree.
//
// Bodies:
//   Static     never moves by itself; chunks hold thousands of rectangles.
//   Kinematic  moves only through move_and_slide.
//   Area       detects overlaps; never blocks anything.
// A body is detected by an area, or blocks a mover, when the watcher's mask
// shares a bit with the body's layer.
//
// Timing. Adding, enabling, disabling, resizing and removing shapes are
// queued and applied by flush(), which the world runs at the start of each
// physics step and after the step's callbacks: a shape change made during a
// step (or in a callback) never changes the answer of a query or a move in
// the middle of it. Bodies appear at once (with no shapes until the next
// flush) and are removed at once.
//
// Area events. step() finds each monitoring area's overlaps and only then
// reports the changes, so listeners may change the scene freely: for each
// area in creation order, exits first (in the order the overlaps began),
// then entries (other bodies in creation order). A change is reported
// exactly once; a body removed while overlapping reports its exits at the
// moment of removal, and an entry not yet reported is dropped with it.
class PhysicsSpace {
 public:
  using BodyId = uint32_t;   // 0 = none
  using ShapeId = uint32_t;  // 0 = none
  enum class BodyKind : uint8_t { Static, Kinematic, Area };

  // Receives area events (after the detection of a step, or at a removal).
  struct Listener {
    virtual ~Listener() = default;
    virtual void area_event(BodyId area, BodyId other, bool other_is_area, bool entered) = 0;
  };

  struct SlideCollision {
    Vector2 position;   // contact point on the collider
    Vector2 normal;     // points away from the collider, towards the mover
    Vector2 travel;     // motion done before the contact
    Vector2 remainder;  // motion left at the contact, before sliding
    BodyId collider = 0;
    ShapeId collider_shape = 0;
  };
  struct MoveResult {
    Vector2 position;  // where the body ends
    Vector2 velocity;  // the velocity left after sliding (blocked parts removed)
    Vector2 motion;    // the motion actually done
    std::vector<SlideCollision> collisions;
    bool refused = false;  // non-finite input: nothing moved
  };
  struct QueryHit {
    BodyId body = 0;
    ShapeId shape = 0;
  };
  enum QueryKinds : unsigned { QUERY_BODIES = 1, QUERY_AREAS = 2, QUERY_ALL = 3 };

  static constexpr float DEFAULT_CELL = 128.0f;
  // The grid cells a world rectangle is filed under, each clamped to the
  // engine's cell range and at most MAX_SPAN_CELLS a side.
  static constexpr int MAX_SPAN_CELLS = 4096;
  struct CellSpan {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool operator==(const CellSpan&) const = default;
  };
  static CellSpan cells_of(Rect2 world, float cell);
  static constexpr int DEFAULT_MAX_SLIDES = 4;
  // Gaps this small count as touching: a body resting against a wall stays
  // blocked by it despite rounding.
  static constexpr double CONTACT_EPSILON = 0.01;

  explicit PhysicsSpace(float cell_size = DEFAULT_CELL);
  PhysicsSpace(const PhysicsSpace&) = delete;
  PhysicsSpace& operator=(const PhysicsSpace&) = delete;

  void set_listener(Listener* l) { _listener = l; }

  // ---- bodies (a non-finite position is refused with one warning: 0)
  BodyId create_body(BodyKind kind, Vector2 position, uint32_t layer = 1, uint32_t mask = 1);
  void remove_body(BodyId body);
  bool has_body(BodyId body) const { return _body(body) != nullptr; }
  BodyKind body_kind(BodyId body) const;
  // Moves the body and its shapes at once; refused (false, one warning per
  // body) for a non-finite position.
  bool set_body_position(BodyId body, Vector2 position);
  Vector2 body_position(BodyId body) const;
  void set_body_layer(BodyId body, uint32_t layer);
  void set_body_mask(BodyId body, uint32_t mask);
  uint32_t body_layer(BodyId body) const;
  uint32_t body_mask(BodyId body) const;
  // Areas: monitoring finds others; monitorable lets other areas find this one.
  void set_monitoring(BodyId area, bool on);
  void set_monitorable(BodyId area, bool on);
  bool is_monitoring(BodyId area) const;
  bool is_monitorable(BodyId area) const;
  void set_pickable(BodyId body, bool on);
  bool is_pickable(BodyId body) const;
  // What the body stands for (the node layer keeps its node here).
  void set_body_user(BodyId body, void* user);
  void* body_user(BodyId body) const;
  size_t body_count() const { return _live_bodies; }

  // ---- shapes, relative to the body's position (all applied at flush)
  // A non-finite or negative size is refused with one warning (0).
  ShapeId add_rect(BodyId body, Rect2 local, bool disabled = false);
  ShapeId add_circle(BodyId body, Vector2 local_center, float radius, bool disabled = false);
  void set_shape_disabled(ShapeId shape, bool disabled);
  void set_shape_rect(ShapeId shape, Rect2 local);
  void remove_shape(ShapeId shape);
  // Removes every shape of the body (queued as well).
  void clear_shapes(BodyId body);
  bool is_shape_disabled(ShapeId shape) const;  // as applied
  bool is_shape_circle(ShapeId shape) const;
  Rect2 shape_local_rect(ShapeId shape) const;  // the circle's bounds for a circle
  BodyId shape_body(ShapeId shape) const;
  // Shapes applied and enabled, over all bodies.
  size_t active_shape_count() const { return _active_shapes; }
  size_t pending_changes() const { return _pending.size(); }
  void flush();

  // ---- queries (applied, enabled shapes; results in body creation order,
  // one hit per body; the vector is cleared first)
  void intersect_point(Vector2 point, uint32_t mask, std::vector<QueryHit>& out, unsigned kinds = QUERY_ALL) const;
  void intersect_rect(Rect2 rect, uint32_t mask, std::vector<QueryHit>& out, unsigned kinds = QUERY_ALL) const;
  // Every applied, enabled shape in world space (debug drawing).
  void for_each_shape(const std::function<void(BodyId, ShapeId, BodyKind, Rect2 world, bool circle)>& fn) const;

  // ---- motion
  // Moves a kinematic body by velocity × dt against static and kinematic
  // bodies on its mask: the motion stops at the first contact and the rest
  // slides along the blocking edge, up to `max_slides` contacts. Shapes that
  // already overlap the mover at the start do not block it (it can leave).
  // A non-finite velocity or dt is refused with one warning per body.
  MoveResult move_and_slide(BodyId body, Vector2 velocity, double dt, int max_slides = DEFAULT_MAX_SLIDES);

  // ---- the step: area overlaps, then their events
  void step();
  bool is_stepping() const { return _stepping; }
  // Current overlaps of an area, in the order they began.
  std::vector<BodyId> overlaps(BodyId area) const;
  uint64_t steps() const { return _steps; }
  // Grows with every applied change of shapes or positions (debug redraws).
  uint64_t revision() const { return _revision; }

 private:
  struct Shape {
    BodyId body = 0;
    uint32_t generation = 0;
    bool live = false;
    bool applied = false;   // in the grid (or waiting disabled)
    bool disabled = false;  // as applied
    bool circle = false;
    Rect2 local;            // circles: bounds of the circle
    int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;  // grid cells covered
    mutable uint32_t stamp = 0;
  };
  struct Overlap {
    BodyId other;
    bool announced;
  };
  struct Body {
    uint32_t generation = 0;
    bool live = false;
    uint64_t serial = 0;  // creation order (slots are reused)
    BodyKind kind = BodyKind::Static;
    Vector2 position;
    uint32_t layer = 1, mask = 1;
    bool monitoring = true, monitorable = true, pickable = false;
    uint8_t warned = 0;
    void* user = nullptr;
    std::vector<ShapeId> shapes;
    std::vector<Overlap> overlaps;  // areas only
  };
  enum class ChangeKind : uint8_t { Add, Enable, Disable, SetRect, Remove };
  struct Change {
    ChangeKind kind;
    ShapeId shape;
    Rect2 rect;
  };

  static uint32_t _index(uint32_t id) { return id & 0xFFFFFu; }
  Body* _body(BodyId id);
  const Body* _body(BodyId id) const;
  Shape* _shape(ShapeId id);
  const Shape* _shape(ShapeId id) const;
  ShapeId _new_shape(BodyId body, Rect2 local, bool circle, bool disabled);
  void _warn(Body& b, uint8_t bit, const char* what);
  Rect2 _world_rect(const Shape& s) const;
  CellSpan _cells_of(Rect2 w) const { return cells_of(w, _cell); }
  void _grid_insert(uint32_t shape_index);
  void _grid_remove(uint32_t shape_index);
  void _regrid_body(Body& b);
  bool _shape_overlaps(const Shape& a, Vector2 apos, const Shape& b) const;
  void _candidates(Rect2 world, std::vector<uint32_t>& out) const;
  void _emit(BodyId area, BodyId other, bool entered);
  void _drop_overlaps_with(BodyId removed);
  bool _detects(const Body& area, const Body& other) const;

  float _cell;
  std::vector<Body> _bodies{1};    // slot 0 unused
  std::vector<Shape> _shapes{1};
  std::vector<uint32_t> _free_bodies, _free_shapes;
  std::unordered_map<uint64_t, std::vector<uint32_t>> _grid;
  std::vector<Change> _pending;
  std::vector<Change> _work;  // the batch being applied (kept for its buffer)
  Listener* _listener = nullptr;
  size_t _live_bodies = 0;
  size_t _active_shapes = 0;
  bool _stepping = false;
  uint64_t _steps = 0;
  uint64_t _revision = 0;
  uint64_t _next_serial = 1;
  bool _dispatching = false;
  size_t _dispatch_at = 0;
  mutable uint32_t _stamp = 0;
  mutable std::vector<uint32_t> _scratch;
  std::vector<BodyId> _found;
  struct Event {
    BodyId area, other;
    bool entered;
    bool done;
  };
  std::vector<Event> _events;
};

}  // namespace engine
