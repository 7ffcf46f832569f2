/*
 * Looks up nodes through the host's current scene tree, asked for on each call; without a tree
 * both lookups give null, which callers must handle.
 */
#include "client/ui/shared/presenters/presenter_host.h"

#include "client/util/node_cache.h"
#include "engine/core/scene_tree.h"

namespace client {

engine::Node* PresenterHost::find_node(const std::string& name) const {
  engine::SceneTree* t = tree();
  return t ? NodeCache::find(*t, name) : nullptr;
}

engine::Node* PresenterHost::first_in_group(const std::string& group) const {
  engine::SceneTree* t = tree();
  return t ? t->get_first_node_in_group(group) : nullptr;
}

}  // namespace client
