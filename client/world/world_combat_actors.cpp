/*
 * Answers questions about monsters and other players by going through the two managers found among
 * this node's siblings. Lookups by id or name hand out plain node pointers, and the readers that
 * take a node cast it back to its entity type before touching a field. Nothing is cached between
 * calls, so each answer reflects the scene at that moment. A missing manager or a node of the
 * wrong type gives null, an empty string or false, except that the death test then answers true.
 */
#include "client/world/world_combat_actors.h"

#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "engine/render/sprite_2d.h"

namespace client {

namespace {

// The cast gives null both for a null node and for a node of another type, so callers need no
// check of their own. A monster queued for deletion counts as gone.
const MonsterEntity* as_monster(const engine::Node* node) {
  const auto* m = dynamic_cast<const MonsterEntity*>(node);
  return m && !m->is_queued_for_deletion() ? m : nullptr;
}

}  // namespace

// Needs a parent: before this node is added to the scene the answer is null, which each caller
// must handle.
MonsterManager* WorldCombatActors::monsters() const {
  engine::Node* parent = get_parent();
  return parent ? parent->get_first_child_of<MonsterManager>() : nullptr;
}

RemotePlayerManager* WorldCombatActors::players() const {
  engine::Node* parent = get_parent();
  return parent ? parent->get_first_child_of<RemotePlayerManager>() : nullptr;
}

// The empty id stands for no monster and is turned away before the manager is asked.
engine::Node2D* WorldCombatActors::monster(const std::string& id) const {
  MonsterManager* mm = monsters();
  if (!mm || id.empty()) return nullptr;
  MonsterEntity* m = mm->get_monster(id);
  return m && !m->is_queued_for_deletion() ? m : nullptr;
}

engine::Node2D* WorldCombatActors::monster_by_name(const std::string& name) const {
  MonsterManager* mm = monsters();
  if (!mm || name.empty()) return nullptr;
  MonsterEntity* m = mm->get_monster_by_name(name);
  return m && !m->is_queued_for_deletion() ? m : nullptr;
}

// Going through monster() means an empty target id, or one whose entity is being deleted, gives
// null. A dead target is still returned, since death is not tested here.
engine::Node2D* WorldCombatActors::selected_monster() const {
  MonsterManager* mm = monsters();
  return mm ? monster(mm->target_id()) : nullptr;
}

void WorldCombatActors::each_monster(const MonsterVisit& visit) const {
  MonsterManager* mm = monsters();
  if (!mm) return;
  // Dead monsters are visited too; the third argument lets the visitor skip them.
  for (MonsterEntity* m : mm->get_all())
    if (m && !m->is_queued_for_deletion()) visit(m, m->id, m->is_dead());
}

// Null, another kind of node and a monster being deleted all count as dead, so a caller may stop
// acting on the node without checking it first.
bool WorldCombatActors::monster_dead(const engine::Node* node) const {
  const MonsterEntity* m = as_monster(node);
  return !m || m->is_dead();
}

std::string WorldCombatActors::monster_name(const engine::Node* node) const {
  const MonsterEntity* m = as_monster(node);
  return m ? m->monster_name : std::string();
}

std::string WorldCombatActors::monster_rank(const engine::Node* node) const {
  const MonsterEntity* m = as_monster(node);
  return m ? m->rank : std::string();
}

std::string WorldCombatActors::monster_aggro_target(const engine::Node* node) const {
  const MonsterEntity* m = as_monster(node);
  return m ? m->aggro_target : std::string();
}

engine::Node2D* WorldCombatActors::monster_sprite(const engine::Node* node) const {
  const MonsterEntity* m = as_monster(node);
  return m ? m->sprite() : nullptr;
}

engine::Node2D* WorldCombatActors::remote_by_user(const std::string& username) const {
  RemotePlayerManager* pm = players();
  if (!pm || username.empty()) return nullptr;
  RemotePlayerEntity* p = pm->get_player(username);
  return p && !p->is_queued_for_deletion() ? p : nullptr;
}

// A linear search with an exact, case-sensitive match; the first entity carrying the name wins.
engine::Node2D* WorldCombatActors::remote_by_char(const std::string& char_name) const {
  RemotePlayerManager* pm = players();
  if (!pm || char_name.empty()) return nullptr;
  for (RemotePlayerEntity* p : pm->get_all())
    if (p && !p->is_queued_for_deletion() && p->char_name == char_name) return p;
  return nullptr;
}

std::string WorldCombatActors::remote_class(const engine::Node* node) const {
  const auto* p = dynamic_cast<const RemotePlayerEntity*>(node);
  return p ? p->char_class : std::string();
}

// False tells the caller that the node is not another player and nothing was changed. True means
// only that the request was passed on.
bool WorldCombatActors::remote_anim(engine::Node* node, const std::string& anim, const std::string& dir) const {
  auto* p = dynamic_cast<RemotePlayerEntity*>(node);
  if (!p) return false;
  p->update_anim(anim, dir);
  return true;
}

}  // namespace client
