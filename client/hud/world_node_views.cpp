#include "client/faces/monster_manager_view.h"
#include "client/faces/outdoor_npcs_view.h"
#include "client/faces/touch_controls_view.h"
#include "client/util/node_cache.h"
#include "engine/core/scene_tree.h"
#include "engine/render/node_2d.h"

namespace client {

TouchControlsView* TouchControlsView::find(engine::SceneTree& tree) {
  return NodeCache::find<TouchControlsView>(tree, NODE_NAME);
}

MonsterManagerView* MonsterManagerView::find(engine::SceneTree& tree) {
  return NodeCache::find<MonsterManagerView>(tree, NODE_NAME);
}

bool MonsterManagerView::has_target(engine::SceneTree& tree) {
  const MonsterManagerView* mm = find(tree);
  return mm && mm->get_target().has_value();
}

std::vector<OutdoorNpcsView*> OutdoorNpcsView::all(engine::SceneTree& tree) {
  std::vector<OutdoorNpcsView*> out;
  for (engine::Node* n : tree.get_nodes_in_group(GROUP))
    if (auto* m = dynamic_cast<OutdoorNpcsView*>(n)) out.push_back(m);
  return out;
}

std::vector<engine::Node2D*> OutdoorNpcsView::npcs(engine::SceneTree& tree) {
  std::vector<engine::Node2D*> out;
  for (engine::Node* n : tree.get_nodes_in_group(NPC_GROUP))
    if (auto* npc = dynamic_cast<engine::Node2D*>(n)) out.push_back(npc);
  return out;
}

}  // namespace client
