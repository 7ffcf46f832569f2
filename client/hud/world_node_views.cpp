/*
 * Lets callers reach the touch controls, the monster manager and the outdoor NPC nodes without
 * holding pointers to them. The two single objects come from the service registry, and the NPC
 * lists from walking scene groups afresh on each call.
 */
#include "client/faces/monster_manager_view.h"
#include "client/faces/outdoor_npcs_view.h"
#include "client/faces/touch_controls_view.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/render/node_2d.h"

namespace client {

// Both install themselves when they enter the tree; the tree's registry
// answers for it.
TouchControlsView* TouchControlsView::find(engine::SceneTree&) { return engine::services::get<TouchControlsView>(); }

MonsterManagerView* MonsterManagerView::find(engine::SceneTree&) { return engine::services::get<MonsterManagerView>(); }

// False both without a manager and with one that has no target.
bool MonsterManagerView::has_target(engine::SceneTree& tree) {
  const MonsterManagerView* mm = find(tree);
  return mm && mm->get_target().has_value();
}

std::vector<OutdoorNpcsView*> OutdoorNpcsView::all(engine::SceneTree& tree) {
  std::vector<OutdoorNpcsView*> out;
  // Group membership says nothing about a node's type, so the cast drops members of another class.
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
