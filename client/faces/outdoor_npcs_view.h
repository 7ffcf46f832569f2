#pragma once
#include <utility>
#include <vector>

namespace engine {
class Node2D;
class SceneTree;
}  // namespace engine

namespace client {

// What the outdoor NPC manager offers the loading overlay. The manager node
// joins the group "outdoor_npcs_mgr" and implements this; each NPC it places
// joins NPC_GROUP.
class OutdoorNpcsView {
 public:
  static constexpr const char* GROUP = "outdoor_npcs_mgr";
  static constexpr const char* NPC_GROUP = "outdoor_npcs";
  virtual ~OutdoorNpcsView() = default;
  // The server answered and every NPC of the answer is created.
  virtual bool is_settled() const = 0;
  // Created, and created plus still waiting.
  virtual std::pair<int, int> progress() const = 0;
  virtual void expect_answer() = 0;
  virtual void poke() = 0;

  // The managers in the tree, in tree order: the one place that walks the group.
  static std::vector<OutdoorNpcsView*> all(engine::SceneTree& tree);
  // The placed NPCs in the tree, in the order they joined: the one place
  // that walks their group.
  static std::vector<engine::Node2D*> npcs(engine::SceneTree& tree);
};

}  // namespace client
