#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/input_event.h"
#include "engine/core/signal.h"
#include "engine/physics/physics_space.h"
#include "engine/render/node_2d.h"

namespace engine {

class CollisionObject2D;
class CollisionShape2D;

// The physics of one tree: its space, stepped by the tree's fixed 60 Hz
// step. Each physics step:
//   physics_frame       node positions → space, queued shape changes applied
//   _physics_process    nodes move (move_and_slide answers at once)
//   physics_frame_done  positions → space, area overlaps found, then their
//                       signals, then shape changes made by those handlers
// so a handler that frees or builds things never runs inside the detection.
//
// Bodies take their node's global position; rotation and scale are not
// applied (rectangles stay axis-aligned, at their own size).
class PhysicsWorld final : private PhysicsSpace::Listener {
 public:
  // The tree's world: state of the tree, made on first use, freed with it.
  static PhysicsWorld& of(SceneTree& tree);
  // Pointer positions (canvas units, as the input router sees them) to
  // world space: the app installs its camera's view; identity until then.
  static void set_pointer_to_world(std::function<Vector2(Vector2)> fn);
  static Vector2 pointer_to_world(Vector2 canvas);

  PhysicsSpace& space() { return _space; }
  const PhysicsSpace& space() const { return _space; }

  // The nodes whose shapes hold the point / overlap the rectangle, on
  // layers of `mask`, in the order their bodies were made.
  std::vector<CollisionObject2D*> objects_at_point(Vector2 point, uint32_t mask = ~0u,
                                                   unsigned kinds = PhysicsSpace::QUERY_ALL);
  std::vector<CollisionObject2D*> objects_in_rect(Rect2 rect, uint32_t mask = ~0u,
                                                  unsigned kinds = PhysicsSpace::QUERY_ALL);

  // Pointer picking (the end of the input router's unhandled stage): left
  // and right mouse presses and finger presses go to every pickable body or
  // area under the pointer, topmost in tree order first (the same order as
  // the input stages); a handler that accepts the event stops the rest.
  // Releases, motion and other buttons are not picked.
  void pick(InputEvent& event);

  // Objects synced into the space during the last step (the others had
  // not moved since the step before).
  size_t last_synced() const { return _last_synced; }

  ~PhysicsWorld() override;

 private:
  friend class CollisionObject2D;
  friend class CollisionShape2D;
  explicit PhysicsWorld(SceneTree& tree);
  void _register(CollisionObject2D* o);
  void _unregister(CollisionObject2D* o);
  // Only objects that moved (or whose shape nodes moved) since the last
  // sync are synced again.
  void _mark_dirty(CollisionObject2D* o);
  void _sync_all();
  void _begin_step();
  void _end_step();
  void area_event(PhysicsSpace::BodyId area, PhysicsSpace::BodyId other, bool other_is_area, bool entered) override;
  std::vector<CollisionObject2D*> _nodes_of_hits() const;

  SceneTree* _tree;
  PhysicsSpace _space;
  std::vector<CollisionObject2D*> _objects;
  std::vector<CollisionObject2D*> _dirty, _syncing;
  size_t _last_synced = 0;
  ScopedConnection _begin, _end;
  std::vector<PhysicsSpace::QueryHit> _hits;
};

// A node with a body in its tree's space. Shapes are either bare (added
// here, no node each: chunks hold thousands) or CollisionShape2D children.
// Shape handles are small integers owned by the node, valid across leaving
// and re-entering the tree. Enabling, disabling, resizing and removing
// shapes take effect between physics steps.
class CollisionObject2D : public Node2D {
 public:
  explicit CollisionObject2D(std::string name = {});
  ~CollisionObject2D() override;

  void set_collision_layer(uint32_t bits);
  uint32_t get_collision_layer() const { return _layer; }
  void set_collision_mask(uint32_t bits);
  uint32_t get_collision_mask() const { return _mask; }
  // Bits numbered 1..32, as the layers are named.
  void set_collision_layer_value(int bit, bool on);
  bool get_collision_layer_value(int bit) const;
  void set_collision_mask_value(int bit, bool on);
  bool get_collision_mask_value(int bit) const;

  // -1 when refused (non-finite or negative size; one warning per node).
  int add_rect(Rect2 local, bool disabled = false);
  int add_circle(Vector2 local_center, float radius, bool disabled = false);
  void set_shape_disabled(int shape, bool disabled);
  // As asked (the space applies it at the next step boundary).
  bool is_shape_disabled(int shape) const;
  void set_shape_rect(int shape, Rect2 local);
  Rect2 get_shape_rect(int shape) const;
  void remove_shape(int shape);
  void clear_shapes();
  int get_shape_count() const;  // live shapes

  // Pointer presses over this object arrive on input_event (see
  // PhysicsWorld::pick). Off by default.
  void set_input_pickable(bool on);
  bool is_input_pickable() const { return _pickable; }
  // The press (accept() it to stop the areas below), and the world point.
  Signal<InputEvent*, Vector2> input_event;

  // Null outside a tree.
  PhysicsSpace* get_space() const { return _world ? &_world->space() : nullptr; }
  PhysicsSpace::BodyId get_body_id() const { return _body; }
  static CollisionObject2D* from_body(const PhysicsSpace& space, PhysicsSpace::BodyId body);

 protected:
  virtual PhysicsSpace::BodyKind _body_kind() const = 0;
  // Node position → space; false when the position was refused.
  bool _sync_position();
  virtual void _body_created() {}

 private:
  friend class PhysicsWorld;
  friend class CollisionShape2D;
  struct ShapeRec {
    Rect2 local;
    bool circle = false;
    bool disabled = false;
    bool live = false;
    PhysicsSpace::ShapeId id = 0;
  };
  void _internal_enter() override;
  void _internal_exit() override;
  void _watched_place_changed() override;
  int _add_shape(Rect2 local, bool circle, bool disabled);
  void _refuse_shape();
  void _create_shape(ShapeRec& rec);
  void _sync_shape_nodes();

  PhysicsWorld* _world = nullptr;
  PhysicsSpace::BodyId _body = 0;
  uint32_t _layer = 1, _mask = 1;
  bool _pickable = false;
  bool _dirty = false;  // on its world's list of objects to sync
  uint8_t _warned = 0;  // kinds of refused input already logged
  std::vector<ShapeRec> _shapes;
  std::vector<CollisionShape2D*> _shape_nodes;
};

// A body that never moves by itself (walls, chunk collision).
class StaticBody2D : public CollisionObject2D {
 public:
  explicit StaticBody2D(std::string name = {}) : CollisionObject2D(std::move(name)) {}
  std::string_view get_class() const override { return "StaticBody2D"; }

 protected:
  PhysicsSpace::BodyKind _body_kind() const override { return PhysicsSpace::BodyKind::Static; }
};

// One contact of the last move_and_slide.
struct SlideCollision2D {
  Vector2 position;
  Vector2 normal;     // away from the collider
  Vector2 travel;     // motion before the contact
  Vector2 remainder;  // motion left at the contact, before sliding
  Ref<CollisionObject2D> collider;
};

// A body moved by code: move_and_slide takes the velocity over one physics
// step, stops at the first blocking edge and slides along it (the velocity
// loses its part into the edge). Blocked by static and character bodies on
// its mask; areas never block.
class CharacterBody2D : public CollisionObject2D {
 public:
  explicit CharacterBody2D(std::string name = {}) : CollisionObject2D(std::move(name)) {}
  std::string_view get_class() const override { return "CharacterBody2D"; }

  void set_velocity(Vector2 v) { _velocity = v; }
  Vector2 get_velocity() const { return _velocity; }
  void set_max_slides(int n) { _max_slides = n < 1 ? 1 : n; }
  int get_max_slides() const { return _max_slides; }

  // Moves by velocity × the tree's physics step (1/60 s outside a step).
  // True when something was hit. A non-finite velocity or position is
  // refused with one warning and the body stays where it was.
  bool move_and_slide();
  int get_slide_collision_count() const { return static_cast<int>(_collisions.size()); }
  const SlideCollision2D& get_slide_collision(int i) const { return _collisions.at(static_cast<size_t>(i)); }
  const SlideCollision2D* get_last_slide_collision() const {
    return _collisions.empty() ? nullptr : &_collisions.back();
  }
  bool is_on_wall() const { return !_collisions.empty(); }
  Vector2 get_last_motion() const { return _last_motion; }
  // The motion done divided by the step.
  Vector2 get_real_velocity() const { return _real_velocity; }

 protected:
  PhysicsSpace::BodyKind _body_kind() const override { return PhysicsSpace::BodyKind::Kinematic; }

 private:
  Vector2 _velocity;
  int _max_slides = PhysicsSpace::DEFAULT_MAX_SLIDES;
  std::vector<SlideCollision2D> _collisions;
  Vector2 _last_motion, _real_velocity;
};

// Reports what overlaps it, once per change, after the physics step:
// bodies whose layer meets its mask, and areas too when they are monitorable.
class Area2D : public CollisionObject2D {
 public:
  explicit Area2D(std::string name = {}) : CollisionObject2D(std::move(name)) {}
  std::string_view get_class() const override { return "Area2D"; }

  void set_monitoring(bool on);
  bool is_monitoring() const { return _monitoring; }
  void set_monitorable(bool on);
  bool is_monitorable() const { return _monitorable; }

  std::vector<Node*> get_overlapping_bodies() const;
  std::vector<Area2D*> get_overlapping_areas() const;
  bool has_overlapping_bodies() const { return !get_overlapping_bodies().empty(); }
  bool has_overlapping_areas() const { return !get_overlapping_areas().empty(); }
  bool overlaps_body(const Node* body) const;

  Signal<Node*> body_entered;
  Signal<Node*> body_exited;
  Signal<Area2D*> area_entered;
  Signal<Area2D*> area_exited;

 protected:
  PhysicsSpace::BodyKind _body_kind() const override { return PhysicsSpace::BodyKind::Area; }
  void _body_created() override;

 private:
  bool _monitoring = true;
  bool _monitorable = true;
};

// A shape as a child node of a body: a rectangle centred on the node's
// position, or a circle. Moving the node moves the shape at the next step.
class CollisionShape2D : public Node2D {
 public:
  explicit CollisionShape2D(std::string name = {}) : Node2D(std::move(name)) {}
  std::string_view get_class() const override { return "CollisionShape2D"; }

  void set_rect_size(Vector2 size);
  void set_circle_radius(float radius);
  bool is_circle() const { return _circle; }
  Vector2 get_rect_size() const { return _size; }
  float get_circle_radius() const { return _size.x * 0.5f; }
  void set_disabled(bool on);
  bool is_disabled() const { return _disabled; }

 private:
  friend class CollisionObject2D;
  void _internal_enter() override;
  void _internal_exit() override;
  void _watched_place_changed() override;
  Rect2 _local_in_body() const;
  void _apply();

  CollisionObject2D* _owner = nullptr;
  int _handle = -1;
  Vector2 _size{0, 0};
  bool _circle = false;
  bool _disabled = false;
  Vector2 _placed;
};

// Draws every enabled shape of its tree's space (bodies and areas): a
// translucent fill and a 1 px outline, redrawn when the space changes.
class ColliderDebugDraw : public Node2D {
 public:
  explicit ColliderDebugDraw(std::string name = "ColliderDebugDraw");
  std::string_view get_class() const override { return "ColliderDebugDraw"; }
  void set_fill_color(Color c) { _fill = c; queue_redraw(); }
  void set_outline_color(Color c) { _outline = c; queue_redraw(); }
  void _process(double delta) override;

 protected:
  void _draw(DrawList& list) override;

 private:
  Color _fill{1, 0.1f, 0.1f, 0.18f};
  Color _outline{1, 0.1f, 0.1f, 0.9f};
  uint64_t _seen = ~0ull;
};

}  // namespace engine
