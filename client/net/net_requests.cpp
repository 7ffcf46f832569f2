/*
 * Turns client actions into protocol messages and hands them to _send. A builder starts from
 * msg(), which fills in "type", adds its fields under the keys of that message and moves the
 * finished record away, so the record must not be used afterwards. Login and registration also
 * merge in the fields of _client_fields. Some requests leave out an empty optional field while
 * others send it empty, so the two habits should not be mixed up. NetRateLimit and NetOfflineQueue
 * match on the type strings, so renaming one means checking their lists too.
 */
#include "client/net/net_requests.h"

#include "engine/core/clock.h"

namespace client {
using engine::Dict;

namespace {
// Requests start here, so "type" is set before any other field; _with_client and
// send_auction_search rely on that to keep it from being replaced.
Dict msg(const char* type) {
  Dict m = Dict::object();
  m["type"] = type;
  return m;
}
// Starts from an empty array rather than a default value, so an empty list still goes out as an
// array. Order and blank entries are kept.
Dict string_array(const std::vector<std::string>& items) {
  Dict a = Dict::array();
  for (const auto& s : items) a.push_back(s);
  return a;
}
}  // namespace

// Joins the clock's milliseconds and a nonce: at tick 5000 with nonce 42 the id is "r5000_42". The
// nonce is there to tell apart ids made within the same millisecond, which the clock alone cannot
// do.
std::string NetRequests::make_request_id() {
  return "r" + std::to_string(engine::clock().ticks_msec()) + "_" + std::to_string(_request_nonce());
}

// Adds only those client fields that the message does not have yet. If they held "username" and
// "build", a login would keep its own "username" and gain just "build".
void NetRequests::_with_client(Dict& m) const {
  Dict fields = _client_fields();
  if (!fields.is_object()) return;
  for (auto it = fields.begin(); it != fields.end(); ++it)
    if (!m.contains(it.key())) m[it.key()] = it.value();
}

// Account, world and character.

void NetRequests::send_login(const std::string& username, const std::string& password) {
  // The note is made before the message is handed over, so it is complete by the time _send can
  // have any effect.
  _note_login(username, password);
  Dict m = msg("login");
  m["username"] = username;
  m["password"] = password;
  _with_client(m);
  _send(std::move(m));
}

void NetRequests::send_register(const std::string& username, const std::string& email, const std::string& password,
                                const std::string& confirm) {
  _note_register(username);
  Dict m = msg("register");
  m["username"] = username;
  m["email"] = email;
  m["password"] = password;
  m["confirm"] = confirm;
  _with_client(m);
  _send(std::move(m));
}

void NetRequests::send_create_character(const std::string& name, const std::string& race,
                                        const std::string& char_class, const std::string& sex,
                                        const std::string& appearance) {
  Dict m = msg("create_character");
  m["name"] = name;
  m["race"] = race;
  // The parameter is called char_class because class is a C++ keyword; the key in the message is
  // still "class".
  m["class"] = char_class;
  m["sex"] = sex;
  m["appearance"] = appearance;
  _send(std::move(m));
}

void NetRequests::send_delete_character(int index) {
  Dict m = msg("delete_character");
  m["index"] = index;
  _send(std::move(m));
}

void NetRequests::send_select_character(int index) {
  _note_select_character(index);
  Dict m = msg("select_character");
  m["index"] = index;
  // Without a session token the key is left out altogether, whereas send_world_select writes it
  // even when empty.
  if (!_session_token().empty()) m["token"] = _session_token();
  _send(std::move(m));
}

void NetRequests::send_world_list() {
  _note_world_list();
  _send(msg("world_list"));
}

void NetRequests::send_world_select(const std::string& world_id) {
  Dict m = msg("world_select");
  m["worldId"] = world_id;
  m["token"] = _session_token();
  _send(std::move(m));
}

// Movement, combat and skills.

void NetRequests::send_player_move(double x, double y, const std::string& anim, const std::string& dir) {
  // Position, animation and direction travel in one message, so each call states all four values.
  // NetOfflineQueue::push refuses this type, as an old position is of no use once the link is
  // back.
  Dict m = msg("player_move");
  m["x"] = x;
  m["y"] = y;
  m["anim"] = anim;
  m["dir"] = dir;
  _send(std::move(m));
}

void NetRequests::send_attack(const std::string& target_username, const std::string& monster_id,
                              const std::string& damage_type) {
  // Both target keys are written on every call, so the one that does not apply goes out as
  // whatever the caller passed. In NetOfflineQueue this type goes stale after 1000 ms.
  Dict m = msg("attack");
  m["targetUsername"] = target_username;
  m["monsterId"] = monster_id;
  m["damageType"] = damage_type;
  _send(std::move(m));
}

void NetRequests::send_use_skill(const std::string& skill_id, const std::string& monster_id,
                                 std::optional<AimPoint> aim) {
  Dict m = msg("use_skill");
  m["skillId"] = skill_id;
  m["targetMonsterId"] = monster_id;
  // The aim is optional as a pair: both coordinates are present or neither is, which keeps "no
  // aim" distinct from an aim at 0, 0.
  if (aim) {
    m["targetX"] = aim->x;
    m["targetY"] = aim->y;
  }
  // The ally is looked up at send time rather than passed in, and does not depend on the monster
  // id, so one message can carry both targets.
  std::string ally = _ally_target();
  if (!ally.empty()) m["targetUsername"] = ally;
  // This copy must be taken before the move below, after which m can no longer be relied on. It
  // comes after the aim and the ally are set, so it holds them too.
  last_use_skill = m;
  last_use_skill_ms = static_cast<int64_t>(engine::clock().ticks_msec());
  _send(std::move(m));
}

// Another type that NetOfflineQueue::push refuses: a late cancel could hit a different cast than
// the one it was meant for.
void NetRequests::send_cancel_cast() { _send(msg("cancel_cast")); }
void NetRequests::send_basic_attack_request() { _send(msg("basic_attack_request")); }

void NetRequests::send_set_basic_attack(const std::string& style_id) {
  Dict m = msg("set_basic_attack");
  m["styleId"] = style_id;
  _send(std::move(m));
}

void NetRequests::send_skill_tree_request() { _send(msg("skill_tree_request")); }

void NetRequests::send_learn_skill(const std::string& skill_id) {
  Dict m = msg("learn_skill");
  m["skillId"] = skill_id;
  _send(std::move(m));
}

void NetRequests::send_rank_up_skill(const std::string& skill_id) {
  Dict m = msg("rank_up_skill");
  m["skillId"] = skill_id;
  _send(std::move(m));
}

void NetRequests::send_skill_respec() { _send(msg("skill_respec")); }

// Sends the whole bar, not a single change. Empty strings stay in the array, so slots keep their
// positions: {"a", "", "b"} leaves "b" at index 2.
void NetRequests::send_hotbar_save(int bar, const std::vector<std::string>& slots) {
  Dict m = msg("hotbar_save");
  m["bar"] = bar;
  m["slots"] = string_array(slots);
  _send(std::move(m));
}

void NetRequests::send_hotbar_select(int bar) {
  Dict m = msg("hotbar_select");
  m["bar"] = bar;
  _send(std::move(m));
}

void NetRequests::send_request_subclass_list() { _send(msg("request_subclass_list")); }

void NetRequests::send_choose_subclass(const std::string& subclass_id) {
  Dict m = msg("choose_subclass");
  m["subclassId"] = subclass_id;
  _send(std::move(m));
}

void NetRequests::send_reset_subclass() { _send(msg("reset_subclass")); }

void NetRequests::send_allocate_stat(const std::string& stat) {
  Dict m = msg("allocate_stat");
  m["stat"] = stat;
  _send(std::move(m));
}

void NetRequests::send_combat_stats_request() { _send(msg("combat_stats_request")); }

// Items and loot.

void NetRequests::send_loot_pickup(const std::string& drop_id) {
  Dict m = msg("loot_pickup");
  m["dropId"] = drop_id;
  _send(std::move(m));
}

void NetRequests::send_request_loot() { _send(msg("request_loot")); }

void NetRequests::send_equip_item(const std::string& item_id, const std::string& slot) {
  Dict m = msg("equip_item");
  m["itemId"] = item_id;
  // With an empty slot the key is left out, so the request names the item alone.
  if (!slot.empty()) m["slot"] = slot;
  _send(std::move(m));
}

void NetRequests::send_unequip_item(const std::string& slot) {
  Dict m = msg("unequip_item");
  m["slot"] = slot;
  _send(std::move(m));
}

void NetRequests::send_use_item(const std::string& item_id) {
  Dict m = msg("use_item");
  m["itemId"] = item_id;
  _send(std::move(m));
}

// The request id comes from the caller, who therefore knows it before the message is sent; an
// empty one is left out. The auction and bank requests that carry an id make it themselves.
void NetRequests::send_item_discard(const std::string& item_id, int qty, const std::string& request_id) {
  Dict m = msg("item_discard");
  m["itemId"] = item_id;
  m["qty"] = qty;
  if (!request_id.empty()) m["requestId"] = request_id;
  _send(std::move(m));
}

void NetRequests::send_upgrade_item(const std::string& item_id) {
  Dict m = msg("upgrade_item");
  m["itemId"] = item_id;
  _send(std::move(m));
}

// Chat, inspection, reports and staff.

void NetRequests::send_chat(const std::string& text, const std::string& channel) {
  Dict m = msg("chat");
  m["text"] = text;
  m["channel"] = channel;
  _send(std::move(m));
}

void NetRequests::send_whisper(const std::string& target, const std::string& text) {
  Dict m = msg("chat_whisper");
  m["target"] = target;
  m["text"] = text;
  _send(std::move(m));
}

void NetRequests::send_inspect_request(const std::string& target_username) {
  Dict m = msg("inspect_request");
  m["targetUsername"] = target_username;
  _send(std::move(m));
}

void NetRequests::send_player_report(const std::string& target, const std::string& reason) {
  Dict m = msg("player_report");
  m["target"] = target;
  m["reason"] = reason;
  _send(std::move(m));
}

void NetRequests::send_admin_cmd(const std::string& line) {
  Dict m = msg("admin_cmd");
  m["line"] = line;
  _send(std::move(m));
}

// Quests, NPCs and places.

void NetRequests::send_npc_talk(const std::string& npc_id) {
  Dict m = msg("npc_talk");
  m["npcId"] = npc_id;
  _send(std::move(m));
}

void NetRequests::send_quest_list_request() { _send(msg("quest_list_request")); }

// One type serves both values of the flag, so NetRateLimit counts them together: five calls with
// true and five with false fill one window.
void NetRequests::send_quest_track(const std::string& quest_id, bool on) {
  Dict m = msg("quest_track");
  m["questId"] = quest_id;
  m["on"] = on;
  _send(std::move(m));
}

void NetRequests::send_request_outdoor_npcs(const std::string& village) {
  Dict m = msg("request_outdoor_npcs");
  // An empty village leaves the key out, and the request is then the bare type. send_bind_town
  // treats its town the same way.
  if (!village.empty()) m["village"] = village;
  _send(std::move(m));
}

void NetRequests::send_request_world_markers() { _send(msg("request_world_markers")); }

void NetRequests::send_enter_cave(const std::string& id) {
  Dict m = msg("enter_cave");
  m["id"] = id;
  _send(std::move(m));
}

void NetRequests::send_open_chest(int cell_x, int cell_y) {
  Dict m = msg("open_chest");
  // The cell is a single array in x, y order, not two keys: cell 3, 7 goes out as [3, 7].
  m["cell"] = Dict::array({cell_x, cell_y});
  _send(std::move(m));
}

void NetRequests::send_bind_town(const std::string& town) {
  Dict m = msg("bind_town");
  if (!town.empty()) m["town"] = town;
  _send(std::move(m));
}

// Party.

void NetRequests::send_party_create() { _send(msg("party_create")); }

void NetRequests::send_party_invite(const std::string& target_username) {
  Dict m = msg("party_invite");
  m["targetUsername"] = target_username;
  _send(std::move(m));
}

// The answer carries only the flag and does not say which invite it is for; friend requests, by
// contrast, are answered by name.
void NetRequests::send_party_invite_response(bool accept) {
  Dict m = msg("party_invite_response");
  m["accept"] = accept;
  _send(std::move(m));
}

void NetRequests::send_party_leave() { _send(msg("party_leave")); }
void NetRequests::send_party_disband() { _send(msg("party_disband")); }

void NetRequests::send_party_set_name(const std::string& name) {
  Dict m = msg("party_set_name");
  m["name"] = name;
  _send(std::move(m));
}

void NetRequests::send_party_kick(const std::string& target_username) {
  Dict m = msg("party_kick");
  m["targetUsername"] = target_username;
  _send(std::move(m));
}

// Both settings go out on each call, so a caller that changes one must also pass the current value
// of the other.
void NetRequests::send_party_settings(bool exp_share, bool item_share) {
  Dict m = msg("party_settings");
  m["expShare"] = exp_share;
  m["itemShare"] = item_share;
  _send(std::move(m));
}

// Friends.

void NetRequests::send_friend_request(const std::string& target) {
  Dict m = msg("friend_request");
  // The key is "target" here but "targetUsername" in send_friend_add and send_friend_remove. The
  // spelling belongs to the message type and cannot be unified on this side alone.
  m["target"] = target;
  _send(std::move(m));
}

void NetRequests::send_friend_request_respond(const std::string& from, bool accept) {
  Dict m = msg("friend_request_respond");
  m["from"] = from;
  m["accept"] = accept;
  _send(std::move(m));
}

void NetRequests::send_friend_add(const std::string& target_username) {
  Dict m = msg("friend_add");
  m["targetUsername"] = target_username;
  _send(std::move(m));
}

void NetRequests::send_friend_remove(const std::string& target_username) {
  Dict m = msg("friend_remove");
  m["targetUsername"] = target_username;
  _send(std::move(m));
}

void NetRequests::send_friend_list() { _send(msg("friend_list")); }

// Trade between players.

void NetRequests::send_trade_request(const std::string& target_username) {
  Dict m = msg("trade_request");
  m["targetUsername"] = target_username;
  _send(std::move(m));
}

void NetRequests::send_trade_response(bool accept) {
  Dict m = msg("trade_response");
  m["accept"] = accept;
  _send(std::move(m));
}

void NetRequests::send_trade_add_item(const std::string& item_id, int quantity) {
  Dict m = msg("trade_add_item");
  m["itemId"] = item_id;
  // The key is "quantity" in this message, where the shop, bank and auction requests use "qty".
  m["quantity"] = quantity;
  _send(std::move(m));
}

void NetRequests::send_trade_remove_item(const std::string& item_id) {
  Dict m = msg("trade_remove_item");
  m["itemId"] = item_id;
  _send(std::move(m));
}

void NetRequests::send_trade_set_gold(int64_t amount) {
  Dict m = msg("trade_set_gold");
  m["amount"] = amount;
  _send(std::move(m));
}

void NetRequests::send_trade_accept() { _send(msg("trade_accept")); }
void NetRequests::send_trade_cancel() { _send(msg("trade_cancel")); }

// Personal stash.

void NetRequests::send_stash_open() { _send(msg("stash_open")); }

// Takes no quantity, unlike the bank deposit: the item id alone says what to move.
void NetRequests::send_stash_deposit(const std::string& item_id) {
  Dict m = msg("stash_deposit");
  m["itemId"] = item_id;
  _send(std::move(m));
}

void NetRequests::send_stash_withdraw(const std::string& item_id) {
  Dict m = msg("stash_withdraw");
  m["itemId"] = item_id;
  _send(std::move(m));
}

void NetRequests::send_stash_deposit_gold(int64_t amount) {
  Dict m = msg("stash_deposit_gold");
  m["amount"] = amount;
  _send(std::move(m));
}

void NetRequests::send_stash_withdraw_gold(int64_t amount) {
  Dict m = msg("stash_withdraw_gold");
  m["amount"] = amount;
  _send(std::move(m));
}

// Auction house.

void NetRequests::send_auction_search(const Dict& filters) {
  // Filters are copied in beside the type, not nested under a key of their own. A filter whose key
  // is "type" is skipped, so {"type": "x", "page": 2} adds only "page". Anything but an object
  // adds no filters, and the search still goes out.
  Dict m = msg("auction_search");
  if (filters.is_object())
    for (auto it = filters.begin(); it != filters.end(); ++it)
      if (!m.contains(it.key())) m[it.key()] = it.value();
  _send(std::move(m));
}

void NetRequests::send_auction_list(const std::string& npc_id, const std::string& item_id, int qty,
                                    int64_t start_price, int64_t buyout, int hours) {
  Dict m = msg("auction_list");
  m["npcId"] = npc_id;
  m["itemId"] = item_id;
  m["qty"] = qty;
  m["startPrice"] = start_price;
  m["buyout"] = buyout;
  m["hours"] = hours;
  // Made afresh on each call, so sending again by a new call means a new id, while a message
  // written from NetOfflineQueue keeps the id it was built with.
  m["requestId"] = make_request_id();
  _send(std::move(m));
}

// The listing id is a Dict, so it goes out in whatever type the caller holds it, number or text,
// without a conversion that could alter it.
void NetRequests::send_auction_bid(const std::string& npc_id, const Dict& listing_id, int64_t amount) {
  Dict m = msg("auction_bid");
  m["npcId"] = npc_id;
  m["listingId"] = listing_id;
  m["amount"] = amount;
  m["requestId"] = make_request_id();
  _send(std::move(m));
}

void NetRequests::send_auction_buyout(const std::string& npc_id, const Dict& listing_id) {
  Dict m = msg("auction_buyout");
  m["npcId"] = npc_id;
  m["listingId"] = listing_id;
  m["requestId"] = make_request_id();
  _send(std::move(m));
}

void NetRequests::send_auction_cancel(const std::string& npc_id, const Dict& listing_id) {
  Dict m = msg("auction_cancel");
  m["npcId"] = npc_id;
  m["listingId"] = listing_id;
  m["requestId"] = make_request_id();
  _send(std::move(m));
}

void NetRequests::send_auction_mine() { _send(msg("auction_mine")); }

// NPC shops.

void NetRequests::send_shop_open(const std::string& npc_id) {
  Dict m = msg("shop_open");
  m["npcId"] = npc_id;
  _send(std::move(m));
}

void NetRequests::send_shop_buy(const std::string& npc_id, const std::string& template_id, int qty) {
  Dict m = msg("shop_buy");
  m["npcId"] = npc_id;
  m["templateId"] = template_id;
  m["qty"] = qty;
  _send(std::move(m));
}

void NetRequests::send_shop_sell(const std::string& npc_id, const std::string& item_id, int qty) {
  Dict m = msg("shop_sell");
  m["npcId"] = npc_id;
  m["itemId"] = item_id;
  m["qty"] = qty;
  _send(std::move(m));
}

// NPC bank.

void NetRequests::send_bank_open(const std::string& npc_id) {
  Dict m = msg("bank_open");
  m["npcId"] = npc_id;
  _send(std::move(m));
}

void NetRequests::send_bank_deposit(const std::string& npc_id, const std::string& item_id, int qty) {
  Dict m = msg("bank_deposit");
  m["npcId"] = npc_id;
  m["itemId"] = item_id;
  m["qty"] = qty;
  m["requestId"] = make_request_id();
  _send(std::move(m));
}

void NetRequests::send_bank_withdraw(const std::string& npc_id, const std::string& item_id, int qty) {
  Dict m = msg("bank_withdraw");
  m["npcId"] = npc_id;
  m["itemId"] = item_id;
  m["requestId"] = make_request_id();
  // Only a positive count is sent: 5 goes out as "qty" 5, while 0 and -1 leave the key out. The
  // deposit above writes its count in every case.
  if (qty > 0) m["qty"] = qty;
  _send(std::move(m));
}

void NetRequests::send_bank_gold(const std::string& npc_id, int64_t amount, bool deposit) {
  // The flag picks the type and is not sent as a field, so NetRateLimit counts deposits and
  // withdrawals separately.
  Dict m = msg(deposit ? "bank_deposit_gold" : "bank_withdraw_gold");
  m["npcId"] = npc_id;
  m["amount"] = amount;
  m["requestId"] = make_request_id();
  _send(std::move(m));
}

// Pets.

void NetRequests::send_pet_list_request() { _send(msg("pet_list_request")); }

void NetRequests::send_pet_summon(const std::string& pet_id) {
  Dict m = msg("pet_summon");
  m["petId"] = pet_id;
  _send(std::move(m));
}

void NetRequests::send_pet_dismiss() { _send(msg("pet_dismiss")); }

void NetRequests::send_pet_rename(const std::string& pet_id, const std::string& name, const std::string& item_id) {
  Dict m = msg("pet_rename");
  m["petId"] = pet_id;
  m["name"] = name;
  m["itemId"] = item_id;
  _send(std::move(m));
}

void NetRequests::send_pet_feed(const std::string& pet_id, const std::string& item_id) {
  Dict m = msg("pet_feed");
  m["petId"] = pet_id;
  m["itemId"] = item_id;
  _send(std::move(m));
}

void NetRequests::send_pet_stance(const std::string& stance) {
  Dict m = msg("pet_stance");
  m["stance"] = stance;
  _send(std::move(m));
}

void NetRequests::send_pet_skill_mode(const std::string& mode) {
  Dict m = msg("pet_skill_mode");
  m["mode"] = mode;
  _send(std::move(m));
}

// Unlike send_use_skill, this sends no target or aim and leaves last_use_skill alone. If queued,
// it goes stale after 1000 ms, as player skills do.
void NetRequests::send_pet_use_skill(const std::string& skill_id) {
  Dict m = msg("pet_use_skill");
  m["skillId"] = skill_id;
  _send(std::move(m));
}

void NetRequests::send_pet_use_stable_slot(const std::string& item_id) {
  Dict m = msg("pet_use_stable_slot");
  m["itemId"] = item_id;
  _send(std::move(m));
}

void NetRequests::send_pet_capture_attempt(const std::string& monster_id, const std::string& item_id,
                                           const std::string& name) {
  Dict m = msg("pet_capture_attempt");
  m["monsterId"] = monster_id;
  m["itemId"] = item_id;
  m["name"] = name;
  _send(std::move(m));
}

// Carries the same fields as send_pet_capture_attempt under another type, plus a collar id that is
// left out when empty.
void NetRequests::send_pet_capture_begin(const std::string& monster_id, const std::string& item_id,
                                         const std::string& name, const std::string& collar_id) {
  Dict m = msg("pet_capture_begin");
  m["monsterId"] = monster_id;
  m["itemId"] = item_id;
  m["name"] = name;
  if (!collar_id.empty()) m["collarId"] = collar_id;
  _send(std::move(m));
}

// Refers to the capture by session id alone, so the caller has to hold on to that id; monster and
// item are not repeated.
void NetRequests::send_pet_capture_strike(const std::string& session_id) {
  Dict m = msg("pet_capture_strike");
  m["sessionId"] = session_id;
  _send(std::move(m));
}

// Crafting, gathering, enchanting.

void NetRequests::send_craft_recipes_request(const std::string& craft) {
  Dict m = msg("craft_recipes_request");
  m["craft"] = craft;
  _send(std::move(m));
}

// The ids keep their order and any duplicates, and an empty list still sends the request, with an
// empty array.
void NetRequests::send_craft_path_request(const std::vector<std::string>& ids) {
  Dict m = msg("craft_path_request");
  m["ids"] = string_array(ids);
  _send(std::move(m));
}

// One message covers the whole batch: a count of 20 takes a single place in the NetRateLimit
// window, where 20 separate calls would exceed its ten.
void NetRequests::send_craft_start(const std::string& recipe_id, int count) {
  Dict m = msg("craft_start");
  m["recipeId"] = recipe_id;
  m["count"] = count;
  _send(std::move(m));
}

void NetRequests::send_gather_nodes_request(int radius) {
  Dict m = msg("gather_nodes_request");
  m["radius"] = radius;
  _send(std::move(m));
}

void NetRequests::send_gather_start(const std::string& node_id) {
  Dict m = msg("gather_start");
  m["nodeId"] = node_id;
  _send(std::move(m));
}

// protect is written when false too, so the choice is explicit in the message. This type,
// "imbue_item" and "disassemble_item" match no heavy prefix, so NetRateLimit passes them
// uncounted.
void NetRequests::send_enchant_item(const std::string& item_id, bool protect) {
  Dict m = msg("enchant_item");
  m["itemId"] = item_id;
  m["protect"] = protect;
  _send(std::move(m));
}

void NetRequests::send_imbue_item(const std::string& item_id, const std::string& element) {
  Dict m = msg("imbue_item");
  m["itemId"] = item_id;
  m["element"] = element;
  _send(std::move(m));
}

void NetRequests::send_disassemble_item(const std::string& item_id) {
  Dict m = msg("disassemble_item");
  m["itemId"] = item_id;
  _send(std::move(m));
}

}  // namespace client
