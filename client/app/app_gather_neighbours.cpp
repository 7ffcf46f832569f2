#include "client/app/app_gather_neighbours.h"

#include "client/quest/quest_client.h"
#include "client/util/node_cache.h"
#include "client/windows/rift/rift_hud.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

namespace client {

bool AppGatherNeighbours::inside() const {
  engine::SceneTree* tree = get_tree();
  auto* rift = tree ? NodeCache::find<RiftHud>(*tree, RiftHud::NODE_NAME) : nullptr;
  return rift && !rift->inside().empty();
}

bool AppGatherNeighbours::dialog_open() const {
  auto* quests = engine::services::get<QuestClient>();
  return quests && quests->dialog_open();
}

}  // namespace client
