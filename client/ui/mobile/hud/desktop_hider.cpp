/*
 * Finds the desktop HUD's nodes and keeps them hidden through two lists of references that may go
 * null. scan rebuilds _listed by node name, while guard collects windows in _guarded by class.
 * node_added catches nodes that arrive between scans. hide_step and guard_step apply the hiding
 * again on each call, because the nodes stay alive and may be shown again.
 */
#include "client/ui/mobile/hud/desktop_hider.h"

#include <algorithm>
#include <array>

namespace client {

bool DesktopHideLists::is_old_widget(std::string_view name) {
  return std::find(OLD_WIDGETS.begin(), OLD_WIDGETS.end(), name) != OLD_WIDGETS.end();
}

bool DesktopHideLists::is_old_window(std::string_view class_name) {
  return std::find(OLD_WINDOWS.begin(), OLD_WINDOWS.end(), class_name) != OLD_WINDOWS.end();
}

}  // namespace client

#include "client/faces/desktop_hud_view.h"
#include "client/input/touch_controls.h"
#include "engine/core/node.h"
#include "engine/core/services.h"
#include "engine/render/canvas_item.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/control.h"

namespace client {

void DesktopHider::_hide(engine::Node* n) {
  if (auto* item = dynamic_cast<engine::CanvasItem*>(n)) {
    if (item->is_visible()) item->set_visible(false);
  } else if (auto* layer = dynamic_cast<engine::CanvasLayer*>(n)) {
    if (!layer->is_visible()) return;
    // Reached only when the layer was still visible, so an already hidden one is not deactivated
    // again on each pass.
    if (auto* touch = dynamic_cast<TouchControls*>(layer)) touch->set_active(false);
    layer->set_visible(false);
  }
}

void DesktopHider::scan() {
  // Starting afresh drops dead references and the entries node_added has appended since the last
  // scan, which would otherwise pile up.
  _listed.clear();
  // The first node of each name in the world's order, as a name search
  // finds it, but never one of the touch HUD's own: its screens have a
  // "TopBar" too.
  constexpr size_t N = DesktopHideLists::OLD_WIDGETS.size();
  std::array<bool, N> found{};
  size_t left = N;
  std::vector<engine::Node*> stack;
  const auto push_children = [&stack](const engine::Node& n) {
    // Pushed last to first, so the stack pops the children in their own order and the walk is
    // depth-first, parents before children.
    for (int i = n.get_child_count(); i-- > 0;) stack.push_back(n.get_child(i));
  };
  push_children(_world);
  while (!stack.empty() && left > 0) {
    engine::Node* n = stack.back();
    stack.pop_back();
    if (n == _own) continue;
    const auto& names = DesktopHideLists::OLD_WIDGETS;
    const size_t at = size_t(std::find(names.begin(), names.end(), std::string_view(n->get_name())) - names.begin());
    // at equals N for a name not in the list. found keeps later nodes of the same name out, and
    // left ends the walk early once each name has been seen.
    if (at < N && !found[at]) {
      found[at] = true;
      --left;
      _listed.emplace_back(n);
    }
    push_children(*n);
  }
  // The experience bars come from the view itself, not from the name list, and are added after the
  // walk so that they join the same hiding pass.
  if (engine::services::has<DesktopHudView>())
    for (engine::Control* bar : engine::services::get<DesktopHudView>()->xp_bars()) _listed.emplace_back(bar);
  hide_step();
}

void DesktopHider::hide_step() {
  for (const auto& r : _listed)
    if (engine::Node* n = r.get()) _hide(n);
}

bool DesktopHider::guard(engine::Node* node) {
  auto* item = dynamic_cast<engine::CanvasItem*>(node);
  if (!item || !DesktopHideLists::is_old_window(node->get_class())) return false;
  // A window already marked still returns true, so callers treat it as handled, but it is not
  // added to _guarded a second time.
  if (node->has_meta(DesktopHideLists::GUARD_MARK)) return true;
  node->set_meta(DesktopHideLists::GUARD_MARK, engine::Dict(true));
  _guarded.emplace_back(node);
  return true;
}

void DesktopHider::guard_all() {
  std::vector<engine::Node*> stack{&_world};
  while (!stack.empty()) {
    engine::Node* n = stack.back();
    stack.pop_back();
    if (n == _own) continue;
    // This only marks and collects; the windows are hidden by the next guard_step.
    guard(n);
    for (engine::Node* c : n->get_children()) stack.push_back(c);
  }
}

void DesktopHider::node_added(engine::Node* node) {
  // guard runs last in this condition, so nodes of the touch HUD are never marked. A window it
  // accepts stops here and is left to guard_step.
  if (!node || (_own && (_own == node || _own->is_ancestor_of(node))) || guard(node)) return;
  if (!DesktopHideLists::is_old_widget(node->get_name())) return;
  _listed.emplace_back(node);
  _hide(node);
}

void DesktopHider::guard_step() {
  for (const auto& r : _guarded) {
    engine::Node* n = r.get();
    // References to freed windows stay in the list and are skipped.
    if (!n) continue;
    auto* item = static_cast<engine::CanvasItem*>(dynamic_cast<engine::CanvasItem*>(n));
    // A guarded window keeps its logic but takes no focus or input.
    if (auto* c = dynamic_cast<engine::Control*>(n)) {
      if (c->get_focus_mode() != engine::FocusMode::None) c->set_focus_mode(engine::FocusMode::None);
      if (c->has_focus()) c->release_focus();
      if (c->get_mouse_filter() != engine::MouseFilter::Ignore) c->set_mouse_filter(engine::MouseFilter::Ignore);
    }
    if (item && item->is_visible()) item->set_visible(false);
  }
}

}  // namespace client
