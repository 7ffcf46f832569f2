/*
 * Defines RemotePlayerManager, a Node2D named by remote_player::MANAGER_NAME, whose handlers take
 * their input and change nothing. Its lookups therefore answer the same whatever was reported
 * before: no player, an empty list, no guild record and no bars. The order of calls does not
 * matter, since none of them leaves state behind.
 */
#include "client/world/remote_player_manager.h"

#include "client/net/net_dispatch.h"
#include "client/world/remote_player_entity.h"

namespace client {

// The result is 0 for an empty list too, so check the size of the list before using it as an
// index.
size_t nearest_pending(const std::vector<PendingPlayer>&, const engine::Vector2*, engine::Vector2) { return 0; }

RemotePlayerManager::RemotePlayerManager() : Node2D(remote_player::MANAGER_NAME) {}
RemotePlayerManager::~RemotePlayerManager() = default;
void RemotePlayerManager::_on_spawn(const std::string&, const std::string&, double, double, const std::string&, int,
                                    const std::string&, const engine::Dict&) {}
void RemotePlayerManager::_on_spawn_record(const PlayerSpawn&) {}
void RemotePlayerManager::_on_move(const std::string&, double, double, const std::string&, const std::string&) {}
void RemotePlayerManager::_on_despawn(const std::string&) {}
void RemotePlayerManager::_on_guild(const std::string&, const engine::Dict&) {}
void RemotePlayerManager::_on_dead_changed(const std::string&, bool) {}
void RemotePlayerManager::_apply_staff(const std::string&, int) {}
void RemotePlayerManager::_on_subclass(const std::string&, const std::string&, const std::string&) {}
void RemotePlayerManager::_on_skill_cast_leap(const engine::Dict&) {}
void RemotePlayerManager::_on_world_rejoined(const engine::Dict&) {}
void RemotePlayerManager::_on_item_definitions_received(const engine::Dict&) {}
// Null is the answer for each username, so a caller has to test the pointer before using it.
RemotePlayerEntity* RemotePlayerManager::get_player(const std::string&) const { return nullptr; }
std::vector<RemotePlayerEntity*> RemotePlayerManager::get_all() const { return {}; }
void RemotePlayerManager::update_player_level(const std::string&, int) {}
void RemotePlayerManager::set_member_bars(const std::string&, float, float) {}
void RemotePlayerManager::clear() {}
const engine::Dict* RemotePlayerManager::guild_info(const std::string&) const { return nullptr; }
// Null says that no bars are known, which is not the same as a pair of zeros.
const std::pair<float, float>* RemotePlayerManager::bars(const std::string&) const { return nullptr; }
void RemotePlayerManager::_enter_tree() {}
void RemotePlayerManager::_process(double) {}

}  // namespace client
