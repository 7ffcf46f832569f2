/*
 * Ties scene nodes to a physics space and carries traffic both ways: node positions and shape
 * edits go in, while area signals, query results and pointer presses come out. Moving a node
 * merely puts it on its world's dirty list, which is drained at both ends of a physics step, so
 * many moves cost one sync. Each object keeps its own shape records, and the space holds copies
 * built from them when the node enters the tree. CharacterBody2D works the other way round: the
 * space moves the body first and the node follows.
 */
#include "engine/physics/collision_object_2d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_router.h"

namespace engine {
namespace {

// The app's camera view, set once for the run.
std::function<Vector2(Vector2)>& pointer_view() {
  // Shared by all trees of the process and empty until a view is installed; pointer_to_world
  // treats an empty function as identity.
  static std::function<Vector2(Vector2)> fn;
  return fn;
}

bool finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool valid_local(Rect2 r) { return finite(r.position) && finite(r.size) && r.size.x >= 0 && r.size.y >= 0; }

// Child indices from the root down: comparing two of these compares tree order.
void tree_path(const Node* n, std::vector<int>& out) {
  out.clear();
  // The root adds no index, so its own path is empty. Child 2 of the root's child 0 collects 2,
  // then 0, and the reversal gives {0, 2}.
  for (; n && n->get_parent(); n = n->get_parent()) out.push_back(n->get_index());
  std::reverse(out.begin(), out.end());
}

bool is_pick_press(const InputEvent& e) {
  if (e.type == InputType::Touch) return e.pressed;
  // Mouse presses copied from a finger were already picked as the touch.
  if (e.type == InputType::MouseButton)
    return e.pressed && !e.from_touch && (e.button == MOUSE_LEFT || e.button == MOUSE_RIGHT);
  return false;
}

}  // namespace

// ---------------------------------------------------------------- world

PhysicsWorld& PhysicsWorld::of(SceneTree& tree) {
  if (PhysicsWorld* w = tree.find_state<PhysicsWorld>()) return *w;
  // One picking stage serves every tree: it asks the tree for its space.
  static bool stage_installed = false;
  // The flag belongs to the process, not to the tree, so a second tree's world does not install
  // the stage again.
  if (!stage_installed) {
    stage_installed = true;
    input_router().set_pick_stage([](SceneTree& t, InputEvent& e) {
      if (!is_pick_press(e)) return;
      // Looks the world up instead of calling of(), so a press in a tree without physics does not
      // create a world for it.
      if (PhysicsWorld* w = t.find_state<PhysicsWorld>()) w->pick(e);
    });
  }
  // The constructor is private, so std::make_unique could not call it; this static member can.
  return tree.add_state(std::unique_ptr<PhysicsWorld>(new PhysicsWorld(tree)));
}

void PhysicsWorld::set_pointer_to_world(std::function<Vector2(Vector2)> fn) { pointer_view() = std::move(fn); }

Vector2 PhysicsWorld::pointer_to_world(Vector2 canvas) {
  auto& fn = pointer_view();
  return fn ? fn(canvas) : canvas;
}

PhysicsWorld::PhysicsWorld(SceneTree& tree) : _tree(&tree) {
  _space.set_listener(this);
  // Both lambdas capture this, so the connections are kept as members and share the world's
  // lifetime.
  _begin = tree.physics_frame.connect([this] { _begin_step(); });
  _end = tree.physics_frame_done.connect([this] { _end_step(); });
}

PhysicsWorld::~PhysicsWorld() {
  // Nodes can outlive the world. With the pointer cleared, their setters, exit and destructor no
  // longer reach for the space that is going away.
  for (CollisionObject2D* o : _objects) o->_world = nullptr;
}

void PhysicsWorld::_register(CollisionObject2D* o) {
  _objects.push_back(o);
  // A new object starts dirty, so the next sync covers whatever changed between creating its body
  // and registering it.
  _mark_dirty(o);
}

void PhysicsWorld::_unregister(CollisionObject2D* o) {
  std::erase(_objects, o);
  // The flag mirrors membership of _dirty, which saves a search of that list for objects that are
  // not on it.
  if (o->_dirty) {
    std::erase(_dirty, o);
    o->_dirty = false;
  }
  // Gone in the middle of a sync (a refused position's handler freed it).
  std::replace(_syncing.begin(), _syncing.end(), o, static_cast<CollisionObject2D*>(nullptr));
}

void PhysicsWorld::_mark_dirty(CollisionObject2D* o) {
  // Keeps the list free of duplicates however often a node moves between two syncs.
  if (o->_dirty) return;
  o->_dirty = true;
  _dirty.push_back(o);
}

void PhysicsWorld::_sync_all() {
  // Syncing may move a node back (a refused position), which marks it
  // again for the next sync: the list is taken whole first.
  _syncing.swap(_dirty);
  // All flags are cleared before the first object is synced. A node marked during the loop below
  // then lands on the new _dirty list instead of being taken for one already queued.
  for (CollisionObject2D* o : _syncing)
    if (o) o->_dirty = false;
  // Adds up over both syncs of a step, so an object that moved before each of them counts twice.
  _last_synced += _syncing.size();
  for (CollisionObject2D* o : _syncing) {
    if (!o) continue;
    o->_sync_position();
    o->_sync_shape_nodes();
  }
  // Must end empty: the next call swaps this vector with _dirty, and leftovers would be queued as
  // dirty without their flag.
  _syncing.clear();
}

void PhysicsWorld::_begin_step() {
  _last_synced = 0;
  _sync_all();
  // Applies the rectangles just queued by moved shape nodes, along with edits made since the last
  // step, before _physics_process starts moving bodies.
  _space.flush();
}

void PhysicsWorld::_end_step() {
  // Body positions reach the space at once, but rectangles of moved shape nodes are queued and
  // wait for the flush after step(). A shape node moved in _physics_process is therefore detected
  // at its new place one step later.
  _sync_all();
  _space.step();
  _space.flush();
}

void PhysicsWorld::area_event(PhysicsSpace::BodyId area, PhysicsSpace::BodyId other, bool other_is_area,
                              bool entered) {
  auto* a = dynamic_cast<Area2D*>(CollisionObject2D::from_body(_space, area));
  CollisionObject2D* o = CollisionObject2D::from_body(_space, other);
  // Either node can be null when the id no longer names a live body or the body has no node
  // attached.
  if (!a || !o) return;
  if (other_is_area) {
    // The static cast relies on the body kind: Area2D is the class here that creates bodies of
    // kind Area.
    auto* oa = static_cast<Area2D*>(o);
    (entered ? a->area_entered : a->area_exited).emit(oa);
  } else {
    Node* on = o;
    (entered ? a->body_entered : a->body_exited).emit(on);
  }
}

// Keeps the order of _hits, which the space sorts by body creation and reduces to one hit per
// body.
std::vector<CollisionObject2D*> PhysicsWorld::_nodes_of_hits() const {
  std::vector<CollisionObject2D*> out;
  for (const auto& h : _hits)
    if (auto* o = CollisionObject2D::from_body(_space, h.body)) out.push_back(o);
  return out;
}

std::vector<CollisionObject2D*> PhysicsWorld::objects_at_point(Vector2 point, uint32_t mask, unsigned kinds) {
  // _hits is one buffer reused by all queries of this world. The returned vector is separate, so a
  // caller may query again while walking it.
  _space.intersect_point(point, mask, _hits, kinds);
  return _nodes_of_hits();
}

std::vector<CollisionObject2D*> PhysicsWorld::objects_in_rect(Rect2 rect, uint32_t mask, unsigned kinds) {
  _space.intersect_rect(rect, mask, _hits, kinds);
  return _nodes_of_hits();
}

void PhysicsWorld::pick(InputEvent& event) {
  if (!is_pick_press(event)) return;
  Vector2 world = pointer_to_world(Vector2(event.x, event.y));
  // Picking ignores collision layers by passing a full mask; the pickable flag decides instead.
  _space.intersect_point(world, ~0u, _hits);
  struct Target {
    Ref<CollisionObject2D> object;
    std::vector<int> path;
  };
  // Targets are collected in full before any handler runs, because a handler may query the world
  // and overwrite _hits, or remove an object further down the list.
  std::vector<Target> targets;
  for (const auto& h : _hits) {
    if (!_space.is_pickable(h.body)) continue;
    CollisionObject2D* o = CollisionObject2D::from_body(_space, h.body);
    if (!o || !o->can_process() || !o->is_visible_in_tree()) continue;
    Target t{Ref<CollisionObject2D>(o), {}};
    tree_path(o, t.path);
    targets.push_back(std::move(t));
  }
  // Paths are compared element by element, largest first, so later siblings precede earlier ones
  // and a child precedes its parent: {0, 2}, then {0, 1, 5}, then {0, 1}.
  std::sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) { return a.path > b.path; });
  for (auto& t : targets) {
    // Tested before each emit, so an event that arrives already handled reaches nobody.
    if (event.handled) break;
    CollisionObject2D* o = t.object.get();
    // Checked again because an earlier handler may have freed this object, taken it out of the
    // tree or made it unpickable.
    if (!o || !o->is_inside_tree() || !o->is_input_pickable()) continue;
    o->input_event.emit(&event, world);
  }
}

// ---------------------------------------------------------------- object

CollisionObject2D::CollisionObject2D(std::string name) : Node2D(std::move(name)) {}

CollisionObject2D::~CollisionObject2D() {
  // Destroyed in place: the ancestors still standing stop counting it.
  _watch_place(false);
  // _internal_exit clears _world, so this branch runs just for an object destroyed while still in
  // its tree.
  if (_world) {
    _world->_unregister(this);
    _world->space().remove_body(_body);
  }
}

CollisionObject2D* CollisionObject2D::from_body(const PhysicsSpace& space, PhysicsSpace::BodyId body) {
  // The stored pointer was set from a CollisionObject2D pointer in _internal_enter. A void pointer
  // must be cast back to that same type, so nothing else may be stored as a body's user value.
  return static_cast<CollisionObject2D*>(space.body_user(body));
}

void CollisionObject2D::_internal_enter() {
  _world = &PhysicsWorld::of(*get_tree());
  PhysicsSpace& space = _world->space();
  Vector2 p = get_global_position();
  // The space refuses to create a body at a non-finite position, so the node is moved to the
  // origin first and gets a usable body.
  if (!finite(p)) {
    if (!(_warned & 1)) log_warning("[Physics] " + get_name() + ": refused a non-finite position; placed at the origin");
    // Bit 1 records the position warning and bit 2 the shape warning, so one kind does not silence
    // the other.
    _warned |= 1;
    set_global_position(Vector2());
    p = Vector2();
  }
  _body = space.create_body(_body_kind(), p, _layer, _mask);
  space.set_body_user(_body, this);
  space.set_pickable(_body, _pickable);
  // Runs once the body id is valid but before its shapes exist, so a subclass can pass its own
  // flags to the space.
  _body_created();
  // Rebuilds the space's shapes from the records. Handles are indices into _shapes and stay as
  // they were, while the space ids are new on each entry.
  for (auto& rec : _shapes)
    if (rec.live) _create_shape(rec);
  _world->_register(this);
  _watch_place(true);
}

void CollisionObject2D::_watched_place_changed() {
  if (_world) _world->_mark_dirty(this);
}

void CollisionObject2D::_internal_exit() {
  if (!_world) return;
  PhysicsWorld* w = _world;
  _watch_place(false);
  // Unregistering comes before remove_body, whose exit signals run handlers; the world's lists no
  // longer name this object by then.
  w->_unregister(this);
  // Areas overlapping this body hear their exits now, while it still exists.
  w->space().remove_body(_body);
  // The ids died with the body. Zero marks the records as having no shape in the space until the
  // node enters again.
  for (auto& rec : _shapes) rec.id = 0;
  _body = 0;
  _world = nullptr;
}

bool CollisionObject2D::_sync_position() {
  if (!_world || !_body) return false;
  Vector2 p = get_global_position();
  PhysicsSpace& space = _world->space();
  // A refusal leaves the body where it was. Moving the node back keeps the two in agreement.
  if (!space.set_body_position(_body, p)) {
    // Refused (and warned once by the space): the node goes back too.
    set_global_position(space.body_position(_body));
    return false;
  }
  return true;
}

void CollisionObject2D::_create_shape(ShapeRec& rec) {
  PhysicsSpace& space = _world->space();
  if (rec.circle)
    rec.id = space.add_circle(_body, rec.local.center(), rec.local.size.x * 0.5f, rec.disabled);
  else
    rec.id = space.add_rect(_body, rec.local, rec.disabled);
}

void CollisionObject2D::set_collision_layer(uint32_t bits) {
  // Stored even outside a tree, since _internal_enter creates the body from these values. Inside a
  // tree the space takes the change at once, unlike shape edits.
  _layer = bits;
  if (_world) _world->space().set_body_layer(_body, bits);
}

void CollisionObject2D::set_collision_mask(uint32_t bits) {
  _mask = bits;
  if (_world) _world->space().set_body_mask(_body, bits);
}

void CollisionObject2D::set_collision_layer_value(int bit, bool on) {
  if (bit < 1 || bit > 32) return;
  // Bit 1 gives 0x1 and bit 32 gives 0x80000000. The range check comes first because shifting by a
  // negative count or by 32 is undefined.
  uint32_t m = 1u << (bit - 1);
  set_collision_layer(on ? (_layer | m) : (_layer & ~m));
}
bool CollisionObject2D::get_collision_layer_value(int bit) const {
  return bit >= 1 && bit <= 32 && (_layer & (1u << (bit - 1)));
}
void CollisionObject2D::set_collision_mask_value(int bit, bool on) {
  if (bit < 1 || bit > 32) return;
  uint32_t m = 1u << (bit - 1);
  set_collision_mask(on ? (_mask | m) : (_mask & ~m));
}
bool CollisionObject2D::get_collision_mask_value(int bit) const {
  return bit >= 1 && bit <= 32 && (_mask & (1u << (bit - 1)));
}

void CollisionObject2D::_refuse_shape() {
  if (!(_warned & 2)) log_warning("[Physics] " + get_name() + ": refused a shape of non-finite or negative size");
  _warned |= 2;
}

int CollisionObject2D::_add_shape(Rect2 local, bool circle, bool disabled) {
  if (!valid_local(local)) {
    _refuse_shape();
    return -1;
  }
  ShapeRec rec;
  rec.local = local;
  rec.circle = circle;
  rec.disabled = disabled;
  rec.live = true;
  // Records are appended and not erased, which is why an index can serve as a lasting handle.
  _shapes.push_back(rec);
  if (_world) _create_shape(_shapes.back());
  return static_cast<int>(_shapes.size()) - 1;
}

int CollisionObject2D::add_rect(Rect2 local, bool disabled) { return _add_shape(local, false, disabled); }

int CollisionObject2D::add_circle(Vector2 c, float radius, bool disabled) {
  // A radius of -1 makes a size of -2, which valid_local rejects; negative radii fail in the same
  // way.
  if (!std::isfinite(radius)) radius = -1;  // refused below
  // Centre (10, 5) with radius 3 becomes the square at (7, 2) of size 6 by 6.
  return _add_shape(Rect2(c.x - radius, c.y - radius, 2 * radius, 2 * radius), true, disabled);
}

void CollisionObject2D::set_shape_disabled(int h, bool disabled) {
  if (h < 0 || h >= static_cast<int>(_shapes.size()) || !_shapes[h].live) return;
  ShapeRec& rec = _shapes[h];
  rec.disabled = disabled;
  if (_world && rec.id) _world->space().set_shape_disabled(rec.id, disabled);
}

bool CollisionObject2D::is_shape_disabled(int h) const {
  // An unknown or removed handle reads as disabled, because such a shape takes no part in
  // collisions.
  if (h < 0 || h >= static_cast<int>(_shapes.size()) || !_shapes[h].live) return true;
  return _shapes[h].disabled;
}

void CollisionObject2D::set_shape_rect(int h, Rect2 local) {
  if (h < 0 || h >= static_cast<int>(_shapes.size()) || !_shapes[h].live) return;
  if (!valid_local(local)) {
    _refuse_shape();
    return;
  }
  ShapeRec& rec = _shapes[h];
  rec.local = local;
  if (_world && rec.id) _world->space().set_shape_rect(rec.id, local);
}

Rect2 CollisionObject2D::get_shape_rect(int h) const {
  if (h < 0 || h >= static_cast<int>(_shapes.size()) || !_shapes[h].live) return Rect2();
  return _shapes[h].local;
}

void CollisionObject2D::remove_shape(int h) {
  if (h < 0 || h >= static_cast<int>(_shapes.size()) || !_shapes[h].live) return;
  ShapeRec& rec = _shapes[h];
  // The record stays as a dead entry; erasing it would shift every later handle.
  rec.live = false;
  if (_world && rec.id) _world->space().remove_shape(rec.id);
  rec.id = 0;
}

void CollisionObject2D::clear_shapes() {
  for (int h = 0; h < static_cast<int>(_shapes.size()); ++h) {
    bool owned = false;
    // Shapes that belong to CollisionShape2D children are kept, since those nodes still hold their
    // handles.
    for (auto* n : _shape_nodes) owned = owned || n->_handle == h;
    if (!owned) remove_shape(h);
  }
}

int CollisionObject2D::get_shape_count() const {
  int n = 0;
  for (auto& rec : _shapes) n += rec.live ? 1 : 0;
  return n;
}

void CollisionObject2D::set_input_pickable(bool on) {
  _pickable = on;
  if (_world) _world->space().set_pickable(_body, on);
}

void CollisionObject2D::_sync_shape_nodes() {
  for (CollisionShape2D* s : _shape_nodes)
    if (s->get_position() != s->_placed) {
      s->_placed = s->get_position();
      // A non-finite node position queues nothing, so the shape keeps its last good rectangle.
      if (finite(s->_placed)) set_shape_rect(s->_handle, s->_local_in_body());
    }
}

// ---------------------------------------------------------------- character

bool CharacterBody2D::move_and_slide() {
  // Results are reset before any early return, so a refused move does not leave contacts from an
  // earlier one.
  _collisions.clear();
  _last_motion = Vector2();
  _real_velocity = Vector2();
  if (!get_space() || !get_body_id()) return false;
  // The node may have been placed by code since the last sync; the sweep must start from there.
  _sync_position();
  double dt = get_tree() ? get_tree()->get_physics_delta_time() : 1.0 / SceneTree::PHYSICS_TICKS_PER_SECOND;
  PhysicsSpace& space = *get_space();
  PhysicsSpace::MoveResult r = space.move_and_slide(get_body_id(), _velocity, dt, _max_slides);
  if (r.refused) return false;
  // The space has already moved its body, so the sync this triggers finds equal positions and
  // changes nothing.
  set_global_position(r.position);
  _velocity = r.velocity;
  _last_motion = r.motion;
  // A motion of 2 units in 1/60 s gives 120 units per second.
  if (dt > 0) _real_velocity = r.motion / static_cast<float>(dt);
  for (const auto& c : r.collisions)
    _collisions.push_back({c.position, c.normal, c.travel, c.remainder,
                           Ref<CollisionObject2D>(CollisionObject2D::from_body(space, c.collider))});
  return !_collisions.empty();
}

// ---------------------------------------------------------------- area

void Area2D::_body_created() {
  // Flags set before the node had a body are kept in the members and handed over here.
  get_space()->set_monitoring(get_body_id(), _monitoring);
  get_space()->set_monitorable(get_body_id(), _monitorable);
}

void Area2D::set_monitoring(bool on) {
  _monitoring = on;
  if (get_space()) get_space()->set_monitoring(get_body_id(), on);
}

void Area2D::set_monitorable(bool on) {
  _monitorable = on;
  if (get_space()) get_space()->set_monitorable(get_body_id(), on);
}

std::vector<Node*> Area2D::get_overlapping_bodies() const {
  std::vector<Node*> out;
  if (!get_space()) return out;
  // Reads the overlaps stored by the last step, not a fresh test, so movement since then is not
  // reflected.
  for (auto id : get_space()->overlaps(get_body_id()))
    if (get_space()->body_kind(id) != PhysicsSpace::BodyKind::Area)
      if (auto* o = from_body(*get_space(), id)) out.push_back(o);
  return out;
}

std::vector<Area2D*> Area2D::get_overlapping_areas() const {
  std::vector<Area2D*> out;
  if (!get_space()) return out;
  for (auto id : get_space()->overlaps(get_body_id()))
    if (get_space()->body_kind(id) == PhysicsSpace::BodyKind::Area)
      if (auto* o = from_body(*get_space(), id)) out.push_back(static_cast<Area2D*>(o));
  return out;
}

bool Area2D::overlaps_body(const Node* body) const {
  for (Node* n : get_overlapping_bodies())
    if (n == body) return true;
  return false;
}

// ---------------------------------------------------------------- shape node

Rect2 CollisionShape2D::_local_in_body() const {
  Vector2 p = get_position();
  // Position (10, 0) and size (4, 6) give the rectangle at (8, -3).
  return Rect2(p - _size * 0.5f, _size);
}

void CollisionShape2D::_internal_enter() {
  // Just the direct parent is considered; under any other kind of node the shape stays inactive.
  auto* owner = dynamic_cast<CollisionObject2D*>(get_parent());
  if (!owner) return;
  _owner = owner;
  // Remembering the current place stops the first sync from queuing the same rectangle again.
  _placed = get_position();
  Rect2 local = _local_in_body();
  _handle = _circle ? owner->add_circle(local.center(), _size.x * 0.5f, _disabled) : owner->add_rect(local, _disabled);
  owner->_shape_nodes.push_back(this);
  _watch_place(true);
}

void CollisionShape2D::_watched_place_changed() {
  // Marks the body, because the sync runs per object and looks through its shape nodes.
  if (_owner && _owner->_world) _owner->_world->_mark_dirty(_owner);
}

void CollisionShape2D::_internal_exit() {
  if (!_owner) return;
  _watch_place(false);
  _owner->remove_shape(_handle);
  std::erase(_owner->_shape_nodes, this);
  _owner = nullptr;
  _handle = -1;
}

void CollisionShape2D::_apply() {
  if (!_owner) return;
  CollisionObject2D* owner = _owner;
  bool was_circle = _handle >= 0 && owner->_shapes[static_cast<size_t>(_handle)].circle;
  // A resize of the same kind keeps the handle. A change between circle and rectangle needs a new
  // record, because the space cannot change a shape's kind.
  if (_handle >= 0 && was_circle == _circle) {
    owner->set_shape_rect(_handle, _local_in_body());
    return;
  }
  // Inside a tree, the removal and the new shape are queued together and applied in the same
  // flush, so no step sees the body with both or neither.
  _internal_exit();
  _owner = owner;
  _internal_enter();
}

void CollisionShape2D::set_rect_size(Vector2 size) {
  if (!finite(size) || size.x < 0 || size.y < 0) {
    log_warning_once("physics.shape_size", "[Physics] refused a collision shape of non-finite or negative size");
    return;
  }
  _circle = false;
  _size = size;
  _apply();
}

void CollisionShape2D::set_circle_radius(float radius) {
  if (!std::isfinite(radius) || radius < 0) {
    log_warning_once("physics.shape_size", "[Physics] refused a collision shape of non-finite or negative size");
    return;
  }
  _circle = true;
  _size = Vector2(2 * radius, 2 * radius);
  _apply();
}

void CollisionShape2D::set_disabled(bool on) {
  _disabled = on;
  if (_owner) _owner->set_shape_disabled(_handle, on);
}

// ---------------------------------------------------------------- debug draw

ColliderDebugDraw::ColliderDebugDraw(std::string name) : Node2D(std::move(name)) { set_z_index(100); }

void ColliderDebugDraw::_process(double) {
  if (!get_tree()) return;
  uint64_t rev = PhysicsWorld::of(*get_tree()).space().revision();
  // Polls a counter instead of listening for changes. _seen starts at the largest value, so the
  // first frame asks for a draw.
  if (rev != _seen) queue_redraw();
}

void ColliderDebugDraw::_draw(DrawList& list) {
  if (!get_tree()) return;
  const PhysicsSpace& space = PhysicsWorld::of(*get_tree()).space();
  _seen = space.revision();
  // Shape rectangles are in world space while drawing is relative to this node, so its position is
  // subtracted.
  Vector2 origin = get_global_position();
  space.for_each_shape([&](PhysicsSpace::BodyId, PhysicsSpace::ShapeId, PhysicsSpace::BodyKind, Rect2 w, bool circle) {
    Rect2 local(w.position - origin, w.size);
    if (circle) {
      list.draw_circle(local.center(), w.size.x * 0.5f, _fill);
      list.draw_ring(local.center(), w.size.x * 0.5f, _outline, 1);
    } else {
      list.draw_rect(local, _fill, true);
      list.draw_rect(local, _outline, false, 1);
    }
  });
}

}  // namespace engine
