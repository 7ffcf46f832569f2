/*
 * Turns calls from the screens into network requests, and the replies into stored state followed
 * by signals. Login and selection set a flag before sending, and their reply handlers drop a reply
 * that finds the flag down. Selecting a hero on a world served elsewhere first runs through
 * goto_endpoint, whose single Switch record holds the callback and the address to return to.
 * Handlers update the state before they emit, so listeners can read the getters at once. Without a
 * network client the requests do nothing.
 */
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

AuthManager::AuthManager(NetworkClient* net) : engine::Node("AuthManager"), _net(net) {}

void AuthManager::_enter_tree() {
  // Entering the tree again must not link the handlers a second time. They are linked before the
  // connection starts, so that an early reply finds them.
  if (_started) return;
  _started = true;
  if (!_net) {
    engine::log_error("[AuthManager] sem cliente de rede");
    return;
  }
  _connect_network();
  connect_login_endpoint();
}

// ---- entry flow ----------------------------------------------------------

void AuthManager::connect_login_endpoint() {
  if (!_net) return;
  const Dict ep = server_endpoints::login();
  // Host and port fall back to the defaults separately when the endpoint has no value for them.
  _net->connect_to_server(get_str(ep, "host", server_endpoints::DEFAULT_HOST),
                          get_int(ep, "port", server_endpoints::DEFAULT_PORT));
}

void AuthManager::_on_login_result(bool ok, const S& reason, const S& username) {
  if (!_login_asked) {
    engine::log_warning("[AuthManager] login_response sem pedido pendente; ignorada");
    return;
  }
  // Lowered for success and failure alike, so one request accepts one reply and a repeated one is
  // dropped above.
  _login_asked = false;
  if (!ok) {
    login_failed.emit(entry_messages::friendly(reason));
    return;
  }
  // A session resume may answer without the name; the session is still the same user's.
  _current_user = !username.empty() ? username : _net ? _net->get_username() : S();
  // Emptied before the signal, so that no listener reads lists left from the previous session.
  clear_cache();
  login_success.emit(_current_user);
}

// Has no pending flag, unlike the login reply, and takes the name as the reply gives it, even when
// empty.
void AuthManager::_on_register_result(bool ok, const S& reason, const S& username) {
  if (!ok) {
    register_failed.emit(entry_messages::friendly(reason));
    return;
  }
  _current_user = username;
  register_success.emit(username);
}

void AuthManager::_on_character_created(bool ok, const S& reason) {
  if (ok) {
    character_create_result.emit(true, reason);
    return;
  }
  // The log gets the server's own reason, passed through log_safe, while the screen gets the
  // friendly wording.
  engine::log_warning("[AuthManager] Erro ao criar personagem: " + netf::log_safe(reason));
  character_create_result.emit(false, entry_messages::friendly(reason));
}

void AuthManager::_on_character_selected(bool ok, const Dict& record) {
  // The verdict is kept in a member because the flag it comes from is lowered on the next line. It
  // holds until the next selection reply.
  _select_unasked = !_select_asked;
  _select_asked = false;
  if (_select_unasked) {
    engine::log_warning("[AuthManager] select_character_response sem pedido pendente; ignorada");
    return;
  }
  if (!ok) return;  // the failure comes as character_select_failed
  _current_character = record.is_object() ? record : Dict::object();
  // The order matters: the record is stored, the old lists go, then the bag and equipment are
  // seeded. So inventory_updated and equip_updated go out before character_selected, and their
  // listeners already see the new hero's record.
  clear_cache();
  _seed_from_character(_current_character);
  character_selected.emit(_current_character);
}

void AuthManager::login(const S& username, const S& password) {
  if (!_net) return;
  // Raised before sending, since a reply that came during the send would otherwise be dropped as
  // unasked.
  _login_asked = true;
  _net->send_login(username, password);
}

void AuthManager::register_account(const S& username, const S& email, const S& password, const S& confirm) {
  if (_net) _net->send_register(username, email, password, confirm);
}

void AuthManager::request_worlds() {
  if (_net) _net->send_world_list();
}

void AuthManager::choose_world(const S& world_id) {
  if (_net) _net->send_world_select(world_id);
}

void AuthManager::create_character(const S& char_name, const S& race, const S& char_class, const S& sex,
                                   const S& appearance) {
  if (_net) _net->send_create_character(char_name, race, char_class, sex, appearance);
}

void AuthManager::delete_character(int index) {
  if (_net) _net->send_delete_character(index);
}

void AuthManager::select_character(int index) {
  if (!_net) return;
  // Checked before the loading overlay opens, so an ignored request leaves no overlay behind.
  if (is_switching()) {
    engine::log_warning("[AuthManager] Troca de servidor em andamento; seleção ignorada");
    return;
  }
  if (neighbours.loading_begin) neighbours.loading_begin("enter");
  else if (auto* loading = engine::services::get<SessionLoading>()) loading->loading_begin("enter");
  // Set ahead of both paths below; the path through another server lowers it again if the move
  // fails.
  _select_asked = true;
  // A world without a "here" entry counts as served here. One with "here" false but an empty host
  // or port 0 also stays on the present connection, as there is nowhere to move to.
  const bool elsewhere = current_world.is_object() && !current_world.empty() &&
                         !get_bool(current_world, "here", true) && !get_str(current_world, "host").empty() &&
                         get_int(current_world, "port") > 0;
  if (!elsewhere) {
    _net->send_select_character(index);
    return;
  }
  // The callback may run seconds later, so it holds a Ref and checks it instead of relying on
  // `this`.
  engine::Ref<AuthManager> self(this);
  goto_endpoint(get_str(current_world, "host"), get_int(current_world, "port"), [self, index](bool ok) {
    AuthManager* me = self.get();
    if (!me || !me->_net) return;
    if (!ok) {
      // Lowered so that a selection reply arriving after the failure is treated as unasked.
      me->_select_asked = false;
      if (me->neighbours.loading_cancel) me->neighbours.loading_cancel();
      else if (auto* loading = engine::services::get<SessionLoading>()) loading->loading_cancel();
      me->character_select_failed.emit(WORLD_UNAVAILABLE);
      return;
    }
    me->_net->send_select_character(index);
  });
}

// Where `done` is set, it runs once on each path: during this call when there is no client, a
// switch is under way or the endpoint is already the current one, otherwise from _end_switch.
void AuthManager::goto_endpoint(const S& host, int port, std::function<void(bool)> done, double timeout_s) {
  if (!_net) {
    if (done) done(false);
    return;
  }
  if (is_switching()) {
    engine::log_warning("[AuthManager] Troca de servidor já em andamento");
    if (done) done(false);
    return;
  }
  // Already there: no new login would follow, so waiting for one would only run into the timeout.
  if (_net->is_connected_to_server() && _net->host() == host && _net->port() == port) {
    if (done) done(true);
    return;
  }
  _switch.done = std::move(done);
  // Read before connecting, while the client still reports the old address; _end_switch goes back
  // to it.
  _switch.from_host = _net->host();
  _switch.from_port = _net->port();
  // Listen before connecting: a fake or very fast server may answer at once.
  _switch.pending = engine::WaitAny(this)
                        .on(login_success)
                        .on(login_failed)
                        .timeout(timeout_s)
                        .then([this](const engine::WaitResult& r) {
                          if (r.timed_out)
                            engine::log_warning("[AuthManager] Sem resposta do servidor do mundo; voltando");
                          // Index 0 is login_success, the first signal listed above, so the order
                          // of the on() calls carries meaning. A refused login or a timeout counts
                          // as failure and reverts the connection.
                          _end_switch(r.index == 0, true);
                        });
  _net->connect_to_server(host, port);
}

void AuthManager::_end_switch(bool ok, bool revert) {
  // The wait is cancelled and the callback moved out before it is called, so is_switching() is
  // already false and `done` may start another switch without its new callback being wiped here.
  // Any return to the old endpoint also starts before `done` hears of the failure.
  _switch.pending.cancel();
  auto done = std::move(_switch.done);
  _switch.done = nullptr;
  // Back to an endpoint that answers, so "back to the worlds" leads somewhere.
  if (!ok && revert && _net) _net->connect_to_server(_switch.from_host, _switch.from_port);
  if (done) done(ok);
}

bool AuthManager::picker_on_login() {
  const Dict list = server_endpoints::server_list();
  const Dict* v = engine::find(list, "picker_on_login");
  // Only a real boolean true counts; a missing entry, the number 1 or the text "true" gives false.
  return v && v->is_boolean() && v->get<bool>();
}

bool AuthManager::uses_world_select() const {
  if (!_net || _net->session_token.empty() || picker_on_login()) return false;
  const Dict list = server_endpoints::server_list();
  const Dict* worlds = engine::find(list, "worlds");
  // A choice needs at least two worlds: a list of one, or an entry that is no array, skips the
  // screen.
  return worlds && worlds->is_array() && worlds->size() > 1;
}

void AuthManager::back_to_worlds(engine::SceneTree& tree) {
  // Looks only at the session token, not at how many worlds there are.
  const bool token = _net && !_net->session_token.empty();
  tree.change_scene(token ? WORLD_SELECT_SCENE : LOGIN_SCENE);
}

void AuthManager::logout() {
  // Ended first, so the waiting caller is answered false: a pending select_character closes its
  // overlay and emits character_select_failed. There is no revert, because the connection goes to
  // the login endpoint below.
  if (is_switching()) _end_switch(false, false);
  _current_user.clear();
  _current_character = Dict::object();
  // A new login must not follow the previous session to its world's host.
  current_world = Dict::object();
  current_world_name.clear();
  if (!_net) return;
  // Session and credentials are dropped before the new connection starts, so that it begins
  // without the old user's identity. The skill, monster, player, party and friend lists stay until
  // the next accepted login clears them.
  _net->clear_session();
  _net->clear_credentials();
  _net->disconnect_from_server();
  connect_login_endpoint();
}

AuthManager::S AuthManager::take_notice() {
  S notice = std::move(pending_notice);
  // A moved-from string has no promised content, so it is cleared to make sure the notice is
  // handed out once.
  pending_notice.clear();
  return notice;
}

// ---- caches --------------------------------------------------------------

void AuthManager::clear_cache() {
  // Each cache returns to its own empty shape, an object for the party and arrays for the others,
  // so readers can rely on the type.
  _cached_skills = Dict::array();
  _cached_monsters = Dict::array();
  _cached_players = Dict::array();
  _cached_party = Dict::object();
  _cached_friends = Dict::array();
}

void AuthManager::_set_inventory(Dict items) {
  // Anything but an array becomes an empty one, so that the cache and the signal carry a list in
  // every case.
  _inventory_cache = items.is_array() ? std::move(items) : Dict::array();
  inventory_updated.emit(_inventory_cache);
}

void AuthManager::_set_equipment(Dict items) {
  _equip_cache = items.is_array() ? std::move(items) : Dict::array();
  equip_updated.emit(_equip_cache);
}

void AuthManager::_seed_from_character(const Dict& record) {
  _set_inventory(engine::get_array(record, "inventory"));
  // Equipment may come keyed by slot or as a list. From an object only the items are kept:
  // {"head": A, "feet": B} becomes a list of A and B, without the slot names. With neither form
  // the list stays empty and is still set, which removes the previous hero's equipment.
  Dict equipped = Dict::array();
  if (const Dict* e = engine::find(record, "equippedItems")) {
    if (e->is_object())
      for (const auto& [slot, item] : e->items()) equipped.push_back(item);
    else if (e->is_array())
      equipped = *e;
  }
  _set_equipment(std::move(equipped));
}

// Built anew from the mail notifications on each call, so nothing here can go stale; without the
// hook the result is an empty array.
Dict AuthManager::get_friend_requests() const {
  Dict out = Dict::array();
  if (!neighbours.mail_notifs) return out;
  const Dict notifs = neighbours.mail_notifs();
  if (!notifs.is_array()) return out;
  for (const Dict& n : notifs) {
    if (!n.is_object() || get_str(n, "kind") != "friend_request" || !get_bool(n, "actionable")) continue;
    const Dict& data = engine::dict_ref(n, "data");
    Dict r = Dict::object();
    // This is the notification's id; friend_request_respond takes the sender in "from" instead.
    r["id"] = get_str(n, "id");
    r["from"] = get_str(data, "from");
    // The account name stands in only when "fromChar" is absent: with just "from" set to "ana",
    // both fields read "ana".
    r["charName"] = engine::has(data, "fromChar") ? get_str(data, "fromChar") : get_str(data, "from");
    r["class"] = get_str(data, "fromClass");
    r["level"] = get_int(data, "fromLevel", 0);
    r["expiresAt"] = engine::get_int64(n, "expiresAt", 0);
    out.push_back(std::move(r));
  }
  return out;
}

// ---- forwarded requests ----------------------------------------------------

#define AUTH_FORWARD(call) \
  do {                     \
    if (_net) _net->call;  \
  } while (0)

// The forwards from here to inspect_request check nothing but the network client. Without one the
// request is dropped silently, and the caller gets no result either way.
void AuthManager::send_chat(const S& text, const S& channel) { AUTH_FORWARD(send_chat(text, channel)); }
void AuthManager::send_allocate_stat(const S& stat) { AUTH_FORWARD(send_allocate_stat(stat)); }
void AuthManager::request_loot() { AUTH_FORWARD(send_request_loot()); }
void AuthManager::equip_item(const S& item_id, const S& slot) { AUTH_FORWARD(send_equip_item(item_id, slot)); }
void AuthManager::unequip_item(const S& slot) { AUTH_FORWARD(send_unequip_item(slot)); }
void AuthManager::use_item(const S& item_id) { AUTH_FORWARD(send_use_item(item_id)); }
void AuthManager::use_skill(const S& skill_id, const S& target_monster_id) {
  AUTH_FORWARD(send_use_skill(skill_id, target_monster_id));
}
void AuthManager::request_subclass_list() { AUTH_FORWARD(send_request_subclass_list()); }
void AuthManager::choose_subclass(const S& subclass_id) { AUTH_FORWARD(send_choose_subclass(subclass_id)); }
void AuthManager::reset_subclass() { AUTH_FORWARD(send_reset_subclass()); }
void AuthManager::party_create() { AUTH_FORWARD(send_party_create()); }
void AuthManager::party_invite(const S& target) { AUTH_FORWARD(send_party_invite(target)); }
void AuthManager::party_invite_response(bool accept) { AUTH_FORWARD(send_party_invite_response(accept)); }
void AuthManager::party_leave() { AUTH_FORWARD(send_party_leave()); }
void AuthManager::party_disband() { AUTH_FORWARD(send_party_disband()); }
void AuthManager::party_kick(const S& target) { AUTH_FORWARD(send_party_kick(target)); }
void AuthManager::party_settings(bool exp_share, bool item_share) {
  AUTH_FORWARD(send_party_settings(exp_share, item_share));
}
void AuthManager::friend_add(const S& target) { AUTH_FORWARD(send_friend_request(target)); }
void AuthManager::friend_request_respond(const S& from, bool accept) {
  AUTH_FORWARD(send_friend_request_respond(from, accept));
}
void AuthManager::friend_remove(const S& target) { AUTH_FORWARD(send_friend_remove(target)); }
void AuthManager::friend_list() { AUTH_FORWARD(send_friend_list()); }
void AuthManager::trade_request(const S& target) { AUTH_FORWARD(send_trade_request(target)); }
void AuthManager::trade_response(bool accept) { AUTH_FORWARD(send_trade_response(accept)); }
void AuthManager::trade_add_item(const S& item_id, int quantity) { AUTH_FORWARD(send_trade_add_item(item_id, quantity)); }
void AuthManager::trade_remove_item(const S& item_id) { AUTH_FORWARD(send_trade_remove_item(item_id)); }
void AuthManager::trade_accept() { AUTH_FORWARD(send_trade_accept()); }
void AuthManager::trade_cancel() { AUTH_FORWARD(send_trade_cancel()); }
void AuthManager::stash_open() { AUTH_FORWARD(send_stash_open()); }
void AuthManager::stash_deposit(const S& item_id) { AUTH_FORWARD(send_stash_deposit(item_id)); }
void AuthManager::stash_withdraw(const S& item_id) { AUTH_FORWARD(send_stash_withdraw(item_id)); }
void AuthManager::inspect_request(const S& target) { AUTH_FORWARD(send_inspect_request(target)); }

#undef AUTH_FORWARD

void AuthManager::attack(const S& target, const S& damage_type, const S& monster_id) {
  if (!_net) return;
  // When the hook is set it decides alone; the SessionHud service is asked only when it is empty.
  // With neither, the attack counts as unlocked.
  if (neighbours.action_locked) {
    if (neighbours.action_locked()) return;
  } else if (auto* hud = engine::services::get<SessionHud>(); hud && hud->action_locked()) {
    return;
  }
  // The last two arguments change places: this method takes the damage type before the monster,
  // send_attack the reverse. All are strings, so the compiler would not notice a mix-up.
  _net->send_attack(target, monster_id, damage_type);
  // Plays at once, without waiting for the server's answer. This hook has no service behind it, so
  // when empty the effect is skipped.
  if (neighbours.play_basic) neighbours.play_basic(monster_id);
}

}  // namespace client
