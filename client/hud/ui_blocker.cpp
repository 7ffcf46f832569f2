/*
 * Decides whether a pointer position belongs to the interface, either through the control the GUI
 * finds there or by testing window rectangles directly.
 */
#include "client/hud/ui_blocker.h"

#include "client/hud/ui_layers.h"
#include "client/ui_kit/draggable_window.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"

namespace client {

using namespace engine;

namespace {
// Climbs from the node itself to the root, so any depth inside a window counts.
bool in_visible_window(const Node* n) {
  for (; n; n = n->get_parent())
    if (n->is_in_group(DraggableWindow::GROUP))
      if (auto* c = dynamic_cast<const CanvasItem*>(n); c && c->is_visible_in_tree()) return true;
  return false;
}
}  // namespace

bool UiBlocker::blocks(const Control* c) {
  if (!c) return false;
  // Runs before the layout exemption, so a pass-through row inside a visible window still blocks.
  if (in_visible_window(c)) return true;
  // A row or column that lets the pointer pass is only layout.
  if (c->is_plain_layout_container() && c->get_mouse_filter() == MouseFilter::Pass) return false;
  return true;
}

bool UiBlocker::over_ui(SceneTree& tree) {
  Gui* gui = Gui::find(&tree);
  if (!gui) return false;
  return blocks(gui->control_at(gui->pointer_position()));
}

bool UiBlocker::over_window(SceneTree& tree, Vector2 position) {
  for (Control* c : UiLayers::windows(tree))
    if (c->is_visible_in_tree() && c->get_global_rect().has_point(position)) return true;
  return false;
}

}  // namespace client
