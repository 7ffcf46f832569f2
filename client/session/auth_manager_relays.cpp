// The hub's plain relays of the network client's signals.
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"

namespace client {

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

void AuthManager::_connect_relays(NetworkClient& n) {
#define AUTH_RELAY(name) _relay(n.name, name);
  AUTH_SAME_NAME_RELAYS(AUTH_RELAY)
#undef AUTH_RELAY
#undef AUTH_SAME_NAME_RELAYS
}

}  // namespace client
