/*
 * Turns the hub's monster records and events into a map keyed by id, and remembers which monster
 * is targeted. Entering the tree first replays the cached records through _on_spawn, then connects
 * handlers that add, remove or edit map entries. The target is held as an id and looked up on each
 * read, so it shares the map's data instead of a copy. Despawning goes through set_target, which
 * is where target_changed is raised.
 */
#include "client/world/monster_manager.h"

#include "client/session/auth_manager.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"

namespace client {

std::optional<MonsterEntity> MonsterEntity::from_record(const engine::Dict& r) {
  const std::string id = engine::get_str(r, "id");
  if (id.empty()) return std::nullopt;
  MonsterEntity m;
  m.id = id;
  m.monster_name = engine::get_str(r, "name", id);
  m.template_id = engine::get_str(r, "templateId");
  m.level = engine::get_int(r, "level", 1);
  m.rank = engine::get_str(r, "rank", "normal");
  m.is_elite = engine::get_bool(r, "elite");
  m.state = engine::get_str(r, "state", "idle");
  m.max_hp = engine::get_int(r, "maxHp", -1);
  // Without "currentHp" the monster counts as unhurt: maxHp 40 alone gives 40 of 40, and neither
  // key gives -1 of -1.
  m.current_hp = engine::get_int(r, "currentHp", m.max_hp);
  m.x = engine::get_float(r, "x");
  m.y = engine::get_float(r, "y");
  return m;
}

TargetMonster MonsterEntity::as_target() const {
  TargetMonster t;
  t.id = id;
  t.monster_name = monster_name;
  t.level = level;
  t.rank = rank;
  t.is_elite = is_elite;
  t.state = state;
  t.current_hp = current_hp;
  t.max_hp = max_hp;
  return t;
}

MonsterManager::MonsterManager() : engine::Node(NODE_NAME) {}

void MonsterManager::_enter_tree() {
  engine::Node::_enter_tree();
  if (_connected) return;
  // The flag is set only once the hub is found, so entering the tree too early leaves a later
  // entry free to try again, while re-entry after success can't connect the handlers twice.
  auto* auth = engine::services::get<AuthManager>();
  if (!auth) return;
  _connected = true;
  // Monsters announced before the world was built.
  for (const auto& record : auth->get_cached_monsters()) _on_spawn(record);
  auth->monster_spawned.connect(this, [this](const engine::Dict& r) { _on_spawn(r); });
  auth->monster_despawned.connect(this, [this](const std::string& id) { _on_despawn(id); });
  auth->monster_hp_changed.connect(this, [this](const std::string& id, const int& c, const int& m) { on_hp(id, c, m); });
  auth->monster_state_changed.connect(
      this, [this](const std::string& id, const std::string& state, const std::string&) { on_state(id, state); });
}

void MonsterManager::_on_spawn(const engine::Dict& record) {
  auto m = MonsterEntity::from_record(record);
  if (!m) return;
  // A repeated id replaces the whole entity, so keys absent from the new record fall back to their
  // defaults instead of keeping old values.
  _monsters[m->id] = *m;
}

void MonsterManager::_on_despawn(const std::string& id) {
  if (!_monsters.erase(id)) return;
  if (id == _target) set_target("");
}

void MonsterManager::on_hp(const std::string& id, int current, int maximum) {
  auto it = _monsters.find(id);
  if (it == _monsters.end()) return;
  it->second.current_hp = current;
  it->second.max_hp = maximum;
}

void MonsterManager::on_state(const std::string& id, const std::string& state) {
  auto it = _monsters.find(id);
  if (it != _monsters.end()) it->second.state = state;
}

const MonsterEntity* MonsterManager::get_monster(const std::string& id) const {
  auto it = _monsters.find(id);
  // The pointer leads into the map: later updates show through it, and it dangles once this
  // monster despawns.
  return it == _monsters.end() ? nullptr : &it->second;
}

const MonsterEntity* MonsterManager::target_entity() const { return _target.empty() ? nullptr : get_monster(_target); }

std::optional<MonsterRef> MonsterManager::get_target() const {
  const MonsterEntity* m = target_entity();
  if (!m) return std::nullopt;
  return MonsterRef{m->id, false};
}

void MonsterManager::set_target(const std::string& id) {
  // Empty ids are not stored, so "" finds nothing and clears the target. Picking the current
  // target again returns before the signal.
  const std::string next = get_monster(id) ? id : std::string();
  if (next == _target) return;
  _target = next;
  target_changed.emit(_target);
}

}  // namespace client
