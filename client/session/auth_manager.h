#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "client/net/net_dispatch.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/dict_value.h"
#include "engine/core/wait.h"

namespace engine {
class SceneTree;
}

namespace client {

class NetworkClient;

// Test seams over what the session hub uses of its neighbours. An empty hook
// falls back to the service where one stands for it (SessionHud,
// SessionLoading in session_hud.h), else that step is skipped.
struct AuthNeighbours {
  // The loading overlay: begin a load in a mode ("enter"), and close it.
  std::function<void(const std::string& mode)> loading_begin;
  std::function<void()> loading_cancel;
  // Told of every complete set of item definitions, after the equipment
  // visuals (which the hub installs them in itself); a test seam.
  std::function<void(const engine::Dict& items)> set_item_definitions;
  // The combat feedback's local basic-attack effect against a monster.
  std::function<void(const std::string& monster_id)> play_basic;
  // The HUD hub: actions locked, loot toast (name, quantity, rarity, icon),
  // hero stats. When empty, the SessionHud service answers, if there is one.
  std::function<bool()> action_locked;
  std::function<void(const std::string&, int, const std::string&, const std::string&)> show_loot;
  std::function<void(const engine::Dict& stats)> set_stats;
  // The mail state's notifications (an array of objects).
  std::function<engine::Dict()> mail_notifs;
};

// The session hub: a global service between the network client and the rest
// of the client. Drives the entry flow (login, registration, worlds,
// characters, selection, logout), moves the connection to a world served
// elsewhere, makes server reasons friendly, keeps the latest game state in
// caches for windows and actors that appear later, and relays the network
// client's game signals, mostly under the same names (the cache is updated
// before the relay).
class AuthManager : public engine::Node {
 public:
  using S = std::string;
  using Dict = engine::Dict;

  static constexpr double SWITCH_TIMEOUT_S = 8.0;
  static constexpr const char* WORLD_UNAVAILABLE = "Mundo indisponível agora. Volte à escolha de mundo.";
  static constexpr const char* REQUEST_DECLINED = "Pedido recusado.";
  static constexpr const char* LOGIN_SCENE = "scenes/hud/login_screen";
  static constexpr const char* WORLD_SELECT_SCENE = "scenes/hud/world_select_screen";

  // `net` must outlive this node.
  explicit AuthManager(NetworkClient* net);
  std::string_view get_class() const override { return "AuthManager"; }

  AuthNeighbours neighbours;
  NetworkClient* network() const { return _net; }

  // ---- entry flow
  void connect_login_endpoint();
  void login(const S& username, const S& password);
  void register_account(const S& username, const S& email, const S& password, const S& confirm);
  void request_worlds();
  void choose_world(const S& world_id);
  const Dict& get_characters() const { return _cached_characters; }
  void create_character(const S& char_name, const S& race, const S& char_class, const S& sex,
                        const S& appearance = "");
  void delete_character(int index);
  // Begins the load, moves to the chosen world's endpoint when it is served
  // elsewhere, then sends the selection. Ignored (logged) while a switch is
  // already in progress.
  void select_character(int index);
  // Moves the connection to host:port and waits up to timeout_s for the
  // session to be restored there; `done` gets true on a login there. On
  // failure or timeout the connection goes back to where it came from.
  // A second switch while one is in progress is answered false at once.
  void goto_endpoint(const S& host, int port, std::function<void(bool)> done, double timeout_s = SWITCH_TIMEOUT_S);
  bool is_switching() const { return _switch.pending.is_pending(); }
  bool uses_world_select() const;
  static bool picker_on_login();
  void back_to_worlds(engine::SceneTree& tree);
  void logout();
  S take_notice();
  const S& get_current_user() const { return _current_user; }
  const Dict& get_current_character() const { return _current_character; }
  // The record itself: a window that changes the hero (the bound town) writes here.
  Dict& current_character_record() { return _current_character; }

  // ---- requests forwarded unchanged
  void send_chat(const S& text, const S& channel = "all");
  void send_allocate_stat(const S& stat);
  void request_loot();
  void equip_item(const S& item_id, const S& slot = "");
  void unequip_item(const S& slot);
  void use_item(const S& item_id);
  void use_skill(const S& skill_id, const S& target_monster_id = "");
  void request_subclass_list();
  void choose_subclass(const S& subclass_id);
  void reset_subclass();
  void party_create();
  void party_invite(const S& target_username);
  void party_invite_response(bool accept);
  void party_leave();
  void party_disband();
  void party_kick(const S& target_username);
  void party_settings(bool exp_share, bool item_share);
  // A friend request, not a direct add.
  void friend_add(const S& target_username);
  void friend_request_respond(const S& from_username, bool accept);
  void friend_remove(const S& target_username);
  void friend_list();
  void trade_request(const S& target_username);
  void trade_response(bool accept);
  void trade_add_item(const S& item_id, int quantity = 1);
  void trade_remove_item(const S& item_id);
  void trade_accept();
  void trade_cancel();
  void stash_open();
  void stash_deposit(const S& item_id);
  void stash_withdraw(const S& item_id);
  void inspect_request(const S& target_username);
  // Does nothing while the HUD reports actions locked; otherwise sends the
  // attack and plays the local basic-attack feedback.
  void attack(const S& target = "", const S& damage_type = "physical", const S& monster_id = "");

  // ---- caches
  const Dict& get_cached_skills() const { return _cached_skills; }
  const Dict& get_cached_item_definitions() const { return _cached_item_definitions; }
  const Dict& get_cached_monsters() const { return _cached_monsters; }
  const Dict& get_cached_players() const { return _cached_players; }
  const Dict& get_cached_party() const { return _cached_party; }
  const Dict& get_cached_friends() const { return _cached_friends; }
  const Dict& get_inventory() const { return _inventory_cache; }
  const Dict& get_equipped() const { return _equip_cache; }
  // Empties the skill, monster, player, party and friend caches; the item
  // definitions, the character list, the bag and the equipment stay.
  void clear_cache();
  // The actionable friend requests among the mail notifications.
  Dict get_friend_requests() const;
  // The mail state changed (wired to the mail manager's signal).
  void mail_changed() { friend_requests_changed.emit(); }

  // ---- state read and written by the entry screens
  S pending_notice;
  // "id", "name", "host", "port", "here"; empty when no world was chosen.
  Dict current_world = Dict::object();
  S current_world_name;

  // ---- signals of its own
  engine::Signal<S> login_success;
  engine::Signal<S> login_failed;  // friendly text
  engine::Signal<S> register_success;
  engine::Signal<S> register_failed;  // friendly text
  engine::Signal<Dict> worlds_loaded;
  engine::Signal<bool, S, S> world_chosen;  // success, reason, world_id
  engine::Signal<Dict> characters_loaded;
  engine::Signal<bool, S> character_create_result;
  engine::Signal<Dict> character_selected;
  engine::Signal<S> character_select_failed;
  engine::Signal<Dict> inventory_updated;
  engine::Signal<Dict> equip_updated;
  engine::Signal<Dict> loot_item_received;
  engine::Signal<Damage> damage_dealt;
  engine::Signal<S, S, S> chat_received;
  engine::Signal<> friend_requests_changed;
  engine::Signal<S, bool, S> friend_request_result;  // to, ok, text

  // ---- relayed under the network client's names
  engine::Signal<Dict> monster_spawned;
  engine::Signal<S> monster_despawned;
  engine::Signal<S, double, double, S> monster_moved;
  engine::Signal<S, S, S> monster_state_changed;
  engine::Signal<S, int, int> monster_hp_changed;
  engine::Signal<int64_t, S> xp_rewarded;
  engine::Signal<PlayerSpawn> player_spawned;
  engine::Signal<S> player_despawned;
  engine::Signal<S, double, double, S, S> player_moved;
  engine::Signal<Dict> skill_list_received;
  engine::Signal<Dict> skill_used;
  engine::Signal<S, S> skill_error;
  engine::Signal<Dict, S> subclass_list_received;
  engine::Signal<bool, S, S, S> choose_subclass_response;
  engine::Signal<S, S, S> subclass_notify_received;
  engine::Signal<bool, S, int, S> reset_subclass_response;
  engine::Signal<Dict> item_definitions_received;
  engine::Signal<S, S, Dict, bool, bool> party_update_received;
  engine::Signal<S> party_disbanded;
  engine::Signal<S, S> party_invite_received;
  engine::Signal<Dict> party_member_joined;
  engine::Signal<S, S, S> party_member_left;
  engine::Signal<S, int, int, int, int> party_member_hp_changed;
  engine::Signal<S, double, double, S, S> party_member_moved;
  engine::Signal<S> party_error;
  engine::Signal<Dict> friend_list_received;
  engine::Signal<Dict> friend_added;
  engine::Signal<S> friend_removed;
  engine::Signal<S, bool> friend_online_changed;
  engine::Signal<S> friend_error;
  engine::Signal<S, S> trade_invite_received;
  engine::Signal<S, S> trade_start_received;
  engine::Signal<Dict, Dict, bool, bool> trade_state_received;
  engine::Signal<Dict> trade_completed;
  engine::Signal<S> trade_cancelled;
  engine::Signal<S> trade_error;
  engine::Signal<Dict> stash_update_received;
  engine::Signal<S> stash_error;
  engine::Signal<Dict> inspect_response_received;
  engine::Signal<int, int, int, int, int> level_up_received;
  engine::Signal<S, int> player_level_updated;

  void _enter_tree() override;

 private:
  struct Switch {
    engine::WaitHandle pending;
    std::function<void(bool)> done;
    S from_host;
    int from_port = 0;
  };

  void _connect_network();
  // The party and friends links, then the plain relays: the last links
  // _connect_network makes, in that order.
  void _connect_social(NetworkClient& n);
  void _connect_relays(NetworkClient& n);
  // Drops the rows of `user` from a cached list.
  static void _drop_user(Dict& rows, const S& user);
  template <class... A>
  void _relay(engine::Signal<A...>& from, engine::Signal<A...>& to) {
    from.connect(this, [&to](const A&... a) { to.emit(a...); });
  }
  // Keeps the list (an array, else empty) for later screens, then relays it as it came.
  void _relay_cached(engine::Signal<Dict>& from, Dict& cache, engine::Signal<Dict>& to) {
    from.connect(this, [&cache, &to](const Dict& list) {
      cache = list.is_array() ? list : Dict::array();
      to.emit(list);
    });
  }
  void _on_login_result(bool ok, const S& reason, const S& username);
  void _on_register_result(bool ok, const S& reason, const S& username);
  void _on_character_selected(bool ok, const Dict& record);
  void _on_character_created(bool ok, const S& reason);
  void _seed_from_character(const Dict& record);
  void _set_inventory(Dict items);
  void _set_equipment(Dict items);
  // Ends a switch in progress: answers its caller and, unless it succeeded
  // or `revert` is off, returns the connection to where it came from.
  void _end_switch(bool ok, bool revert);

  NetworkClient* _net = nullptr;
  bool _started = false;
  // Replies the entry road waits for; one that comes unasked is logged and
  // dropped (a stray login must not greet an empty name, a stray hero must
  // not enter the world without the loading overlay).
  bool _login_asked = false;
  bool _select_asked = false;
  bool _select_unasked = false;  // the reply being handled was not asked
  Switch _switch;

  S _current_user;
  Dict _current_character = Dict::object();
  Dict _cached_characters = Dict::array();
  Dict _cached_skills = Dict::array();
  Dict _cached_item_definitions = Dict::array();
  Dict _cached_monsters = Dict::array();
  Dict _cached_players = Dict::array();
  Dict _cached_party = Dict::object();
  Dict _cached_friends = Dict::array();
  Dict _inventory_cache = Dict::array();
  Dict _equip_cache = Dict::array();
};

}  // namespace client
