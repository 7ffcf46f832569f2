#pragma once
// Finds a node of the scene tree by name and remembers it, for the nodes
// that many widgets look up again and again ("TouchControls", "AbilityBar",
// "PlayerProfile"...). What it remembers is state of the tree.
#include <string_view>

namespace engine {
class Node;
class SceneTree;
}  // namespace engine

namespace client {

class NodeCache {
 public:
  // The node of that name anywhere in the tree (the first in tree order,
  // from the tree's name index), or nullptr. A hit is remembered while the node lives in the tree under
  // that name; a miss is not, so the next call searches again.
  static engine::Node* find(engine::SceneTree& tree, std::string_view node_name);
  template <class T>
  static T* find(engine::SceneTree& tree, std::string_view node_name) {
    return dynamic_cast<T*>(find(tree, node_name));
  }
  // How many whole-tree searches ran (tests).
  static long searches();
  static void clear();
};

}  // namespace client
