/*
 * Connects the basic-attack messages and the touch attack button to the style window, the unlock
 * toast and the "NOVA" labels. An unlock message feeds the toast queue and the mark list; _process
 * then advances both each frame and turns their results into nodes. The frame time summed in _now
 * is the single clock behind toasts, marks and the search for the touch layer. The window and
 * toast exist only after setup has been given a layer, so the code using them tests for that
 * first.
 */
#include "client/hud/bars/basic_attack_ui.h"

#include <algorithm>
#include <cmath>

#include "client/hud/bars/ability_bar.h"
#include "client/hud/bars/basic_attack_window.h"
#include "client/hud/hud_manager.h"
#include "client/faces/skill_icon_source.h"
#include "client/faces/monster_manager_view.h"
#include "client/faces/touch_controls_view.h"
#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/gui.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/panel_container.h"

namespace client {
BasicAttackUi::BasicAttackUi() : engine::Node(NODE_NAME) {}

void BasicAttackUi::_ready() {
  // Both handlers are connected before the request goes out, so its answer finds a listener.
  // Without a network the node still processes frames.
  if (NetworkClient* net = BasicAttackWindow::network()) {
    net->skill_unlocked_received.connect(this, [this](const engine::Dict& m) { on_unlocked(m); });
    net->basic_attack_list_received.connect(this, [this](const engine::Dict& m) { on_list(m); });
    net->send_basic_attack_request();
  }
  set_process(true);
}

void BasicAttackUi::setup(engine::Node* layer) {
  if (!layer) return;
  _window = layer->add_child<BasicAttackWindow>();
  auto* toast = layer->add_child<engine::PanelContainer>("UnlockToast");
  toast->set_theme_type_variation("ElevatedPanel");
  // The toast and its row and icon ignore the mouse so that clicks reach whatever lies beneath
  // them.
  toast->set_mouse_filter(engine::MouseFilter::Ignore);
  toast->set_visible(false);
  toast->set_z_index(TOAST_Z);  // over the windows the player raises on the same layer
  auto* row = toast->add_child<engine::HBoxContainer>("Row");
  row->add_theme_constant_override("separation", 8);
  row->set_mouse_filter(engine::MouseFilter::Ignore);
  _toast_icon = row->add_child<engine::TextureRect>("Icon");
  _toast_icon->set_custom_minimum_size({40, 40});
  _toast_icon->set_expand_mode(engine::ExpandMode::IgnoreSize);
  _toast_icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
  _toast_icon->set_mouse_filter(engine::MouseFilter::Ignore);
  _toast_label = row->add_child<engine::Label>("Text");
  _toast_label->set_vertical_alignment(engine::VAlignment::Center);
  _toast_label->set_theme_type_variation("HeaderLabel");
  _toast_label->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  // Assigned last, once icon and label exist: _process tests only this pointer before using all
  // three.
  _toast = toast;
}

void BasicAttackUi::open_style_window() {
  if (_window) _window->open();
}

// The list's content is not read here; its first arrival is just the moment for the hint, and the
// flag keeps later lists from repeating it.
void BasicAttackUi::on_list(const engine::Dict&) {
  if (_hint_shown) return;
  _hint_shown = true;
  if (auto* hud = engine::services::get<HUDManager>()) hud->notify(BasicAttackModel::HINT, Palette::TEXT_DIM);
}

void BasicAttackUi::on_unlocked(const engine::Dict& message) {
  for (const engine::Dict& skill : engine::array_ref(message, "skills")) {
    if (!skill.is_object()) continue;
    _toasts.push(skill);
    // The mark is tried later rather than now, because the skill may not be on the bar yet when
    // the message comes.
    _marks.unlock(engine::get_str(skill, "id"), _now);
    if (auto* hud = engine::services::get<HUDManager>())
      hud->notify(BasicAttackModel::unlocked_text(skill), Palette::GOLD_BRIGHT);
  }
}

engine::Label* BasicAttackUi::_mark_on(engine::Node* slot, int position) const {
  // Position and parent must both match, so a label hanging under a different slot node is not
  // taken for this one. References whose label is gone are passed over.
  for (const auto& [at, ref] : _mark_labels)
    if (engine::Label* l = ref.get(); l && at == position && l->get_parent() == slot)
      return l;
  return nullptr;
}

void BasicAttackUi::_process(double dt) {
  _now += dt;
  engine::SceneTree* tree = get_tree();
  // The touch layer may come later than this node: looked for every 0.5 s
  // until it exists, then listened to once.
  if (!_hooked && tree && _now >= _hook_next) {
    _hook_next = _now + HOOK_RETRY_S;
    if (TouchControlsView* touch = TouchControlsView::find(*tree)) {
      _hooked = true;
      touch->attack_style_pressed.connect(this, [this] {
        engine::SceneTree* t = get_tree();
        // The tree is fetched again because this runs at a later press, not during the search.
        // With a target the press leaves the window closed.
        if (t && !MonsterManagerView::has_target(*t)) open_style_window();
      });
    }
  }
  // Marks: the first bar slot holding the skill, tried again while it is not there.
  AbilityBar* bar = tree ? engine::services::get<AbilityBar>() : nullptr;
  const auto slot_of = [bar](std::string_view id) {
    // Without a bar each due try fails and is used up, so an unlock is dropped after five of them.
    if (!bar) return -1;
    for (AbilitySlot* s : bar->_get_slots())
      if (s->ability() && s->ability()->id == id) return s->slot_index();
    return -1;
  };
  // The bar needs no null test in this loop: step returns a position only if slot_of found one,
  // which takes a bar.
  for (int position : _marks.step(_now, slot_of)) {
    auto* mark = bar->slot(position)->add_child<engine::Label>("NewMark", "NOVA");
    mark->set_theme_type_variation("SmallLabel");
    mark->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
    mark->add_theme_color_override("font_outline_color", Palette::BG_DEEPEST);
    mark->add_theme_constant_override("outline_size", 4);
    mark->set_mouse_filter(engine::MouseFilter::Ignore);
    // The negative y lifts the label above the slot's top edge, clear of most of the icon.
    mark->set_position({2, -14});
    _mark_labels.emplace_back(position, engine::Ref<engine::Label>(mark));
  }
  for (int position : _marks.expire(_now))
    if (bar && bar->slot(position))
      if (engine::Label* mark = _mark_on(bar->slot(position), position)) mark->free();
  // Runs after the expired labels are freed, so their emptied references leave the list in the
  // same frame.
  std::erase_if(_mark_labels, [](const auto& m) { return !m.second; });
  // The pulse of the marks: 1 → 0.35 over 0.5 s and back.
  for (const NewMarks::Mark& m : _marks.marks())
    if (bar && bar->slot(m.slot))
      if (engine::Label* mark = _mark_on(bar->slot(m.slot), m.slot)) {
        // Each mark pulses from its own placing time: 0.25 s in, the alpha is 0.675, at 0.5 s it
        // is 0.35, and at 0.75 s it is back at 0.675.
        const double t = std::fmod(_now - m.placed_at, 1.0);
        const double a = t < 0.5 ? 1 - 1.3 * t : 0.35 + 1.3 * (t - 0.5);
        mark->set_modulate(engine::Color(1, 1, 1, static_cast<float>(a)));
      }

  // Leaving before step keeps unlocks queued until setup has built the toast, instead of using
  // them up unseen.
  if (!_toast) return;
  if (auto next = _toasts.step(_now)) {
    _toast_label->set_text(BasicAttackModel::unlocked_text(*next));
    _toast_icon->set_texture(
        skill_icons::texture(engine::get_str(*next, "id"), engine::get_str(*next, "icon")));
    // Text and icon have to be set first, as they decide the minimum size, and the centring below
    // needs that size. A 300 px toast on a 1280 by 720 view lands at x 490, y 115.2.
    _toast->set_size(_toast->get_combined_minimum_size());
    const engine::Vector2 vp = tree ? engine::Gui::of(*tree).viewport_rect().size : engine::Vector2(1280, 720);
    _toast->set_position({(vp.x - _toast->get_size().x) / 2, vp.y * UnlockToasts::TOP_SHARE});
  }
  // Asked after step, so a toast that has just started is made visible in this same frame,
  // beginning at opacity 0.
  const bool playing = _toasts.playing(_now);
  _toast->set_visible(playing);
  if (playing) _toast->set_modulate(engine::Color(1, 1, 1, _toasts.opacity(_now)));
}

}  // namespace client
