/*
 * Passes the player's name and level to the Discord presence, or drops them when that service is
 * absent.
 */
#include "client/app/app_world_presence.h"

#include "client/discord/discord_presence.h"
#include "engine/core/services.h"

namespace client {

void AppWorldPresence::set_world(const std::string& player_name, int level) {
  if (auto* presence = engine::services::get<DiscordPresence>()) presence->set_world(player_name, level);
}

}  // namespace client
