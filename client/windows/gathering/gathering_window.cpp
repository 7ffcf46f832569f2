/*
 * Hosts the gathering page in a draggable window and feeds it the craft levels held by the
 * crafting window's host. `_ready` builds the page and tries to link to that host; `open` tries
 * again, pushes the levels and asks for the nodes. Once linked, the host's signals push later
 * level changes and can open this window.
 */
#include "client/windows/gathering/gathering_window.h"

#include "client/ui_kit/hud_widgets.h"
#include "client/windows/crafting/craft_gather_host.h"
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
  // The base runs last, when the title bar path, the sizes and the body are already in place.
  DraggableWindow::_ready();
  // Made after the crafting window: its crafts (and its cells opening this
  // window) are wired from here on.
  _connect_crafts();
}

void GatheringWindow::open() {
  DraggableWindow::open();
  _connect_crafts();
  _take_levels();
  if (_page) _page->request_nodes();
}

CraftGatherHost* GatheringWindow::_crafts() const {
  return _crafting ? dynamic_cast<CraftGatherHost*>(_crafting.get()) : nullptr;
}

void GatheringWindow::_connect_crafts() {
  // Runs on ready and on each open, so a held `_crafting` ends it here; otherwise both signals
  // would be connected again.
  if (_crafting || !get_tree()) return;
  auto* host = engine::services::get<CraftGatherHost>();
  auto* n = host ? dynamic_cast<engine::Node*>(host) : nullptr;
  if (!n || !n->is_inside_tree()) return;
  _crafting = engine::Ref<engine::Node>(n);
  host->crafts_changed().connect(this, [this](const std::vector<CraftRecord>&) { _take_levels(); });
  host->gather_requested().connect(this, [this](const std::string&) { open(); });
}

void GatheringWindow::_take_levels() {
  CraftGatherHost* host = _crafts();
  // Without a page or a host nothing is sent and the page keeps the levels it has.
  if (!_page || !host) return;
  engine::Dict crafts = engine::Dict::array();
  for (const CraftRecord& c : host->held_crafts()) crafts.push_back(engine::Dict{{"id", c.id}, {"level", c.level}});
  _page->set_levels(crafts);
}

}  // namespace client
