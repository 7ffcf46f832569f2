/*
 * Lists the HUD's windows and tells whether one besides the chat is showing, asking the tree's
 * group and keeping no list here.
 */
#include "client/hud/ui_layers.h"

#include "client/ui_kit/draggable_window.h"
#include "client/ui_kit/window_stack.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/control.h"

namespace client {

std::vector<engine::Control*> UiLayers::windows(engine::SceneTree& tree) { return DraggableWindow::members(tree); }

bool UiLayers::window_open(engine::SceneTree& tree) {
  for (engine::Control* c : windows(tree))
    if (c->get_name() != WindowStack::CHAT_WINDOW && c->is_visible()) return true;
  return false;
}

}  // namespace client
