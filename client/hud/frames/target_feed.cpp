/*
 * Holds the one current target as a record and tells listeners about it. Selecting replaces the
 * whole record and announces it, while a health update changes it in place and raises only the
 * health signals. Clearing announces an empty record, which listeners take as no target.
 */
#include "client/hud/frames/target_feed.h"

#include "engine/core/services.h"
#include "engine/io/dict.h"

namespace client {

void TargetFeed::_enter_tree() {
  engine::Node::_enter_tree();
  engine::services::install<WorldTargetFace>(this);
}

void TargetFeed::_announce() {
  target_changed.emit(_record);
  fields_changed.emit(_record.fields);
}

void TargetFeed::select_monster(const TargetMonster& m) {
  // A missing or dead monster is no target.
  if (m.id.empty() || m.state == "dead") return clear_target();
  _record = {};
  _record.fields = {{"id", m.id},     {"name", m.monster_name}, {"level", m.level},  {"kind", "hostile"},
                    {"rank", m.rank}, {"elite", m.is_elite},    {"hp", m.current_hp}, {"max_hp", m.max_hp}};
  _record.monster = m;
  _announce();
}

void TargetFeed::select_entity(const std::string& id, const std::string& name, int level, const std::string& kind,
                               int hp, int max_hp) {
  _record = {};
  _record.fields = {{"id", id},   {"name", name}, {"level", level},   {"kind", kind},
                    {"rank", ""}, {"elite", false}, {"hp", hp}, {"max_hp", max_hp}};
  _announce();
}

void TargetFeed::clear_target() {
  // With no target there is nothing to announce, so repeated clearing stays silent.
  if (_record.empty()) return;
  _record = {};
  _announce();
}

std::string TargetFeed::current_id() const { return engine::get_str(_record.fields, "id"); }

void TargetFeed::update_hp(const std::string& id, int hp, int max_hp) {
  if (id.empty() || id != current_id()) return;
  _record.fields["hp"] = hp;
  _record.fields["max_hp"] = max_hp;
  // The monster copy is kept equal to the fields, since the target frame draws a monster from this
  // copy.
  if (_record.monster) {
    _record.monster->current_hp = hp;
    _record.monster->max_hp = max_hp;
  }
  target_hp_changed.emit(hp, max_hp);
  hp_changed.emit(hp, max_hp);
}

void TargetFeed::release_target() {
  // Listeners see the empty record before the release signal, which is raised even if no target
  // was set.
  clear_target();
  target_released.emit();
}

}  // namespace client
