#include "client/hud/ui_layers.h"

#include "client/ui_kit/draggable_window.h"
#include "client/ui_kit/window_stack.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas_item.h"

namespace client {

bool UiLayers::window_open(engine::SceneTree& tree) {
  for (engine::Node* n : tree.get_nodes_in_group(DraggableWindow::GROUP)) {
    if (n->get_name() == WindowStack::CHAT_WINDOW) continue;
    if (auto* c = dynamic_cast<engine::CanvasItem*>(n); c && c->is_visible()) return true;
  }
  return false;
}

}  // namespace client
