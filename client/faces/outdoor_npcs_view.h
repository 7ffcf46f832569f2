#pragma once
#include <utility>
#include <vector>

namespace engine {
class SceneTree;
}

namespace client {

// What the outdoor NPC manager offers the loading overlay. The manager node
// joins the group "outdoor_npcs_mgr" and implements this.
class OutdoorNpcsView {
 public:
  static constexpr const char* GROUP = "outdoor_npcs_mgr";
  virtual ~OutdoorNpcsView() = default;
  // The server answered and every NPC of the answer is created.
  virtual bool is_settled() const = 0;
  // Created, and created plus still waiting.
  virtual std::pair<int, int> progress() const = 0;
  virtual void expect_answer() = 0;
  virtual void poke() = 0;

  // The managers in the tree, in tree order: the one place that walks the group.
  static std::vector<OutdoorNpcsView*> all(engine::SceneTree& tree);
};

}  // namespace client
