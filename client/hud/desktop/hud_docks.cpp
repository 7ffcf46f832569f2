/*
 * Builds two docks under the HUD on first entering the tree, adopts its panels in a deferred call,
 * then lays everything out again on a timer and on each viewport resize. `_panels` maps an id to
 * its current control, and `_free_at` holds the wanted corner of those outside a dock. A drag
 * begins in the panel's own input signal, is followed in _input, and ends either in _dock or as a
 * free corner; both endings write the settings. Panels are owned by their parent node, so each
 * move between dock and HUD passes that ownership on.
 */
#include "client/hud/desktop/hud_docks.h"

#include "client/faces/chat_face.h"
#include "client/hud/desktop/hud_layer.h"
#include "client/hud/frames/target_extras.h"
#include "client/faces/hud_place_views.h"
#include "client/hud/top/menu_bar.h"
#include "client/hud/ui_layers.h"
#include "client/hud/ui_scale_manager.h"
#include "client/util/node_cache.h"
#include "client/util/settings_store.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/timer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/gui.h"

namespace client {

using engine::Control;
using engine::Vector2;
using M = HudDocksModel;

HudDocks::HudDocks() : engine::Node(NODE_NAME) {}

// The fixed size stands in when the tree has no Gui, so the placement sums still have a viewport
// to work with.
Vector2 HudDocks::_viewport() const {
  if (engine::Gui* g = engine::Gui::find(get_tree())) return g->viewport_rect().size;
  return {1280, 720};
}

// The services are installed on every entry, the rest is built once. The HUD must already be
// installed at the first entry: `_started` is set before it is looked up, so later entries do not
// try again.
void HudDocks::_enter_tree() {
  set_name(NODE_NAME);
  // The one pair of docks: the HUD's placement reads them typed.
  engine::services::install<HudDocks>(this);
  engine::services::install<HintDockFace>(this);
  if (_started) return;
  _started = true;
  HUD* hud = engine::services::get<HUD>();
  if (!hud) return;
  _hud = engine::Ref<HUD>(hud);
  for (const char* id : {M::RIGHT, M::LOOT}) {
    auto* d = hud->add_child<engine::VBoxContainer>(std::string("Dock_") + id);
    d->add_to_group(GROUP);
    d->add_theme_constant_override("separation", int(M::SEPARATION));
    // The dock's empty area must not swallow clicks meant for what lies behind it; the panels
    // inside take the mouse themselves.
    d->set_mouse_filter(engine::MouseFilter::Ignore);
    if (std::string_view(id) == M::LOOT) {
      d->set_custom_minimum_size({M::DOCK_W, M::LOOT_H});
      // The loot dock has a fixed height and packs its content against the bottom, while the right
      // dock grows with what it holds.
      d->set_alignment(engine::BoxAlignment::End);
    } else {
      d->set_custom_minimum_size({M::DOCK_W, 0});
    }
    _docks.emplace_back(id, engine::Ref<engine::VBoxContainer>(d));
  }
  if (engine::Gui* g = engine::Gui::find(get_tree())) g->viewport_size_changed.connect(this, [this] { _place(); });
  auto* timer = add_child<engine::Timer>("PlaceTimer");
  timer->set_wait_time(M::PLACE_EVERY_S);
  timer->timeout.connect(this, [this] { _place(); });
  timer->start();
  set_process_input(true);
  engine::Ref<HudDocks> self(this);
  // Registration moves nodes between parents, so it waits until the current tree work is over. By
  // then this node may be gone or out of the tree, hence both checks.
  engine::call_deferred([self] {
    if (auto* d = self.get(); d && d->get_tree()) d->_register_own();
  });
}

void HudDocks::_register_own() {
  engine::SceneTree* tree = get_tree();
  if (!tree) return;
  if (QuestTracker* quest = _hud ? _hud->quest_tracker() : nullptr) {
    _quest = quest;
    register_panel("quest", quest, M::RIGHT);
  }
  if (UIScaleManager::is_touch_compact())
    if (auto* feed = dynamic_cast<Control*>(NodeCache::find(*tree, "ChatFeed"))) register_panel("chatfeed", feed, M::RIGHT);
  LootFeedView* loot_view = engine::services::get<LootFeedView>();
  if (Control* loot = loot_view ? loot_view->loot_feed() : nullptr) register_panel("loot", loot, M::LOOT);
  // Places at once, so the newly docked panels need not wait for the timer's first tick.
  _place();
}

engine::VBoxContainer* HudDocks::dock(const std::string& id) const {
  for (const auto& [name, ref] : _docks)
    if (name == id) return ref.get();
  return nullptr;
}

Control* HudDocks::hint_dock() const { return dock(M::RIGHT); }

engine::Node* HudDocks::hint_follows() const { return _quest.get(); }

Control* HudDocks::panel(const std::string& id) const {
  auto it = _panels.find(id);
  return it == _panels.end() ? nullptr : it->second.get();
}

// Saves on every call, so a choice is written as soon as it is made.
void HudDocks::_store(const std::string& id, const std::string& value) {
  SettingsStore::set_value(M::SECTION, M::KEY_PREFIX + id, value);
  SettingsStore::save();
}

void HudDocks::register_panel(const std::string& id, Control* panel, const std::string& default_dock) {
  if (!panel) return;
  // Must be worked out before `_panels` is overwritten: it tells whether this same control is
  // already registered under the id, and so already has its input connected. Afterwards the
  // comparison would always hold and no panel could be dragged.
  const bool routed = _panels.count(id) && _panels[id].get() == panel;
  _panels[id] = engine::Ref<Control>(panel);
  const std::string stored = SettingsStore::get_string(M::SECTION, M::KEY_PREFIX + id);
  const M::Stored s = M::parse(stored);
  if (s.free) {
    // The corner is kept as stored and only the shown position is clamped, so a panel pushed in by
    // a small window returns when the window grows.
    _free_at[id] = *s.free;
    _free(panel, M::clamp_free(*s.free, _viewport()));
  } else {
    if (stored.rfind("free:", 0) == 0)
      engine::log_warning("[HudDocks] posição guardada inválida para '" + id + "': " + stored);
    // A dock name that matches no dock falls back to the default. _dock then stores that default,
    // so an unusable value is replaced in the settings.
    const std::string dock_id = s.dock && dock(*s.dock) ? *s.dock : default_dock;
    _dock(id, panel, dock_id, -1);
  }
  if (routed) return;
  panel->set_mouse_filter(engine::MouseFilter::Stop);
  engine::Ref<Control> ref(panel);
  panel->gui_input.connect(this, [this, id, ref](const engine::InputEvent& e) {
    // The connection stays on a control even after another one takes over its id; this check
    // ignores presses from the replaced one.
    if (_panels.count(id) && _panels[id].get() == ref.get()) _on_input(id, e);
  });
}

// Makes the panel a direct child of the HUD and puts its corner at `at`. A panel without a parent
// is left alone, since there is no owner to take it from. It does not touch `_free_at` or the
// settings; the callers do that.
void HudDocks::_free(Control* panel, Vector2 at) {
  HUD* hud = _hud.get();
  if (!hud) return;
  if (panel->get_parent() != hud) {
    if (engine::Node* p = panel->get_parent()) hud->add_child(p->remove_child(panel));
    else return;
  }
  panel->set_anchors_preset(engine::LayoutPreset::TopLeft);
  panel->set_global_position(at);
}

void HudDocks::_dock(const std::string& id, Control* panel, const std::string& dock_id, int index) {
  engine::VBoxContainer* d = dock(dock_id);
  if (!d) return;
  // Dropping the free corner stops _place from treating the panel as a free one.
  _free_at.erase(id);
  if (panel->get_parent() != d) {
    std::unique_ptr<engine::Node> owned;
    if (engine::Node* p = panel->get_parent()) owned = p->remove_child(panel);
    if (!owned) return;
    d->add_child(std::move(owned));
  }
  // A negative index leaves the order as it is. The count already includes the panel, so with two
  // others the highest index is 2, the last place.
  if (index >= 0) d->move_child(panel, std::min(index, int(d->get_child_count()) - 1));
  panel->set_anchors_preset(engine::LayoutPreset::TopLeft);
  // Clears the offsets left over from a free position.
  for (engine::Side side : {engine::SIDE_LEFT, engine::SIDE_TOP, engine::SIDE_RIGHT, engine::SIDE_BOTTOM})
    panel->set_offset(side, 0);
  // In the right dock a narrower panel hugs the right edge; in the loot dock it fills the width.
  panel->set_h_size_flags(dock_id == M::RIGHT ? engine::SIZE_SHRINK_END : engine::SIZE_FILL);
  _store(id, M::dock_value(dock_id));
}

// Only notes a possible drag; the panel stays put until _input sees enough movement. `grab` is the
// press measured from the panel's corner: pressing at (110, 60) on a panel at (100, 50) gives (10,
// 10), so a pointer at (300, 200) later puts the corner at (290, 190) before clamping.
void HudDocks::_on_input(const std::string& id, const engine::InputEvent& e) {
  Control* panel = this->panel(id);
  if (!panel || !(e.type == engine::InputType::MouseButton && e.button == engine::MOUSE_LEFT && e.pressed)) return;
  const Vector2 at(e.x, e.y);
  _drag = Drag{id, at, false, at - panel->get_global_position()};
}

void HudDocks::_input(engine::InputEvent& e) {
  if (!_drag) return;
  const std::string id = _drag->id;
  Control* panel = this->panel(id);
  if (!panel) {
    _drag.reset();
    return;
  }
  const Vector2 at(e.x, e.y);
  if (e.type == engine::InputType::MouseMotion) {
    if (!_drag->active && M::drag_starts(_drag->press, at)) {
      _drag->active = true;
      // The position is read before the panel changes parent, so it leaves the dock without a
      // jump.
      _free(panel, panel->get_global_position());
    }
    if (_drag->active) panel->set_global_position(M::clamp_free(at - _drag->grab, _viewport()));
    return;
  }
  if (e.type == engine::InputType::MouseButton && e.button == engine::MOUSE_LEFT && !e.pressed) {
    const std::optional<Drag> drag = _drag;
    _drag.reset();
    // A press that never became a drag is a plain click: the event is not accepted and nothing is
    // stored.
    if (!drag->active) return;
    e.accept();
    const Vector2 c = panel->get_global_rect().center();
    std::vector<M::DockSpot> spots;
    for (const auto& [dock_id, ref] : _docks) {
      engine::VBoxContainer* d = ref.get();
      if (!d) continue;
      M::DockSpot s{dock_id, d->get_global_rect(), {}};
      // Only the other panels' centres count, so the index is the place among them.
      for (auto* child : d->get_children())
        if (auto* other = dynamic_cast<Control*>(child); other && other != panel)
          s.other_centres_y.push_back(other->get_global_rect().center().y);
      spots.push_back(std::move(s));
    }
    const M::Drop drop = M::drop(c, spots);
    if (!drop.dock.empty()) {
      _dock(id, panel, drop.dock, drop.index);
      return;
    }
    // The exact corner is kept here, while the settings get whole pixels.
    _free_at[id] = panel->get_global_position();
    _store(id, M::free_value(panel->get_global_position()));
  }
}

// Safe to repeat, as it sets positions outright instead of adding to them. It may call
// register_panel, which does not call back into it.
void HudDocks::_place() {
  HUD* hud = _hud.get();
  engine::SceneTree* tree = get_tree();
  if (!hud || !tree) return;
  const Vector2 vp = _viewport();
  const bool touch = UIScaleManager::is_touch_compact();
  if (auto* right = dock(M::RIGHT)) {
    right->set_visible(true);
    right->set_custom_minimum_size({M::DOCK_W, right->get_custom_minimum_size().y});
    right->set_global_position(M::right_at(vp, touch));
    // Height 0 lets the container shrink to its content's minimum after a panel has left or got
    // smaller.
    right->set_size({M::DOCK_W, 0});
  }
  // The rules below hold for docked panels: the phone layout takes them
  // out of the docks and places them itself.
  auto docked = [this](Control* c) {
    for (const auto& [dock_id, ref] : _docks)
      if (ref && c->get_parent() == ref.get()) return true;
    return false;
  };
  if (Control* quest = panel("quest"); quest && docked(quest)) {
    bool boss = false, rift = false, bar_open = false;
    if (auto* x = engine::services::get<TargetExtras>(); x && x->_boss) boss = x->_boss->is_visible_in_tree();
    if (auto* r = engine::services::get<RiftView>())
      if (Control* plate = r->_plate()) rift = plate->is_visible_in_tree();
    if (auto* bar = engine::services::get<MenuBar>()) bar_open = bar->_open;
    // Visibility is set on touch only; on desktop this pass leaves it as it finds it.
    if (touch) quest->set_visible(!M::quest_hidden(touch, UiLayers::window_open(*tree), rift, boss, bar_open));
    if (QuestTracker* q = _quest.get(); q && q == quest) q->set_compact(touch, M::DOCK_W);
  }
  if (Control* feed = panel("chatfeed")) {
    if (!touch) {
      // After a switch from touch to desktop, a feed still in the right dock goes back to the HUD
      // and is forgotten. The branch below adopts it again on touch.
      if (feed->get_parent() == dock(M::RIGHT)) {
        _panels.erase("chatfeed");
        if (engine::Node* p = feed->get_parent()) hud->add_child(p->remove_child(feed));
      }
    }
  } else if (touch) {
    if (auto* f = dynamic_cast<Control*>(NodeCache::find(*tree, "ChatFeed"))) register_panel("chatfeed", f, M::RIGHT);
  }
  // Looked up afresh, because the step above may have just removed or registered the feed.
  if (Control* feed = panel("chatfeed"); feed && docked(feed))
    if (auto* view = dynamic_cast<ChatFeedFace*>(feed)) view->set_width(M::DOCK_W);
  if (auto* loot = dock(M::LOOT)) {
    loot->set_global_position(M::loot_at(vp));
    loot->set_size({M::DOCK_W, M::LOOT_H});
  }
  // Free panels stay reachable on a smaller window; the stored corner is kept.
  // A panel another layout took out of the HUD layer is left to it.
  for (const auto& [id, at] : _free_at)
    if (Control* p = panel(id); p && p->get_parent() == hud && !(_drag && _drag->active && _drag->id == id))
      p->set_global_position(M::clamp_free(at, vp));
  hud->_fit_notifications();
}

}  // namespace client
