/*
 * Turns touches on outdoor triggers into visits to an interior, and undoes each visit on the way
 * out. setup reads the facades and caves and places their triggers; a touch passes the hero, lock
 * and grace checks and then runs the trigger's action outside the physics callback. In local mode
 * a facade door leads straight to enter_interior, while in server mode just the signal goes out
 * and someone else calls it. Entering records the return point and camera limits before the floor
 * is loaded, because loading moves the hero and rebinds the cameras; exit_interior puts both back.
 * Floor records are parsed once and cached, and the entry and floor change methods rely on that
 * cache.
 */
#include "client/world/places/interior_manager.h"

#include "client/world/places/npc_actor.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/camera_2d.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace client {

using engine::Dict;
using engine::Vector2;
using interior::Cell;

namespace {

// An unreadable file, broken JSON and a root that is not an object all give nothing, so callers
// cannot tell these cases apart from the result.
std::optional<Dict> read_object(const std::string& path) {
  const auto text = engine::vfs::read(path);
  if (!text) return std::nullopt;
  auto doc = engine::parse_json(*text);
  if (!doc || !doc->is_object()) return std::nullopt;
  return doc;
}

}  // namespace

// ---- triggers and layers

InteriorTrigger::InteriorTrigger(std::string name, Vector2 size_, std::optional<Cell> lock_)
    : Area2D(std::move(name)), size(size_), lock(lock_) {
  // Layer 0 keeps the trigger itself from being detected, while the mask lets it notice bodies on
  // the first two layers.
  set_collision_layer(0);
  set_collision_mask(1 | 2);
  // The box is centred on the node: a size of 32 by 32 spans -16 to 16 on both axes.
  add_rect(engine::Rect2(size_ * -0.5f, size_));
}

// A column count below 1 becomes 32, since _draw divides by it. The animation table is not copied,
// only pointed to.
InteriorLayer::InteriorLayer(std::string name, std::shared_ptr<engine::Texture> atlas, int columns,
                             std::vector<std::vector<int>> cells, const std::map<int, interior::Anim>* anims)
    : Node2D(std::move(name)), _atlas(std::move(atlas)), _columns(columns < 1 ? 32 : columns), _cells(std::move(cells)),
      _anims(anims) {
  set_texture_filter(engine::TextureFilter::Nearest);
}

// Cell values are one higher than the tile number in the animation table, and 0 is empty: a cell
// of 6 looks up tile 5.
bool InteriorLayer::animated() const {
  for (const auto& row : _cells)
    for (int v : row)
      if (v > 0 && _anims->count(v - 1)) return true;
  return false;
}

void InteriorLayer::redraw_at(uint64_t clock) {
  clock_ms = clock;
  queue_redraw();
}

void InteriorLayer::_draw(engine::DrawList& list) {
  if (!_atlas) return;
  for (size_t y = 0; y < _cells.size(); ++y)
    for (size_t x = 0; x < _cells[y].size(); ++x) {
      const int t = interior::tile_of(_cells[y][x], *_anims, clock_ms);
      if (t < 0) continue;
      // Atlas tiles are 16 pixels wide and drawn at twice that size. With 32 columns, tile 70 is
      // column 6 of row 2, so it is read from 96, 32.
      const engine::Rect2 src(float(t % _columns) * 16, float(t / _columns) * 16, 16, 16);
      list.draw_texture_rect_region(_atlas, engine::Rect2(float(x) * 32, float(y) * 32, 32, 32), src);
    }
}

// ---- the manager

void InteriorManager::_enter_tree() {
  engine::Node2D::_enter_tree();
  engine::services::install<InteriorsView>(this);
  // The map offset and the door prompt ask the world's manager typed.
  engine::services::install<InteriorManager>(this);
}

void InteriorManager::setup(engine::Node* loader_node) {
  // Must be set before the two build calls, which hang their triggers under the loader.
  loader = loader_node;
  set_y_sort_enabled(true);
  build_doors();
  build_cave_mouths();
}

// Null when the loader is not a PlaceHost or has no player, so the methods that use the hero check
// for it.
engine::Node2D* InteriorManager::hero() const {
  auto* host = dynamic_cast<PlaceHost*>(loader);
  return host ? host->get_player() : nullptr;
}

engine::Node* InteriorManager::trigger_parent() { return loader ? loader : this; }

uint64_t InteriorManager::physics_steps() const { return get_tree() ? get_tree()->physics_frames() : 0; }

// The parent owns the trigger and the returned pointer is only borrowed. The centre is in the
// parent's coordinates, and the signals are connected before the trigger enters the tree.
InteriorTrigger* InteriorManager::make_trigger(engine::Node* parent, const std::string& name, Vector2 center,
                                               Vector2 size, std::optional<Cell> lock, std::function<void()> action) {
  auto t = std::make_unique<InteriorTrigger>(name, size, lock);
  t->set_position(center);
  t->action = std::move(action);
  InteriorTrigger* raw = t.get();
  raw->body_entered.connect(this, [this, raw](engine::Node* b) { on_body_entered(raw, b); });
  raw->body_exited.connect(this, [this, raw](engine::Node* b) { on_body_exited(raw, b); });
  parent->add_child(std::move(t));
  return raw;
}

void InteriorManager::on_body_entered(InteriorTrigger* t, engine::Node* body) {
  if (!body || body != hero()) return;
  // Arriving on stairs at cell 5, 7 sets _locked to 5, 7, so the trigger there stays quiet until
  // the hero steps off it. Without this the hero would be sent straight back.
  if (t->lock && *t->lock == _locked) return;
  // A touch within the grace steps is dropped, not postponed.
  if (physics_steps() < _grace_end) return;
  // Floors are freed and built outside the physics callback.
  engine::call_deferred([ref = engine::make_ref<engine::Node>(t)] {
    // The trigger may be gone by the time the deferred call runs, and dungeon triggers have no
    // action.
    if (auto* trig = static_cast<InteriorTrigger*>(ref.get()); trig && trig->action) trig->action();
  });
}

// Leaving the arrival cell's trigger lifts the lock, so stepping back onto it works normally.
void InteriorManager::on_body_exited(InteriorTrigger* t, engine::Node* body) {
  if (body && body == hero() && t->lock && *t->lock == _locked) _locked = interior::LOCK_NONE;
}

void InteriorManager::build_doors() {
  const auto doc = read_object(interior::FACADES_JSON);
  if (!doc) {
    // A file that is there but cannot be read is not a missing one.
    engine::log_warning(engine::vfs::exists(interior::FACADES_JSON)
                            ? std::string("[InteriorManager] facades.json ilegível ou inválido: ") + interior::FACADES_JSON
                            : std::string("[InteriorManager] sem facades.json"));
    return;
  }
  for (const Dict& f : engine::array_ref(*doc, "facades")) {
    if (!f.is_object()) continue;
    _facades.push_back(f);
  }
  // Triggers are made in a second pass, once _facades is complete. Each action keeps an index into
  // it and looks the record up when touched.
  for (size_t i = 0; i < _facades.size(); ++i) {
    const Dict& f = _facades[i];
    auto* t = make_trigger(trigger_parent(), interior::door_name(f), interior::door_point(f), interior::door_trigger_size(f),
                           std::nullopt, [this, i] { _on_facade_door(_facades[i]); });
    t->add_to_group("facade_doors");
    t->set_meta("facade", f);
    _facade_doors.emplace_back(t);
  }
}

// A missing or invalid cave list is passed over silently, unlike the facades, and a cave without a
// readable entrance gets no trigger.
void InteriorManager::build_cave_mouths() {
  const auto doc = read_object(interior::CAVES_JSON);
  if (!doc) return;
  for (const Dict& c : engine::array_ref(*doc, "caves")) {
    if (!c.is_object()) continue;
    const auto entrance = interior::cell_of(engine::find(c, "entrance"));
    if (!entrance) continue;
    const std::string id = engine::get_str(c, "id");
    auto* t = make_trigger(trigger_parent(), "CaveMouth_" + id, interior::tile_center(*entrance) + Vector2(0, 32),
                           interior::CAVE_TRIGGER, std::nullopt, [this, id] {
                             // A cave mouth only asks, in local mode too: it never calls
                             // enter_interior itself.
                             if (is_inside() || engine::clock().ticks_msec() < _cave_cool) return;
                             cave_enter_request.emit(id);
                           });
    t->add_to_group("cave_mouths");
  }
}

// interior_enter is emitted in both modes, after last_facade is set, so a listener can read the
// facade from there. Without an interior_spawn the arrival is NO_CELL, which enter_interior
// replaces with the floor's own spawn.
void InteriorManager::_on_facade_door(const Dict& facade) {
  if (is_inside() || engine::clock().ticks_msec() < _facade_cool) return;
  last_facade = facade;
  const Cell arrival = interior::cell_of(engine::find(facade, "interior_spawn")).value_or(interior::NO_CELL);
  const std::string id = engine::get_str(facade, "interior");
  interior_enter.emit(id, arrival);
  if (_auto_enter) enter_interior(id, arrival, facade);
}

std::vector<engine::Node*> InteriorManager::get_npcs() const {
  std::vector<engine::Node*> out;
  if (!get_tree()) return out;
  for (const auto& ref : _npcs)
    if (NpcActor* npc = ref.get(); npc && npc->is_inside_tree()) out.push_back(npc);
  return out;
}

std::vector<engine::Node2D*> InteriorManager::facade_doors() const {
  std::vector<engine::Node2D*> out;
  for (const auto& ref : _facade_doors)
    if (InteriorTrigger* door = ref.get(); door && door->is_inside_tree()) out.push_back(door);
  return out;
}

// Fills _data and _floors together, so a non-empty result guarantees that _floors[id] holds a
// parsed floor. Failures are not cached: the next call tries the file again and logs again. The
// returned reference stays valid as other ids are added, since map entries do not move.
const Dict& InteriorManager::get_interior_data(const std::string& id) {
  static const Dict empty = Dict::object();
  if (auto it = _data.find(id); it != _data.end()) return it->second;
  std::optional<Dict> doc;
  // An id that is not a plain name never becomes part of a file path.
  if (interior::plain_id(id)) doc = read_object(std::string(interior::INTERIOR_DIR) + id + ".json");
  if (!doc || !interior::parse_floor(*doc)) {
    engine::log_warning(engine::format("[InteriorManager] interior %s não encontrado", {id}));
    return empty;
  }
  _floors[id] = interior::parse_floor(*doc);
  if (const std::string& fault = _floors[id]->door_fault; !fault.empty())
    engine::log_warning(engine::format("[InteriorManager] %s: %s", {id, fault}));
  return _data.emplace(id, std::move(*doc)).first->second;
}

// The position of the hero's first collision shape, or zero without a hero or a shape.
Vector2 InteriorManager::feet_offset() const {
  engine::Node2D* h = hero();
  if (!h) return {};
  for (engine::Node* c : h->get_children())
    if (auto* shape = dynamic_cast<engine::CollisionShape2D*>(c)) return shape->get_position();
  return {};
}

// Returns false and changes nothing about the visit when there is no hero, when already inside or
// when the floor has no valid record.
bool InteriorManager::enter_interior(const std::string& id, Cell spawn, const Dict& facade,
                                     std::optional<Vector2> return_px) {
  engine::Node2D* h = hero();
  if (!h || is_inside()) return false;
  if (get_interior_data(id).empty()) return false;
  const interior::Floor& f = *_floors[id];
  const bool with_facade = facade.is_object() && !facade.empty();
  Entry e;
  e.interior = id;
  e.facade = with_facade ? facade : Dict::object();
  // A facade's exit point comes first, then the caller's return_px, then where the hero stands
  // now. It has to be settled before load_floor moves the hero.
  e.return_px = with_facade ? interior::exit_point(facade) : return_px.value_or(h->get_global_position());
  ++_instances;
  e.instance = interior::instance_id(id, _instances, f.dungeon, f.instance,
                                     with_facade && engine::get_bool(facade, "instance"));
  // Set before load_floor, because build_npcs takes the village from _ctx.facade.
  _ctx = e;
  // Has to come before load_floor, which overwrites the limits with the floor's.
  save_cameras();
  show_exterior(false);
  load_floor(f, spawn == interior::NO_CELL ? f.spawn : spawn);
  sound(f.dungeon ? "cave" : "interior");
  // On entry the interior and the floor are the same id; after change_floor the second one
  // differs.
  interior_entered.emit(id, id, _ctx.instance);
  return true;
}

void InteriorManager::exit_interior() {
  if (!is_inside()) return;
  const uint64_t now = engine::clock().ticks_msec();
  // The hero is put back outdoors near an entry point, so the doors and cave mouths stay quiet for
  // a while to avoid an immediate return.
  _facade_cool = now + interior::FACADE_COOLDOWN_MS;
  _cave_cool = now + interior::CAVE_COOLDOWN_MS;
  unload_floor();
  show_exterior(true);
  sound("");
  move_hero(_ctx.return_px);
  restore_cameras();
  // Copied out before _ctx is reset, so the signal can still name the interior. It is emitted
  // last, when the hero and cameras are already back outdoors.
  const std::string id = _ctx.interior;
  _ctx = Entry{};
  _locked = interior::LOCK_NONE;
  interior_exited.emit(id);
}

// The target is checked before anything is torn down, so an unknown floor leaves the current one
// standing. The entry's interior, instance and return point carry over, and the cameras are not
// saved again, since their limits are now the floor's.
void InteriorManager::change_floor(const std::string& floor_id, Cell arrival) {
  if (!is_inside() || get_interior_data(floor_id).empty()) return;
  const interior::Floor f = *_floors[floor_id];
  unload_floor();
  load_floor(f, arrival);
  floor_changed.emit(_ctx.interior, floor_id);
  interior_entered.emit(_ctx.interior, floor_id, _ctx.instance);
}

void InteriorManager::move_hero(Vector2 p) {
  engine::Node2D* h = hero();
  if (!h) return;
  h->set_global_position(p);
  // Clears the speed from before the jump so it does not carry the hero on from the new spot.
  if (auto* body = dynamic_cast<engine::CharacterBody2D*>(h)) body->set_velocity({});
}

void InteriorManager::save_cameras() {
  _cameras.clear();
  engine::Node2D* h = hero();
  if (!h) return;
  for (engine::Node* c : h->get_children())
    if (auto* cam = dynamic_cast<engine::Camera2D*>(c))
      _cameras.push_back({engine::make_ref<engine::Node>(cam),
                          {cam->get_limit_left(), cam->get_limit_top(), cam->get_limit_right(), cam->get_limit_bottom()}});
}

// Limits are world pixels from the interior origin: a 20 by 15 floor ends 640 right of it and 480
// below. Resetting the smoothing makes the view jump there instead of gliding across the gap.
void InteriorManager::bound_cameras(const interior::Floor& f) {
  engine::Node2D* h = hero();
  if (!h) return;
  const int ox = int(interior::INTERIOR_ORIGIN.x), oy = int(interior::INTERIOR_ORIGIN.y);
  for (engine::Node* c : h->get_children())
    if (auto* cam = dynamic_cast<engine::Camera2D*>(c)) {
      cam->set_limit_left(ox);
      cam->set_limit_top(oy);
      cam->set_limit_right(ox + f.w * 32);
      cam->set_limit_bottom(oy + f.h * 32);
      cam->reset_smoothing();
    }
}

// A camera freed during the visit fails the cast and is skipped. The limits are in the order
// save_cameras wrote them: left, top, right, bottom.
void InteriorManager::restore_cameras() {
  for (auto& s : _cameras)
    if (auto* cam = dynamic_cast<engine::Camera2D*>(s.camera.get())) {
      cam->set_limit_left(s.limits[0]);
      cam->set_limit_top(s.limits[1]);
      cam->set_limit_right(s.limits[2]);
      cam->set_limit_bottom(s.limits[3]);
      cam->reset_smoothing();
    }
  _cameras.clear();
}

void InteriorManager::sound(const std::string& context) {
  if (auto* s = engine::services::get<SoundContext>()) s->set_context(context);
}

void InteriorManager::show_exterior(bool on) {
  if (exterior_visible) exterior_visible(on);
}

void InteriorManager::_process(double delta) {
  if (_animated.empty()) return;
  _anim_acc += delta;
  if (_anim_acc < interior::ANIM_STEP) return;
  // Dropping the remainder causes no drift, because the frame is chosen from the clock and this
  // counter just spaces the redraws. One reading of the clock is shared, keeping the layers in
  // step.
  _anim_acc = 0;
  const uint64_t now = engine::clock().ticks_msec();
  for (auto& l : _animated)
    if (l) l->redraw_at(now);
}

// Local mode gives zero even inside; the origin applies only to a visit in server mode.
Vector2 InteriorManager::current() const { return !_auto_enter && is_inside() ? interior::INTERIOR_ORIGIN : Vector2{}; }

// Null for a null loader, for one that is not a relay, and for a relay whose node is of another
// type.
InteriorManager* InteriorManager::of(const engine::Node* loader) {
  const auto* relay = dynamic_cast<const InteriorRelay*>(loader);
  return relay ? dynamic_cast<InteriorManager*>(relay->interiors_node()) : nullptr;
}

InteriorManager* InteriorManager::current_manager() {
  return engine::services::has<InteriorManager>() ? engine::services::get<InteriorManager>() : nullptr;
}

// Falls back to a zero offset when the tree has no root or no manager is installed.
Vector2 map_offset_current(engine::SceneTree& tree) {
  InteriorManager* m = tree.get_root() ? InteriorManager::current_manager() : nullptr;
  return m ? m->current() : Vector2{};
}

}  // namespace client
