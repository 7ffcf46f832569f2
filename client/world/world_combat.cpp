#include "client/world/world_combat.h"

#include "engine/ui/control.h"

namespace client {

void SessionCombatLink::attack(const std::string&, const std::string&, const std::string&) {}
void SessionCombatLink::request_loot() {}
void SessionCombatLink::request_subclass_list() {}
bool SessionCombatLink::player_dead() const { return false; }
std::string SessionCombatLink::own_username() const { return {}; }
int SessionCombatLink::staff_tag_of(const std::string&) const { return 0; }

std::optional<engine::Vector2> WorldCombatHost::screen_to_world(engine::Vector2) const { return std::nullopt; }
bool WorldCombatHost::typing() const { return false; }
bool WorldCombatHost::text_field_focused() const { return false; }
std::unique_ptr<engine::Control> WorldCombatHost::guild_emblem_view(const std::string&, int) const { return nullptr; }

WorldCombat::WorldCombat(WorldCombatHost& host) : engine::Node(NODE_NAME), _host(host) {}

void WorldCombat::use_skill_slot(int slot) { _use_skill_at_slot(slot); }
void WorldCombat::_use_skill_at_slot(int) {}
void WorldCombat::_cycle_target(int) {}
void WorldCombat::_select_nearest_target() {}
void WorldCombat::_on_world_tapped(engine::Vector2) {}
void WorldCombat::_on_target_clear_requested() {}
bool WorldCombat::_is_near(const engine::Node*) const { return false; }
double WorldCombat::_basic_range() const { return WorldCombatModel::DEFAULT_RANGE; }
void WorldCombat::_on_damage_dealt(const Damage&) {}
void WorldCombat::_on_skill_list_received(const engine::Dict&) {}
void WorldCombat::_on_skill_used(const engine::Dict&) {}
void WorldCombat::_on_skill_error(const std::string&, const std::string&) {}
void WorldCombat::_on_item_definitions_received(const engine::Dict&) {}
void WorldCombat::_on_target_changed(const std::string&) {}
void WorldCombat::_on_monster_hp_changed(const std::string&, const int&, const int&) {}
void WorldCombat::_on_player_left_clicked(engine::Node*) {}
void WorldCombat::_on_chat_received_bubble(const std::string&, const std::string&, const std::string&) {}
void WorldCombat::_on_chat_name_clicked(const std::string&, const std::string&) {}
void WorldCombat::_on_guild_summon(const engine::Dict&) {}
void WorldCombat::_sync_party_bars(const engine::Dict&) {}
void WorldCombat::_update_guild_badge() {}
void WorldCombat::_update_local_plate() {}
void WorldCombat::_spawn_level_up_effect(int) {}
void WorldCombat::_on_health_changed(const int&, const int&) {}
void WorldCombat::_on_mana_changed(const int&, const int&) {}
void WorldCombat::_process(double) {}
void WorldCombat::_input(engine::InputEvent&) {}
void WorldCombat::_enter_tree() {}

}  // namespace client
