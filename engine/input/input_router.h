#pragma once
#include <functional>
#include <vector>

#include "engine/core/input_event.h"
#include "engine/core/object.h"

namespace engine {

class Node;
class SceneTree;

// Routes one event through the tree's stages, in order:
//   _input (every node) → GUI (the control under the pointer or with focus)
//   → _unhandled_key_input (keys only) → _unhandled_input → world picking.
// Within a stage handlers run in reverse tree order (the topmost, most
// recently added node first); the first that accepts the event stops it.
// Nodes that cannot process (paused) do not see input.
class InputRouter {
 public:
  // The GUI stage; installed by the UI layer. Returns true when consumed.
  using GuiStage = std::function<bool(InputEvent&)>;
  void set_gui_stage(GuiStage stage) { _gui = std::move(stage); }
  // The last part of the unhandled stage: pointer picking of the world's
  // areas, installed by the physics layer. It sees only events nobody took.
  using PickStage = std::function<void(SceneTree&, InputEvent&)>;
  void set_pick_stage(PickStage stage) { _pick = std::move(stage); }

  // Feeds the program's action map first, then the stages.
  void dispatch(SceneTree& tree, InputEvent& event);

 private:
  void _collect(Node* n);
  std::vector<Ref<Node>> _order;  // reused between events
  GuiStage _gui;
  PickStage _pick;
};

InputRouter& input_router();

}  // namespace engine
