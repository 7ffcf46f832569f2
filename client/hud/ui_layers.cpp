#include "client/hud/ui_layers.h"

#include "client/ui_kit/draggable_window.h"
#include "client/ui_kit/window_stack.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/control.h"

namespace client {

std::vector<engine::Control*> UiLayers::windows(engine::SceneTree& tree) {
  std::vector<engine::Control*> out;
  for (engine::Node* n : tree.get_nodes_in_group(DraggableWindow::GROUP))
    if (auto* c = dynamic_cast<engine::Control*>(n)) out.push_back(c);
  return out;
}

bool UiLayers::window_open(engine::SceneTree& tree) {
  for (engine::Control* c : windows(tree))
    if (c->get_name() != WindowStack::CHAT_WINDOW && c->is_visible()) return true;
  return false;
}

}  // namespace client
