/*
 * Keeps the world's monster nodes in step with the session's signals and answers questions about
 * them. Spawn, move, state, hp and shield events find a monster by id and pass the change to its
 * node. Two containers hold the same monsters: a map by id for lookups and a list in spawn order,
 * whose positions the target searches use as indices. The target is held as an id and looked up
 * again at each use, so a removed monster reads as no target. Clicks are gathered first and
 * settled in one deferred step.
 */
#include "client/world/actors/monster_manager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/world/ground/place_host.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/viewport.h"

namespace client {

using engine::Vector2;

namespace {
// Where interior-local positions sit in the world; zero outside.
Vector2 map_offset() {
  // With no offset service installed, positions are used as they arrive.
  const auto* offset = engine::services::get<MapOffset>();
  return offset ? offset->current() : Vector2();
}
}  // namespace

MonsterManager::MonsterManager() : engine::Node2D(NODE_NAME) {
  // Monsters lower on screen draw in front.
  set_y_sort_enabled(true);
}

// May run again when the node re-enters the tree. Without an auth manager the flag stays unset, so
// a later entry tries again.
void MonsterManager::_enter_tree() {
  engine::Node2D::_enter_tree();
  engine::services::install<MonsterManagerView>(this);  // the HUD's bars ask it typed
  // A second round of connections would make each event run its handler twice.
  if (_connected) return;
  auto* auth = engine::services::get<AuthManager>();
  if (!auth) return;
  _connected = true;
  // Monsters announced before the world was built.
  for (const auto& record : auth->get_cached_monsters()) _on_spawn(record);
  auth->monster_spawned.connect(this, [this](const engine::Dict& r) { _on_spawn(r); });
  auth->monster_despawned.connect(this, [this](const std::string& id) { _on_despawn(id); });
  auth->monster_moved.connect(this, [this](const std::string& id, const double& x, const double& y,
                                           const std::string& state) { _on_move(id, x, y, state); });
  auth->monster_hp_changed.connect(this, [this](const std::string& id, const int& c, const int& m) { _on_hp(id, c, m); });
  auth->monster_state_changed.connect(this, [this](const std::string& id, const std::string& state,
                                                   const std::string& aggro) { _on_state(id, state, aggro); });
  if (auto* net = engine::services::get<NetworkClient>()) {
    net->monster_shield_changed.connect(this, [this](const std::string& id, const int& s) { _on_shield(id, s); });
    net->world_rejoined.connect(this, [this](const engine::Dict&) { _sweep_stale(); });
  }
}

// Also serves as an update: a record for a known id is applied to the node already there. Records
// that are not objects or have no id are dropped.
void MonsterManager::_on_spawn(const engine::Dict& record) {
  if (!record.is_object()) return;
  const std::string id = engine::get_str(record, "id");
  if (id.empty()) return;
  // Being announced again after a rejoin is what saves a monster from the sweep.
  _stale.erase(id);
  // The hub keeps the record in its cache: the offset goes onto a copy.
  const engine::Dict* use = &record;
  // Filled only when there is an offset. With an offset of (1000, 500), a record at (40, 60) is
  // set up at (1040, 560).
  engine::Dict shifted;
  const Vector2 offset = map_offset();
  if (offset != Vector2()) {
    shifted = record;
    shifted["x"] = engine::get_float(record, "x") + offset.x;
    shifted["y"] = engine::get_float(record, "y") + offset.y;
    use = &shifted;
  }
  // Reusing the node keeps its signal connections, its place in the list and its standing as
  // target.
  if (MonsterEntity* known = get_monster(id)) {
    known->setup(*use);
    return;
  }
  auto* m = add_child<MonsterEntity>();
  m->setup(*use);
  engine::Ref<MonsterEntity> ref(m);
  m->clicked.connect(this, [this, ref](const Vector2& point) { _on_monster_clicked(ref.get(), point); });
  // A monster that leaves the tree some other way leaves the registry too,
  // so no list ever holds a freed node.
  m->tree_exiting.connect(this, [this, m] {
    // After _unregister the id is already gone from the map, or a new spawn may have taken it
    // while the old node waited to be freed. Comparing the pointer keeps the old node's exit from
    // removing its successor.
    auto it = _by_id.find(m->id);
    if (it == _by_id.end() || it->second != m) return;
    _by_id.erase(it);
    _order.erase(std::remove(_order.begin(), _order.end(), m), _order.end());
  });
  _by_id[id] = m;
  _order.push_back(m);
}

// Both containers let go of the node before it is queued for freeing, so lookups stop finding it
// at once and the id can be spawned again.
void MonsterManager::_unregister(const std::string& id) {
  auto it = _by_id.find(id);
  if (it == _by_id.end()) return;
  MonsterEntity* m = it->second;
  _by_id.erase(it);
  _order.erase(std::remove(_order.begin(), _order.end(), m), _order.end());
  m->queue_free();
}

// The target is cleared after the removal, so listeners told of the empty target no longer find
// the monster.
void MonsterManager::_on_despawn(const std::string& id) {
  if (!get_monster(id)) return;
  _unregister(id);
  if (id == _target_id) {
    _target_id.clear();
    target_changed.emit(_target_id);
  }
}

void MonsterManager::_on_move(const std::string& id, double x, double y, const std::string& state) {
  MonsterEntity* m = get_monster(id);
  if (!m) return;
  const Vector2 offset = map_offset();
  m->update_position(float(x) + offset.x, float(y) + offset.y);
  // A move brings no aggro target, so the present one is handed back to keep it. An empty state
  // counts as idle.
  m->update_state(state.empty() ? std::string("idle") : state, m->aggro_target);
}

void MonsterManager::_on_state(const std::string& id, const std::string& state, const std::string& aggro) {
  if (MonsterEntity* m = get_monster(id)) m->update_state(state, aggro);
}

void MonsterManager::_on_hp(const std::string& id, int current, int maximum) {
  if (MonsterEntity* m = get_monster(id)) m->update_hp(current, maximum);
}

void MonsterManager::_on_shield(const std::string& id, int shield) {
  if (MonsterEntity* m = get_monster(id)) m->update_shield(shield);
}

// Marks every registered monster, then gives the new session STALE_S to announce them again. If A
// and B are marked and only A spawns again, the timer despawns B.
void MonsterManager::_sweep_stale() {
  for (const MonsterEntity* m : _order) _stale.insert(m->id);
  engine::SceneTree* tree = get_tree();
  if (!tree) return;
  // Each sweep removes what is marked when it ends, even if a later rejoin
  // marked it again.
  tree->create_timer(STALE_S)->timeout.connect(this, [this] {
    // The marks are taken into a local set because despawning can emit target_changed, whose
    // listeners might alter the member during the loop.
    const std::set<std::string> gone = std::move(_stale);
    _stale.clear();
    for (const std::string& id : gone) _on_despawn(id);
  });
}

MonsterEntity* MonsterManager::get_monster(const std::string& id) const {
  auto it = _by_id.find(id);
  return it == _by_id.end() ? nullptr : it->second;
}

namespace {
MonstersFace::Mark mark_of(const MonsterEntity& m) {
  return {m.id, m.state, m.rank, m.aggro_target, m.is_elite, m.get_global_position()};
}
}  // namespace

// The visitor runs while the list is being walked, so it must not spawn or remove monsters.
void MonsterManager::for_each_mark(const std::function<void(const Mark&)>& visit) const {
  for (const MonsterEntity* m : _order) visit(mark_of(*m));
}

std::optional<MonstersFace::Mark> MonsterManager::mark(const std::string& id) const {
  const MonsterEntity* m = get_monster(id);
  if (!m) return std::nullopt;
  return mark_of(*m);
}

MonsterEntity* MonsterManager::target_entity() const { return _target_id.empty() ? nullptr : get_monster(_target_id); }

std::optional<MonsterRef> MonsterManager::get_target() const {
  const MonsterEntity* m = target_entity();
  if (!m) return std::nullopt;
  return MonsterRef{m->id, m->summoned};
}

std::optional<BossTarget> MonsterManager::boss_target(const std::string& id) const {
  const MonsterEntity* m = get_monster(id);
  if (!m) return std::nullopt;
  return BossTarget{m->id, m->template_id, m->monster_name, m->level, m->rank, m->state,
                    m->current_hp, m->max_hp, m->shield_hp};
}

// An ally's id clears the target instead of setting it. An id without a monster is still stored
// and announced, and target_entity then gives null.
void MonsterManager::set_target(const std::string& id) {
  std::string next = id;
  if (MonsterEntity* m = get_monster(next); m && is_ally(m)) next.clear();
  // Must come before the id changes, since target_entity looks up whatever id is stored.
  if (MonsterEntity* previous = target_entity()) previous->set_targeted(false);
  _target_id = next;
  if (MonsterEntity* m = target_entity()) m->set_targeted(true);
  target_changed.emit(_target_id);
}

// Names need not be unique; the earliest spawned match is returned.
MonsterEntity* MonsterManager::get_monster_by_name(const std::string& name) const {
  for (MonsterEntity* m : _order)
    if (m->monster_name == name) return m;
  return nullptr;
}

// One record per monster, in list order, with the dead flagged and not left out. Skipping one
// would shift the indices that at() turns back into nodes.
TargetSelector::List MonsterManager::target_records() const {
  TargetSelector::List out;
  out.reserve(_order.size());
  for (const MonsterEntity* m : _order)
    // One on its way out is gone to the rules already.
    out.push_back({m->id, m->get_global_position(), !m->is_dead() && !m->is_queued_for_deletion(), is_ally(m),
                   m->state, m->aggro_target, m->current_hp, m->hit_rect_global()});
  return out;
}

// A negative index means nothing was found. Others must come from records built from the list as
// it stands now, as there is no upper check.
MonsterEntity* MonsterManager::at(int index) const { return index < 0 ? nullptr : _order[size_t(index)]; }

MonsterEntity* MonsterManager::find_nearest_to(Vector2 from, float radius) const {
  return at(TargetSelector::nearest(target_records(), from, radius, false));
}

MonsterEntity* MonsterManager::find_nearest_ally_node(Vector2 from, float radius) const {
  return at(TargetSelector::nearest(target_records(), from, radius, true));
}

std::optional<MonsterRef> MonsterManager::find_nearest_ally(Vector2 from, float radius) const {
  const MonsterEntity* m = find_nearest_ally_node(from, radius);
  if (!m) return std::nullopt;
  return MonsterRef{m->id, true};
}

std::vector<MonsterEntity*> MonsterManager::find_nearby(Vector2 from, float radius, bool include_allies) const {
  std::vector<MonsterEntity*> out;
  for (int i : TargetSelector::sorted_by_distance(target_records(), from, radius, include_allies)) out.push_back(at(i));
  return out;
}

// Steps from the current target and only returns the result; the caller has to pass it to
// set_target.
MonsterEntity* MonsterManager::find_next_target(Vector2 from, float radius) const {
  return at(TargetSelector::cycle(target_records(), from, _target_id, 1, radius));
}

MonsterEntity* MonsterManager::find_prev_target(Vector2 from, float radius) const {
  return at(TargetSelector::cycle(target_records(), from, _target_id, -1, radius));
}

std::vector<std::pair<std::string, Vector2>> MonsterManager::tap_candidates() const {
  std::vector<std::pair<std::string, Vector2>> out;
  const TargetSelector::List records = target_records();
  for (size_t i = 0; i < records.size(); ++i)
    if (TargetSelector::is_valid(records[i])) out.emplace_back(_order[i]->id, records[i].position);
  return out;
}

// Emptying the containers here means the nodes' later exits find nothing to remove, and a click
// still waiting to be resolved finds no candidates.
void MonsterManager::clear() {
  for (MonsterEntity* m : _order) m->queue_free();
  _order.clear();
  _by_id.clear();
  _stale.clear();
  _pending.clear();
  _target_id.clear();
}

std::optional<CasterLookup::Caster> MonsterManager::caster(const std::string& mob_id) const {
  const MonsterEntity* m = get_monster(mob_id);
  if (!m) return std::nullopt;
  return Caster{m->get_global_position(), m->_visual_top()};
}

// One press can hit several overlapping monsters. Three hits grow the list to 1, 2 and 3, and only
// the first schedules the resolve.
void MonsterManager::_on_monster_clicked(MonsterEntity* monster, Vector2 point) {
  if (!monster || monster->is_dead()) return;
  _pending.emplace_back(monster);
  _pending_point = point;
  if (_pending.size() != 1) return;
  // After the press has reached every monster under it.
  engine::Ref<MonsterManager> self(this);
  // The manager may be gone by the time this runs, so the call holds a Ref and checks it.
  engine::call_deferred([self] {
    if (MonsterManager* m = self.get()) m->_resolve_click();
  });
}

// Picks the monster whose hit rectangle's centre is nearest the press: with centres 12 and 30 px
// away, the first wins. On a tie the one clicked first stays.
void MonsterManager::_resolve_click() {
  const Vector2 point = _pending_point;
  MonsterEntity* best = nullptr;
  float best_d = std::numeric_limits<float>::max();
  for (const auto& ref : _pending) {
    MonsterEntity* m = ref.get();
    // Skipping allies here lets a click through to an enemy beneath, and a click on allies alone
    // leaves the target as it was.
    if (!m || is_ally(m) || m->is_queued_for_deletion()) continue;
    const float d = m->hit_rect_global().center().distance_to(point);
    if (d < best_d) {
      best = m;
      best_d = d;
    }
  }
  // Emptied before set_target runs its listeners, and even when nothing was picked, because the
  // next click schedules a resolve only from an empty list.
  _pending.clear();
  if (best) set_target(best->id);
}

}  // namespace client
