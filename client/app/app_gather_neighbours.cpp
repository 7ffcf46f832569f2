/*
 * Answers from the services registered at the time of the call: inside means the rift display
 * holds a non-empty rift, and a missing service counts as false.
 */
#include "client/app/app_gather_neighbours.h"

#include "client/quest/quest_client.h"
#include "client/windows/rift/rift_hud.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

namespace client {

bool AppGatherNeighbours::inside() const {
  auto* rift = engine::services::has<RiftHud>() ? engine::services::get<RiftHud>() : nullptr;
  return rift && !rift->inside().empty();
}

bool AppGatherNeighbours::dialog_open() const {
  auto* quests = engine::services::get<QuestClient>();
  return quests && quests->dialog_open();
}

}  // namespace client
