#pragma once
#include <functional>
#include <vector>

#include "engine/core/input_event.h"
#include "engine/core/object.h"

namespace engine {

class Node;
class SceneTree;

// Routes one event through the tree's stages, in order:
//   _input → GUI (the control under the pointer or with focus)
//   → _unhandled_key_input (keys only) → _unhandled_input → world picking.
// A stage reaches only the nodes that listen to it (Node::set_process_input
// and friends); the tree keeps those lists in tree order, so an event costs
// the listeners, not the tree. Within a stage handlers run in reverse tree
// order (the topmost, most recently added node first); the first that
// accepts the event stops it. Nodes that cannot process (paused) do not see
// input. The GUI stage is the tree's own (SceneTree::gui_stage).
class InputRouter {
 public:
  // The last part of the unhandled stage: pointer picking of the world's
  // areas, installed by the physics layer. It sees only events nobody took.
  using PickStage = std::function<void(SceneTree&, InputEvent&)>;
  void set_pick_stage(PickStage stage) { _pick = std::move(stage); }

  // Feeds the program's action map first, then the stages.
  void dispatch(SceneTree& tree, InputEvent& event);

 private:
  // One reused buffer per nesting level (a handler may dispatch again).
  std::vector<std::vector<Ref<Node>>> _buffers;
  size_t _depth = 0;
  PickStage _pick;
};

InputRouter& input_router();

}  // namespace engine
