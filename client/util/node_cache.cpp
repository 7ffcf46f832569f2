/*
 * Answers lookups by node name from a map kept per tree and falls back to the tree's own name
 * search, checking a remembered entry again before handing it out.
 */
#include "client/util/node_cache.h"

#include <map>
#include <string>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

namespace client {
namespace {

struct State {
  std::map<std::string, engine::Ref<engine::Node>, std::less<>> nodes;
  long searches = 0;
};
// State of the tree: what a tree remembers ends with it.
State& state() { return engine::services::state<State>(); }

}  // namespace

engine::Node* NodeCache::find(engine::SceneTree& tree, std::string_view node_name) {
  State& s = state();
  if (auto it = s.nodes.find(node_name); it != s.nodes.end()) {
    engine::Node* n = it->second.get();
    // An entry whose node is gone, has left this tree or was renamed goes on to the search; a hit
    // there overwrites it.
    if (n && n->get_tree() == &tree && n->get_name() == node_name) return n;
  }
  ++s.searches;
  engine::Node* hit = tree.find_node_by_name(node_name);
  if (hit) s.nodes[std::string(node_name)] = engine::Ref<engine::Node>(hit);
  return hit;
}

long NodeCache::searches() { return state().searches; }
void NodeCache::clear() { state() = State{}; }

}  // namespace client
