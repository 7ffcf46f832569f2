/*
 * Places the target frame to the right of the player profile and moves it clear of the other fixed
 * items at the top of the screen. Size and visibility signals lead to a deferred place_top, which
 * collects the obstacles, positions the frame, stores the rectangles in use and then has the HUD
 * refit its notifications. band() separately works out the free horizontal span between the
 * profile and the items on the right.
 */
#include "client/hud/hud_clean.h"

#include <algorithm>

#include "client/hud/target_frame.h"
#include "client/hud/top_band.h"
#include "client/hud/ui_scale_manager.h"
#include "client/util/node_cache.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"

namespace client {

using engine::Control;
using engine::Rect2;

namespace {
// Gives null for a missing control and for a hidden one alike, so callers treat both as taking no
// room.
Control* visible_control(engine::SceneTree& tree, std::string_view name) {
  auto* c = dynamic_cast<Control*>(NodeCache::find(tree, name));
  return c && c->is_visible_in_tree() ? c : nullptr;
}
engine::Vector2 viewport(engine::SceneTree* tree) {
  if (engine::Gui* g = engine::Gui::find(tree)) return g->viewport_rect().size;
  return {1280, 720};
}
}  // namespace

HudClean::HudClean() : engine::Node(NODE_NAME) {}

Rect2 HudClean::below(Rect2 r, const std::vector<Rect2>& obstacles) { return TopBand::below(r, obstacles); }

void HudClean::_enter_tree() {
  set_name(NODE_NAME);
  // The signals are connected once per object; entering the tree again must not add a second set.
  if (_connected) return;
  _connected = true;
  engine::Ref<HudClean> self(this);
  // The work runs later, when this node may already be gone, so the reference is asked again
  // inside the deferred call.
  auto schedule = [self] {
    engine::call_deferred([self] {
      if (auto* c = self.get()) c->place_top();
    });
  };
  if (engine::Gui* g = engine::Gui::find(get_tree())) g->viewport_size_changed.connect(this, schedule);
  engine::call_deferred([self, schedule] {
    HudClean* c = self.get();
    if (!c || !c->get_tree()) return;
    // The top-band watch: the frames that decide the band.
    for (const char* name : {"PlayerProfile", "TargetFrame", "MinimapPanel", "MenuBar"})
      if (auto* ctl = dynamic_cast<Control*>(NodeCache::find(*c->get_tree(), name))) {
        ctl->resized.connect(c, schedule);
        ctl->visibility_changed.connect(c, schedule);
        ctl->item_rect_changed.connect(c, schedule);
      }
    c->place_top();
  });
}

std::vector<Rect2> HudClean::top_obstacles() const {
  std::vector<Rect2> obs;
  engine::SceneTree* tree = get_tree();
  if (!tree) return obs;
  for (const char* name : {"PlayerProfile", "MinimapPanel", "MinimapZoom", "GoldPanel", "PlaceLabel"})
    if (Control* c = visible_control(*tree, name)) obs.push_back(c->get_global_rect());
  const bool touch = UIScaleManager::is_touch_compact();
  if (Control* bar = visible_control(*tree, "MenuBar")) {
    // The bag row is found by position, as the first child of the bar's first child, so reordering
    // those children changes which rectangle counts as an obstacle.
    if (!bar->get_children().empty())
      if (auto* column = dynamic_cast<Control*>(bar->get_children().front()); column && !column->get_children().empty())
        if (auto* bag_row = dynamic_cast<Control*>(column->get_children().front()))
          obs.push_back(bag_row->get_global_rect());
    if (auto* row = dynamic_cast<Control*>(bar->find_child("Row")); row && row->is_visible_in_tree() && !touch)
      obs.push_back(row->get_global_rect());
  }
  if (Control* dock = visible_control(*tree, "Dock_right"); dock && !touch) {
    const Rect2 r = dock->get_global_rect();
    // A strip one pixel high along the dock's top edge stands for it, not its full height.
    obs.push_back(Rect2(r.position.x, r.position.y, r.size.x, 1));
  }
  return obs;
}

std::pair<float, float> HudClean::band() const {
  engine::SceneTree* tree = get_tree();
  const engine::Vector2 vp = viewport(tree);
  float left = 232 + 8;
  float right = vp.x - 12;
  if (tree) {
    if (Control* p = visible_control(*tree, "PlayerProfile")) left = p->get_global_rect().end().x + 8;
    // Only items that start above y 200 narrow the band; one placed lower leaves the right edge
    // alone.
    for (const char* name : {"MinimapZoom", "MinimapPanel", "GoldPanel"})
      if (Control* c = visible_control(*tree, name); c && c->get_global_rect().position.y < 200)
        right = std::min(right, c->get_global_rect().position.x - 8);
    if (Control* dock = visible_control(*tree, "Dock_right"); dock && !UIScaleManager::is_touch_compact())
      right = std::min(right, dock->get_global_rect().position.x - 8);
  }
  // Keeps the band at least MIN_BAND wide even when the sides overlap: left 600 and right 500 give
  // 600 to 700.
  return {left, std::max(right, left + MIN_BAND)};
}

void HudClean::place_top() {
  engine::SceneTree* tree = get_tree();
  if (!tree || UIScaleManager::is_touch_compact() || _placing) return;
  auto* profile = dynamic_cast<Control*>(NodeCache::find(*tree, "PlayerProfile"));
  auto* frame = dynamic_cast<TargetFrame*>(NodeCache::find(*tree, "TargetFrame"));
  if (!profile || !frame) return;
  _placing = true;
  if (engine::Button* close = frame->close_button()) {
    auto* touch = dynamic_cast<engine::CanvasItem*>(NodeCache::find(*tree, "TouchControls"));
    close->set_visible(!(touch && touch->is_visible_in_tree()));
  }
  const std::vector<Rect2> obs = top_obstacles();
  const Rect2 pr = profile->get_global_rect();
  // A wider custom minimum is kept, while the height goes back to 0 so that the content decides
  // it.
  frame->set_custom_minimum_size({std::max(frame->get_custom_minimum_size().x, 300.0f), 0});
  const engine::Vector2 size = frame->get_combined_minimum_size();
  const Rect2 tr = below(Rect2(pr.end().x + 10, 12, size.x, size.y), obs);
  frame->set_global_position(tr.position);
  std::vector<Rect2> used = obs;
  // A hidden frame is still positioned, but its rectangle is not reported as used.
  if (frame->is_visible_in_tree()) used.push_back(tr);
  // Stored before the refit below, so that top_used() already returns the new rectangles during
  // it.
  _top_used = used;
  if (auto* hud = dynamic_cast<HUD*>(get_parent() ? get_parent()->get_node_or_null("HUD") : nullptr))
    hud->_fit_notifications();
  _placing = false;
}

}  // namespace client
