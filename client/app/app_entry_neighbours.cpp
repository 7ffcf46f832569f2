/*
 * Answers the entry screens by looking up the router, the updater or the presence on each call, so
 * a service registered later is picked up without rewiring. Without the updater the version comes
 * from the base class; without the router no redirect is reported, and without the presence the
 * menu request is dropped.
 */
#include "client/app/app_entry_neighbours.h"

#include "client/discord/discord_presence.h"
#include "client/lpc/lpc_equipment_visuals.h"
#include "client/lpc/portrait_util.h"
#include "client/ui/router/ui_router.h"
#include "client/update/updater.h"
#include "engine/core/services.h"
#include "engine/ui/control.h"

namespace client {

bool AppEntryNeighbours::redirect_entry(engine::Node* screen) {
  auto* router = engine::services::get<UIRouter>();
  return router && router->redirect_entry(screen);
}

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

// True only when the builder gave a portrait; a null clip is refused before it is dereferenced.
bool AppEntryNeighbours::build_portrait(engine::Control* clip, const engine::Dict& character) {
  if (!clip || !character.is_object()) return false;
  return PortraitUtil::build(*clip, character, LPCEquipmentVisuals::items_of_char(character)) != nullptr;
}

}  // namespace client
