#include "client/windows/gathering/gathering_window.h"

#include "client/ui_kit/hud_widgets.h"
#include "client/windows/gathering/gathering_neighbours.h"
#include "client/windows/gathering/gathering_page.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

namespace client {

GatheringWindow::GatheringWindow() : DraggableWindow(NODE_NAME) {}

void GatheringWindow::_ready() {
  title_bar_path = "Margin/VBox/TitleBar";
  auto_scroll = false;  // the page scrolls its own list
  min_window_size = {460, 480};
  set_custom_minimum_size(min_window_size);
  set_size(min_window_size);
  WindowBody body = HudWidgets::window_body(this, TITLE);
  _page = body.body->add_child<GatheringPage>();
  DraggableWindow::_ready();
}

void GatheringWindow::open() {
  DraggableWindow::open();
  _take_levels();
  if (auto* crafts = engine::services::get<GatheringCrafts>(); crafts && !_crafts_connected) {
    _crafts_connected = true;
    crafts->crafts_changed().connect(this, [this] { _take_levels(); });
  }
  if (_page) _page->request_nodes();
}

void GatheringWindow::_take_levels() {
  auto* crafts = engine::services::get<GatheringCrafts>();
  if (_page && crafts) _page->set_levels(crafts->crafts());
}

bool GatheringWindow::open_in(engine::SceneTree& tree) {
  auto* w = dynamic_cast<GatheringWindow*>(tree.find_node_by_name(NODE_NAME));
  if (!w) return false;
  w->open();
  return true;
}

}  // namespace client
