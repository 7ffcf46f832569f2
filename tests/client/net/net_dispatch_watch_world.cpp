// The recorder's connections to the signals of monsters and combat, items,
// chat, party and friends, the economy, places and notices.
#include "client/net/net_dispatch_watch.h"

namespace client::test::watching {

namespace {

// Each entry picks its own watch<A...> from the signal's type, so signals with different arguments
// share one table. An emission of monster_moved with "m", 1, 2 and a text is recorded as its name
// followed by a list of those four values, while damage_received goes through the args_json
// overload that spreads a Damage into nine. A signal whose argument Dict cannot be built from
// needs an arg_json or args_json overload in the header before its entry compiles.
#define W(sig) QUINTARRA_WATCHED(sig)
// clang-format off
const Watched WORLD_SIGNALS[] = {
    W(monster_spawned), W(monster_despawned), W(monster_moved), W(monster_state_changed), W(monster_shield_changed),
    W(monster_extra_received), W(monster_hp_changed), W(mob_cast_received), W(unit_cast_received),
    W(damage_received), W(dot_tick_received), W(attack_rejected), W(attack_blocked),
    W(item_definitions_received), W(inventory_received), W(equip_received), W(loot_received), W(loot_item_received),
    W(drop_spawned), W(drop_despawned), W(loot_pickup_failed), W(item_used_received), W(item_error_received),
    W(item_discard_result),
    W(chat_received), W(chat_message), W(whisper_received), W(whisper_error),
    W(party_invite_received), W(party_name_received), W(party_update_received), W(party_member_joined),
    W(party_member_left), W(party_member_hp_changed), W(party_member_moved), W(party_member_pos_received),
    W(party_member_buffs_received), W(party_disbanded), W(party_error),
    W(friend_list_received), W(friend_added), W(friend_removed), W(friend_online_changed), W(friend_request_sent),
    W(friend_request_received), W(friend_request_result), W(friend_error),
    W(trade_invite_received), W(trade_start_received), W(trade_state_received), W(trade_gold_received),
    W(trade_completed), W(trade_gold_completed), W(trade_cancelled), W(trade_error), W(stash_update_received),
    W(stash_gold_received), W(stash_error), W(inspect_response_received),
    W(shop_state_received), W(shop_result_received), W(bank_message_received), W(auction_message_received),
    W(craft_message_received), W(pet_message_received), W(quest_message_received), W(quest_tracked), W(rift_message),
    W(interior_state_received), W(interior_exit_received), W(interior_error_received), W(world_gates_received),
    W(gate_warning_received), W(world_markers_received), W(chest_opened), W(outdoor_npcs_received),
    W(bind_town_result_received),
    W(global_notice_received), W(global_notice_cleared), W(server_notice), W(admin_result_received),
    W(report_result_received), W(debug_result_received),
    W(guild_message), W(mail_message), W(ranking_message), W(bestiary_message),
};
// clang-format on
#undef W

}  // namespace

// Nothing is connected here: the caller has to run each entry's connect with a recorder and a
// client. That recorder must outlive the connections, since watch captures it by reference,
// whereas the name is a literal and lasts.
std::span<const Watched> world_signals() { return WORLD_SIGNALS; }

}  // namespace client::test::watching
