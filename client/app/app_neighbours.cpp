/*
 * Looks up the updater or the Discord presence on every call, so no service pointer is kept that
 * could go stale. Without the updater, the version name and code come from the base class; without
 * the presence, menu and world updates are dropped.
 */
#include "client/app/app_neighbours.h"

#include "client/discord/discord_presence.h"
#include "client/update/updater.h"
#include "engine/core/services.h"

namespace client {

std::string AppEntryNeighbours::version_name() const {
  auto* updater = engine::services::get<update::Updater>();
  return updater ? updater->version_name : EntryNeighbours::version_name();
}

int AppEntryNeighbours::version_code() const {
  auto* updater = engine::services::get<update::Updater>();
  return updater ? static_cast<int>(updater->code) : EntryNeighbours::version_code();
}

void AppEntryNeighbours::set_menu() {
  if (auto* presence = engine::services::get<DiscordPresence>()) presence->set_menu();
}

void AppWorldPresence::set_world(const std::string& player_name, int level) {
  if (auto* presence = engine::services::get<DiscordPresence>()) presence->set_world(player_name, level);
}

}  // namespace client
