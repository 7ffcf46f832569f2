// The recorder's connections to the signals of the link, the accounts and
// characters, the players, the own hero and its skills.
#include "client/net/net_dispatch_watch.h"

namespace client::test::watching {

namespace {

// W(connected) becomes an entry holding the text "connected" and a function that connects a
// recorder to n.connected, so one spelling gives both the recorded name and the member, and a name
// the client lacks does not compile. The lambda captures nothing, which lets it convert to the
// plain function pointer in Watched.
#define W(sig) QUINTARRA_WATCHED(sig)
// clang-format off
const Watched HERO_SIGNALS[] = {
    W(connected), W(disconnected), W(reconnect_attempt), W(quality_changed), W(watchdog_fired), W(world_rejoined),
    W(rejoin_failed), W(session_kicked),
    W(login_result), W(register_result), W(world_list_received), W(world_selected), W(characters_received),
    W(character_created), W(character_deleted), W(character_selected), W(character_select_failed),
    W(player_spawned), W(player_guild_changed), W(remote_dead_changed), W(player_moved), W(player_despawned),
    W(player_level_updated), W(subclass_notify_received), W(staff_tag_changed),
    W(pos_corrected), W(stats_update_received), W(player_effects_received), W(level_up_received), W(xp_rewarded),
    W(combat_stats_received), W(player_died_received), W(player_respawned_received), W(respawn_error_received),
    W(error_received),
    W(skill_list_received), W(skill_tree_received), W(skill_unlocked_received), W(skill_used), W(skill_cast_received),
    W(skill_error), W(basic_attack_list_received), W(player_cast_started), W(player_cast_ended),
    W(subclass_list_received), W(choose_subclass_response), W(reset_subclass_response), W(subclass_pending_changed),
};
// clang-format on
#undef W

}  // namespace

// The span views an array of static storage, so it stays valid after the return, and its length
// follows the table when an entry is added.
std::span<const Watched> hero_signals() { return HERO_SIGNALS; }

}  // namespace client::test::watching
