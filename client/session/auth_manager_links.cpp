// The hub's links to the network client's signals, apart from the hub's
// own calls so neither file compiles for long: the entry flow, the bag, the
// combat, monsters, players, skills and item definitions (the party and
// friends in auth_manager_social_links.cpp, the plain relays in
// auth_manager_relays.cpp).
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

void AuthManager::_drop_user(Dict& rows, const S& user) {
  Dict kept = Dict::array();
  for (const Dict& row : rows)
    if (get_str(row, "username") != user) kept.push_back(row);
  rows = std::move(kept);
}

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
    _drop_user(_cached_players, user);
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

  _connect_social(n);

  _connect_relays(n);
}

}  // namespace client
