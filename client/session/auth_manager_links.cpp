// The hub's links to the network client's signals, apart from the hub's
// own calls so neither file compiles for long.
#include "client/session/auth_manager.h"

#include "client/lpc/lpc_equipment_visuals.h"
#include "client/session/entry_messages.h"
#include "client/net/net_fields.h"
#include "client/net/network_client.h"
#include "client/net/server_endpoints.h"
#include "client/session/session_hud.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;
using engine::get_bool;
using engine::get_int;
using engine::get_str;

namespace {
// Drops the rows of `user` from a cached list.
void drop_user(engine::Dict& rows, const std::string& user) {
  engine::Dict kept = engine::Dict::array();
  for (const engine::Dict& row : rows)
    if (engine::get_str(row, "username") != user) kept.push_back(row);
  rows = std::move(kept);
}
}  // namespace

// The network client's signals the hub relays as they come, under the same
// names and with no cache: one list, so a new one is one more entry.
#define AUTH_SAME_NAME_RELAYS(X) \
  X(loot_item_received) X(chat_received) X(monster_moved) X(monster_state_changed) \
  X(monster_hp_changed) X(xp_rewarded) X(player_moved) X(player_level_updated) X(level_up_received) X(skill_used) \
  X(skill_error) X(subclass_list_received) X(choose_subclass_response) X(subclass_notify_received) \
  X(reset_subclass_response) X(party_invite_received) X(party_member_joined) X(party_member_left) \
  X(party_member_hp_changed) X(party_member_moved) X(party_error) X(friend_error) X(trade_invite_received) \
  X(trade_start_received) X(trade_state_received) X(trade_completed) X(trade_cancelled) X(trade_error) \
  X(stash_update_received) X(stash_error) X(inspect_response_received)

void AuthManager::_connect_network() {
  NetworkClient& n = *_net;

  // Entry flow. A link that was logged in logs in again by itself when it
  // reconnects (a resume, or the name and password): that answer is asked.
  n.connected.connect(this, [this] {
    if (_net && _net->is_authenticated()) _login_asked = true;
  });
  n.login_result.connect(this, &AuthManager::_on_login_result);
  n.register_result.connect(this, &AuthManager::_on_register_result);
  _relay(n.world_list_received, worlds_loaded);
  _relay(n.world_selected, world_chosen);
  n.characters_received.connect(this, [this](const Dict& list) {
    _cached_characters = list.is_array() ? list : Dict::array();
    characters_loaded.emit(_cached_characters);
  });
  n.character_created.connect(this, &AuthManager::_on_character_created);
  n.character_deleted.connect(this, [](const bool& ok) {
    if (!ok) engine::log_warning("[AuthManager] Erro ao deletar personagem");
  });
  n.character_selected.connect(this, &AuthManager::_on_character_selected);
  n.character_select_failed.connect(this, [this](const S& reason) {
    if (!_select_unasked) character_select_failed.emit(reason);
  });
  n.world_rejoined.connect(this, [this](const Dict& record) { _seed_from_character(record); });
  n.session_kicked.connect(this, [this](const S&) { pending_notice = entry_messages::KICKED; });

  // Bag, equipment, loot, combat, chat.
  n.inventory_received.connect(this, [this](const Dict& items) { _set_inventory(items); });
  n.equip_received.connect(this, [this](const Dict& items) { _set_equipment(items); });
  n.loot_received.connect(this, [this](const S& name, const int& qty, const S& rarity, const S& icon) {
    if (neighbours.show_loot)
      neighbours.show_loot(name, qty, rarity, icon);
    else if (auto* hud = engine::services::get<SessionHud>())
      hud->show_loot(name, qty, rarity, icon);
  });
  n.stats_update_received.connect(this, [this](const Dict& stats) {
    if (neighbours.set_stats)
      neighbours.set_stats(stats);
    else if (auto* hud = engine::services::get<SessionHud>())
      hud->set_stats(stats);
  });
  _relay(n.damage_received, damage_dealt);

  // Monsters.
  n.monster_spawned.connect(this, [this](const Dict& m) {
    _cached_monsters.push_back(m);
    monster_spawned.emit(m);
  });
  // A monster that left is not raised again by a later replay of the cache.
  n.monster_despawned.connect(this, [this](const S& id) {
    Dict kept = Dict::array();
    for (const Dict& m : _cached_monsters)
      if (engine::get_id_str(m, "id") != id) kept.push_back(m);
    _cached_monsters = std::move(kept);
    monster_despawned.emit(id);
  });

  // Other players.
  n.player_spawned.connect(this, [this](const PlayerSpawn& p) {
    Dict row = Dict::object();
    row["username"] = p.username;
    row["charName"] = p.charName;
    row["x"] = p.x;
    row["y"] = p.y;
    row["class"] = p.klass;
    row["level"] = p.level;
    row["subclassId"] = p.subclassId;
    row["look"] = p.look;
    _cached_players.push_back(std::move(row));
    player_spawned.emit(p);
  });
  n.player_despawned.connect(this, [this](const S& user) {
    drop_user(_cached_players, user);
    player_despawned.emit(user);
  });

  // Skills and subclasses.
  _relay_cached(n.skill_list_received, _cached_skills, skill_list_received);

  // Item definitions: the visuals get them before anyone hears of them.
  n.item_definitions_received.connect(this, [this](const Dict& items) {
    _cached_item_definitions = items.is_array() ? items : Dict::array();
    LPCEquipmentVisuals::set_definitions(_cached_item_definitions);
    if (neighbours.set_item_definitions) neighbours.set_item_definitions(_cached_item_definitions);
    item_definitions_received.emit(items);
  });

  // Party.
  n.party_update_received.connect(this, [this](const S& id, const S& leader, const Dict& members, const bool& exp,
                                               const bool& item) {
    Dict p = Dict::object();
    p["partyId"] = id;
    p["leader"] = leader;
    p["members"] = members;
    p["expShare"] = exp;
    p["itemShare"] = item;
    _cached_party = std::move(p);
    party_update_received.emit(id, leader, members, exp, item);
  });
  n.party_disbanded.connect(this, [this](const S& id) {
    _cached_party = Dict::object();
    party_disbanded.emit(id);
  });

  // Friends.
  _relay_cached(n.friend_list_received, _cached_friends, friend_list_received);
  n.friend_added.connect(this, [this](const Dict& f) {
    _cached_friends.push_back(f);
    friend_added.emit(f);
  });
  n.friend_removed.connect(this, [this](const S& user) {
    drop_user(_cached_friends, user);
    friend_removed.emit(user);
  });
  n.friend_online_changed.connect(this, [this](const S& user, const bool& online) {
    for (Dict& f : _cached_friends)
      if (f.is_object() && get_str(f, "username") == user) f["online"] = online;
    friend_online_changed.emit(user, online);
  });
  n.friend_request_received.connect(this, [this](const Dict&) { friend_requests_changed.emit(); });
  n.friend_request_result.connect(this, [this](const S& to, const bool& ok, const S& reason) {
    friend_request_result.emit(to, ok, ok ? S() : reason == "declined" ? S(REQUEST_DECLINED) : reason);
  });
  n.friend_request_sent.connect(this, [this](const S& target, const bool& ok, const S& reason, const bool&) {
    if (!ok) friend_request_result.emit(target, false, reason);
  });

  // Relayed as they come, under the same names.
#define AUTH_RELAY(name) _relay(n.name, name);
  AUTH_SAME_NAME_RELAYS(AUTH_RELAY)
#undef AUTH_RELAY
#undef AUTH_SAME_NAME_RELAYS
}

}  // namespace client
