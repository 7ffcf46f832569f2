#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {

// An aimed position in world pixels.
struct AimPoint {
  double x = 0.0;
  double y = 0.0;
};

// The request builders of the game-server protocol. Each builds one message
// and hands it to `_send`; none checks anything or returns anything (the
// server's answer is the only feedback). The network client supplies the
// send path and the session state the builders read and record.
class NetRequests {
 public:
  virtual ~NetRequests() = default;

  // The single way out for every message (lag, rate limit, queue, write).
  virtual void _send(engine::Dict msg) = 0;

  // "r<ms since start>_<0..99999>", fresh for each call.
  std::string make_request_id();

  // The last "use_skill" built and when (ms since start); the local player reads them.
  engine::Dict last_use_skill = engine::Dict::object();
  int64_t last_use_skill_ms = 0;

  // Account, world and character.
  void send_login(const std::string& username, const std::string& password);
  void send_register(const std::string& username, const std::string& email, const std::string& password,
                     const std::string& confirm);
  void send_create_character(const std::string& name, const std::string& race, const std::string& char_class,
                             const std::string& sex, const std::string& appearance = "");
  void send_delete_character(int index);
  void send_select_character(int index);
  void send_world_list();
  void send_world_select(const std::string& world_id);

  // Movement, combat and skills.
  void send_player_move(double x, double y, const std::string& anim, const std::string& dir);
  void send_attack(const std::string& target_username = "", const std::string& monster_id = "",
                   const std::string& damage_type = "physical");
  void send_use_skill(const std::string& skill_id, const std::string& monster_id = "",
                      std::optional<AimPoint> aim = std::nullopt);
  void send_cancel_cast();
  void send_basic_attack_request();
  void send_set_basic_attack(const std::string& style_id);
  void send_skill_tree_request();
  void send_learn_skill(const std::string& skill_id);
  void send_rank_up_skill(const std::string& skill_id);
  void send_skill_respec();
  void send_hotbar_save(int bar, const std::vector<std::string>& slots);
  void send_hotbar_select(int bar);
  void send_request_subclass_list();
  void send_choose_subclass(const std::string& subclass_id);
  void send_reset_subclass();
  void send_allocate_stat(const std::string& stat);
  void send_combat_stats_request();

  // Items and loot.
  void send_loot_pickup(const std::string& drop_id);
  void send_request_loot();
  void send_equip_item(const std::string& item_id, const std::string& slot = "");
  void send_unequip_item(const std::string& slot);
  void send_use_item(const std::string& item_id);
  void send_item_discard(const std::string& item_id, int qty, const std::string& request_id = "");
  void send_upgrade_item(const std::string& item_id);

  // Chat, inspection, reports and staff.
  void send_chat(const std::string& text, const std::string& channel = "all");
  void send_whisper(const std::string& target, const std::string& text);
  void send_inspect_request(const std::string& target_username);
  void send_player_report(const std::string& target, const std::string& reason);
  void send_admin_cmd(const std::string& line);

  // Quests, NPCs and places.
  void send_npc_talk(const std::string& npc_id);
  void send_quest_list_request();
  void send_quest_track(const std::string& quest_id, bool on);
  void send_request_outdoor_npcs(const std::string& village = "");
  void send_request_world_markers();
  void send_enter_cave(const std::string& id);
  void send_open_chest(int cell_x, int cell_y);
  void send_bind_town(const std::string& town = "");

  // Messages composed by the guild, mail, ranking and bestiary code, passed unchanged.
  void send_guild(engine::Dict msg) { _send(std::move(msg)); }
  void send_mail(engine::Dict msg) { _send(std::move(msg)); }
  void send_ranking(engine::Dict msg) { _send(std::move(msg)); }
  void send_bestiary(engine::Dict msg) { _send(std::move(msg)); }

  // Party.
  void send_party_create();
  void send_party_invite(const std::string& target_username);
  void send_party_invite_response(bool accept);
  void send_party_leave();
  void send_party_disband();
  void send_party_set_name(const std::string& name);
  void send_party_kick(const std::string& target_username);
  void send_party_settings(bool exp_share, bool item_share);

  // Friends.
  void send_friend_request(const std::string& target);
  void send_friend_request_respond(const std::string& from, bool accept);
  void send_friend_add(const std::string& target_username);
  void send_friend_remove(const std::string& target_username);
  void send_friend_list();

  // Trade between players.
  void send_trade_request(const std::string& target_username);
  void send_trade_response(bool accept);
  void send_trade_add_item(const std::string& item_id, int quantity = 1);
  void send_trade_remove_item(const std::string& item_id);
  void send_trade_set_gold(int64_t amount);
  void send_trade_accept();
  void send_trade_cancel();

  // Personal stash.
  void send_stash_open();
  void send_stash_deposit(const std::string& item_id);
  void send_stash_withdraw(const std::string& item_id);
  void send_stash_deposit_gold(int64_t amount);
  void send_stash_withdraw_gold(int64_t amount);

  // Auction house; `listing_id` is passed as the server gave it (string or number).
  void send_auction_search(const engine::Dict& filters);
  void send_auction_list(const std::string& npc_id, const std::string& item_id, int qty, int64_t start_price,
                         int64_t buyout, int hours);
  void send_auction_bid(const std::string& npc_id, const engine::Dict& listing_id, int64_t amount);
  void send_auction_buyout(const std::string& npc_id, const engine::Dict& listing_id);
  void send_auction_cancel(const std::string& npc_id, const engine::Dict& listing_id);
  void send_auction_mine();

  // NPC shops.
  void send_shop_open(const std::string& npc_id);
  void send_shop_buy(const std::string& npc_id, const std::string& template_id, int qty);
  void send_shop_sell(const std::string& npc_id, const std::string& item_id, int qty);

  // NPC bank.
  void send_bank_open(const std::string& npc_id);
  void send_bank_deposit(const std::string& npc_id, const std::string& item_id, int qty);
  void send_bank_withdraw(const std::string& npc_id, const std::string& item_id, int qty = 0);
  void send_bank_gold(const std::string& npc_id, int64_t amount, bool deposit);

  // Pets.
  void send_pet_list_request();
  void send_pet_summon(const std::string& pet_id);
  void send_pet_dismiss();
  void send_pet_rename(const std::string& pet_id, const std::string& name, const std::string& item_id = "");
  void send_pet_feed(const std::string& pet_id, const std::string& item_id);
  void send_pet_stance(const std::string& stance);
  void send_pet_skill_mode(const std::string& mode);
  void send_pet_use_skill(const std::string& skill_id);
  void send_pet_use_stable_slot(const std::string& item_id);
  void send_pet_capture_attempt(const std::string& monster_id, const std::string& item_id,
                                const std::string& name = "");
  void send_pet_capture_begin(const std::string& monster_id, const std::string& item_id, const std::string& name = "",
                              const std::string& collar_id = "");
  void send_pet_capture_strike(const std::string& session_id);

  // Crafting, gathering, enchanting.
  void send_craft_recipes_request(const std::string& craft = "");
  void send_craft_path_request(const std::vector<std::string>& ids);
  void send_craft_start(const std::string& recipe_id, int count = 1);
  void send_gather_nodes_request(int radius = 1600);
  void send_gather_start(const std::string& node_id);
  void send_enchant_item(const std::string& item_id, bool protect = false);
  void send_imbue_item(const std::string& item_id, const std::string& element);
  void send_disassemble_item(const std::string& item_id);

 protected:
  // Session state the builders read and record (kept by the network client).
  virtual void _note_login(const std::string& username, const std::string& password) = 0;
  virtual void _note_register(const std::string& username) = 0;
  virtual void _note_select_character(int index) = 0;
  virtual void _note_world_list() = 0;
  virtual const std::string& _session_token() const = 0;
  // The updater's client fields; null when there is no updater.
  virtual engine::Dict _client_fields() const = 0;
  // The party manager's ally target; "" when none (or no party manager).
  virtual std::string _ally_target() const = 0;
  // A uniform integer in [0, 99999].
  virtual int _request_nonce() = 0;

 private:
  void _with_client(engine::Dict& msg) const;
};

}  // namespace client
