/*
 * Builds the top bar of bag, counter, toggle and entry buttons, and fits it between the profile
 * frame and whatever stands at the right. Inventory and mail signals update the counter, dot and
 * badge, while presses leave as action ids. Opening, closing and viewport changes lead to
 * _reposition, which arranges the row, sizes the buttons, then measures and places the bar, in
 * that order because each step changes the sizes the next one reads. In touch-compact mode it does
 * not place itself, but hides and collapses around open windows.
 */
#include "client/hud/top/menu_bar.h"

#include <algorithm>
#include <cmath>

#include "client/hud/bottom_bar_nodes.h"
#include "client/hud/hud_manager.h"
#include "client/faces/mail_face.h"
#include "client/hud/ui_layers.h"
#include "client/hud/ui_scale_manager.h"
#include "client/session/auth_manager.h"
#include "client/session/bag_count.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/draggable_window.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "client/ui_kit/ui_sounds.h"
#include "client/util/node_cache.h"
#include "client/util/settings_store.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"

namespace client {

using engine::Vector2;

namespace {
// A label laid over a button or badge. It ignores the mouse so that presses reach the button
// beneath, and its black outline keeps it readable over a picture.
engine::Label* small_label(engine::Node* parent, const char* name, const std::string& text, int size,
                           engine::Color color) {
  auto* l = parent->add_child<engine::Label>(name, text);
  l->add_theme_font_size_override("font_size", size);
  l->add_theme_color_override("font_color", color);
  l->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
  l->add_theme_constant_override("outline_size", 3);
  l->set_mouse_filter(engine::MouseFilter::Ignore);
  return l;
}
}  // namespace

MenuBar::MenuBar() : engine::Control(NODE_NAME) {
  set_mouse_filter(engine::MouseFilter::Ignore);
  auto* column = add_child<engine::VBoxContainer>("Column");
  column->add_theme_constant_override("separation", 4);
  column->set_mouse_filter(engine::MouseFilter::Ignore);
  _column = column;
  auto* bag_row = column->add_child<engine::HBoxContainer>("BagRow");
  bag_row->set_alignment(engine::BoxAlignment::End);
  bag_row->add_theme_constant_override("separation", 6);
  bag_row->set_mouse_filter(engine::MouseFilter::Ignore);
  _bag_row = bag_row;
  auto* toggle = bag_row->add_child<engine::Button>("Toggle", TopBarModel::TOGGLE_WORD);
  toggle->set_focus_mode(engine::FocusMode::None);
  toggle->add_theme_font_size_override("font_size", 16);
  toggle->pressed.connect(this, [this] { toggle_open(); });
  _toggle_ref = toggle;
  auto* counter = bag_row->add_child<engine::Label>("BagCounter", TopBarModel::bag_text(0));
  counter->set_theme_type_variation("SmallLabel");
  counter->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
  counter->add_theme_constant_override("outline_size", 3);
  counter->set_vertical_alignment(engine::VAlignment::Center);
  counter->add_theme_color_override("font_color", TopBarModel::bag_color(0));
  _counter = counter;
  _bag = _make_button("bag", TopBarModel::BAG_TOOLTIP, TopBarModel::BAG_LETTER, "");
  // remove_child returns ownership of the button, which add_child passes on to the row. The
  // button's Ref and its entry in _entries still point to the same object.
  bag_row->add_child(_bag->get_parent()->remove_child(_bag.get()));
  auto* dot = _bag->add_child<engine::ColorRect>("NewDot", Palette::GOLD_BRIGHT);
  dot->set_mouse_filter(engine::MouseFilter::Ignore);
  dot->set_visible(false);
  _new_dot = dot;

  auto* row = column->add_child<engine::HFlowContainer>("Row");
  row->set_alignment(engine::FlowAlignment::End);
  row->set_mouse_filter(engine::MouseFilter::Ignore);
  _row_ref = row;
  for (const auto& e : TopBarModel::ENTRIES()) {
    engine::Button* b = _make_button(e.id, TopBarModel::tooltip(e), TopBarModel::letter(e), TopBarModel::name_under(e));
    row->add_child(b->get_parent()->remove_child(b));
  }
  // Without a "mail" entry no badge is made, and refresh_badge then returns at once.
  if (auto* mail = button("mail")) {
    auto* badge = mail->add_child<engine::ColorRect>("MailBadge", Palette::NEGATIVE);
    badge->set_mouse_filter(engine::MouseFilter::Ignore);
    badge->set_size({18, 18});
    // Half of the 18 by 18 size, so the pulse grows the badge about its centre and not from a
    // corner.
    badge->set_pivot_offset({9, 9});
    badge->set_visible(false);
    auto* count = small_label(badge, "Count", "", 12, Palette::TEXT);
    count->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    count->set_horizontal_alignment(engine::HAlignment::Center);
    count->set_vertical_alignment(engine::VAlignment::Center);
    _badge = badge;
    _badge_count = count;
  }
  auto* spacer = column->add_child<engine::Control>("NameSpacer");
  spacer->set_custom_minimum_size({0, float(TopBarModel::NAME_H)});
  spacer->set_mouse_filter(engine::MouseFilter::Ignore);
  spacer->set_visible(false);
  _spacer = spacer;
}

engine::Button* MenuBar::_make_button(const std::string& id, const std::string& tip, const std::string& letter,
                                      const std::string& name) {
  // Built under the bar, then moved by the caller to its row.
  auto* b = add_child<engine::Button>("Btn_" + id, TopBarModel::face_text(id));
  // The reference is good to the end of this function because nothing else is added to _entries
  // meanwhile.
  Entry& entry = _entries.emplace_back();
  entry.id = id;
  entry.button = b;
  b->set_tooltip_text(tip);
  b->set_focus_mode(engine::FocusMode::None);
  b->set_theme_type_variation("IconButton");
  b->add_theme_font_size_override("font_size", 14);
  b->set_custom_minimum_size({float(TopBarModel::BTN), float(TopBarModel::BTN)});
  // With the fetched pictures the face text gives way; the letter stays as
  // the key hint. Without them the text is the button (nothing to report:
  // the start-up line says how to fetch).
  const std::string icon = TopBarModel::icon_path(id);
  // The text is cleared only once a texture has really come back; a picture that exists but does
  // not load leaves the text in place.
  if (KitTextures::exists(icon))
    if (auto tex = KitTextures::get(icon)) {
      b->set_button_icon(tex);
      b->set_icon_alignment(engine::HAlignment::Center);
      b->set_text("");
    }
  if (!letter.empty()) {
    auto* key = small_label(b, "Key", letter, 14, Palette::GOLD_BRIGHT);
    key->set_horizontal_alignment(engine::HAlignment::Right);
    key->set_vertical_alignment(engine::VAlignment::Bottom);
    key->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    key->set_offset(engine::SIDE_RIGHT, -3);
    key->set_offset(engine::SIDE_BOTTOM, 1);
    entry.key = key;
  }
  if (!name.empty()) {
    auto* n = small_label(b, "Name", name, 14, Palette::TEXT);
    n->set_horizontal_alignment(engine::HAlignment::Center);
    // Names stay hidden until _arrange finds touch controls, where they take the place of the key
    // letters.
    n->set_visible(false);
    entry.name = n;
  }
  // The id is captured by value, since the parameter is only a reference to the caller's string.
  b->pressed.connect(this, [this, id] { _press(id); });
  return b;
}

// Finds the bag button too, as it is registered like the others; null for an unknown id.
engine::Button* MenuBar::button(const std::string& id) const {
  for (const Entry& e : _entries)
    if (e.id == id) return e.button.get();
  return nullptr;
}

void MenuBar::_press(const std::string& id) {
  UiSounds::play("click");
  if (id == "bag") {
    if (auto* d = _new_dot.get()) d->set_visible(false);
    // The bag button sends "equipment", so listeners never get "bag" from here. Pressing it also
    // clears the dot that set_bag_used lights.
    action_requested.emit("equipment");
    return;
  }
  action_requested.emit(id);
}

void MenuBar::set_bag_used(int n) {
  _used = n;
  // The model must be told of each count, growing or not, and its answer alone lights the dot. A
  // false answer leaves a lit dot alone, so it stays until the bag is pressed.
  const bool grew = _model.count_seen(n);
  if (grew)
    if (auto* d = _new_dot.get()) d->set_visible(true);
  if (auto* c = _counter.get()) {
    c->set_text(TopBarModel::bag_text(n));
    c->add_theme_color_override("font_color", TopBarModel::bag_color(n));
  }
}

void MenuBar::_enter_tree() {
  engine::Control::_enter_tree();
  set_name(NODE_NAME);
  set_theme(HudTheme::get());
  // The one top bar: the HUD's placement reads it typed.
  engine::services::install<MenuBar>(this);
  // The theme and service are set on each entry, but the signals are connected just once; repeated
  // connections would run every handler twice.
  if (_connected) return;
  _connected = true;
  const bool mobile = UIScaleManager::is_touch_compact();
  const bool stored = SettingsStore::get_value("ui", "topbar_open").has_value();
  // In touch-compact mode the bar starts collapsed until a choice has been stored; after that, and
  // on other screens, the setting decides.
  _open = (mobile && !stored) ? false : SettingsStore::get_bool("ui", "topbar_open");
  if (auto* auth = engine::services::get<AuthManager>()) {
    auth->inventory_updated.connect(this, [this](const engine::Dict& items) {
      set_bag_used(bag_slots_used(items, TopBarModel::BAG_SLOTS));
    });
    // The first list may have come while the world loaded, before this bar.
    if (!auth->get_inventory().empty()) set_bag_used(bag_slots_used(auth->get_inventory(), TopBarModel::BAG_SLOTS));
  }
  _mail = engine::services::get<MailFace>();
  if (_mail) {
    _mail->changed.connect(this, [this] { refresh_badge(); });
    _mail->toast.connect(this, [this](const std::string& t) { _on_toast(t); });
  }
  if (engine::Gui* g = engine::Gui::find(get_tree()))
    g->viewport_size_changed.connect(this, [this] { _reposition(); });
}

void MenuBar::_ready() {
  set_process_input(true);
  // Applies the state read in _enter_tree to the widgets, without writing it back to the settings.
  set_open(_open, false);
  refresh_badge();
  set_process(true);
}

void MenuBar::refresh_badge() {
  auto* badge = _badge.get();
  if (!badge) return;
  const int total = _mail ? _mail->unread_total() : 0;
  badge->set_visible(total > 0);
  if (auto* l = _badge_count.get()) l->set_text(TopBarModel::badge_text(total));
  if (total > 0) {
    // A pulse already running is left alone, so going from 2 to 3 unread changes the number
    // without restarting the movement. Outside the tree no tween is started.
    if (badge_pulsing() || !is_inside_tree()) return;
    engine::Ref<engine::Control> ref(badge);
    auto set_scale = [ref](const float& s) {
      if (!engine::AnimationStep::due()) return;
      engine::AnimationStep step;
      if (auto* b = ref.get()) b->set_scale({s, s});
    };
    _pulse = badge->create_tween();
    _pulse->set_loops(0);
    // One step up and one step back to 1.0, so each round ends at the scale where the next begins.
    _pulse->tween_value<float>(set_scale, 1.0f, TopBarModel::BADGE_PULSE_SCALE, TopBarModel::BADGE_PULSE_S)
        .set_trans(engine::Trans::SINE);
    _pulse->tween_value<float>(set_scale, TopBarModel::BADGE_PULSE_SCALE, 1.0f, TopBarModel::BADGE_PULSE_S)
        .set_trans(engine::Trans::SINE);
  } else {
    // The tween may be stopped halfway, so the scale is put back to 1 by hand; otherwise the next
    // badge could show at an in-between size.
    if (auto* p = _pulse.get()) p->kill();
    _pulse = {};
    badge->set_scale({1, 1});
  }
}

bool MenuBar::badge_pulsing() const {
  auto* p = _pulse.get();
  return p && p->is_valid();
}

void MenuBar::_on_toast(const std::string& text) {
  bool mail_open = false;
  // A mail window that exists but sits under a hidden parent counts as closed.
  if (engine::SceneTree* tree = get_tree())
    if (auto* w = dynamic_cast<engine::CanvasItem*>(NodeCache::find(*tree, "MailWindow")))
      mail_open = w->is_visible_in_tree();
  if (auto* hub = engine::services::get<HUDManager>()) hub->notify(text, Palette::GOLD_BRIGHT, !mail_open);
  UiSounds::play("open");
}

void MenuBar::toggle_open() { set_open(!_open, true); }

void MenuBar::set_open(bool open, bool store) {
  _open = open;
  // Only a press on the toggle stores the choice. The automatic collapses in _process and _input
  // pass false, so they do not overwrite what the player chose.
  if (store) SettingsStore::set_value("ui", "topbar_open", open);
  if (auto* r = _row()) r->set_visible(open);
  if (auto* s = _spacer.get()) s->set_visible(open && _touch);
  _apply_toggle_look();
  engine::Ref<MenuBar> self(this);
  // The bar may be gone when the deferred call runs, so it is reached through a Ref and checked
  // first.
  engine::call_deferred([self] {
    if (auto* b = self.get()) b->_reposition();
  });
}

void MenuBar::_apply_toggle_look() {
  auto* t = _toggle_ref.get();
  if (!t) return;
  const bool mobile = UIScaleManager::is_touch_compact();
  // _word is false when _reposition finds too little room for the word. The text changes the
  // button's minimum width, so this must run before that width is measured.
  t->set_text(mobile || !_word ? std::string() : TopBarModel::TOGGLE_WORD);
  t->set_theme_type_variation(_open ? "GoldButton" : "PrimaryButton");
  t->set_tooltip_text(_open ? TopBarModel::TIP_EXPANDED : TopBarModel::TIP_COLLAPSED);
  t->set_custom_minimum_size(mobile ? Vector2{48, 48} : Vector2{0, 44});
}

// With touch controls the row becomes a line of its own under the bag; without them it joins the
// bag's line. The parts are moved, not rebuilt, so their connections and badges survive.
void MenuBar::_arrange(bool touch) {
  auto* row = _row();
  auto* bag_row = _bag_row.get();
  auto* column = _column.get();
  if (!row || !bag_row || !column) return;
  engine::Node* want = touch ? static_cast<engine::Node*>(column) : bag_row;
  if (row->get_parent() != want) {
    auto owned = row->get_parent()->remove_child(row);
    want->add_child(std::move(owned));
    // add_child puts the row last, after the spacer. Index 1 brings it back between the bag row
    // and the spacer, which must stay below the buttons.
    if (touch) column->move_child(row, 1);
  }
  _touch = touch;
  const int sep = touch ? 8 : 4;
  row->add_theme_constant_override("h_separation", sep);
  // Each line keeps room for the names under its buttons.
  row->add_theme_constant_override("v_separation", touch ? sep + TopBarModel::NAME_H : sep);
  for (const Entry& e : _entries) {
    if (auto* key = e.key.get()) key->set_visible(!touch);
    if (e.id == "bag") continue;
    if (auto* name = e.name.get()) {
      name->set_visible(touch);
      // As wide as a button and its gap, so that neighbours never overlap.
      const float w = float(TopBarModel::TOUCH_BTN + 8);
      // The name is 8 wider than the button, so x comes to -4 and it sticks out 4 on each side,
      // directly below the button's edge.
      name->set_position({(float(TopBarModel::TOUCH_BTN) - w) / 2, float(TopBarModel::TOUCH_BTN)});
      name->set_size({w, float(TopBarModel::NAME_H)});
      name->set_clip_text(true);
      name->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
      name->add_theme_font_size_override("font_size", 11);
    }
  }
  // The line gap makes room for names between lines only; the spacer does the same under the last
  // line, and a collapsed row needs none.
  if (auto* s = _spacer.get()) s->set_visible(touch && _open);
}

void MenuBar::_size_buttons(int side, bool touch) {
  _side = side;
  auto size_one = [side](engine::Button* b) {
    b->set_custom_minimum_size({float(side), float(side)});
    // The picture keeps 4 free on each side: a 48 button shows at most a 40 wide icon.
    b->set_icon_max_width(side - 8);
    // The text fallback shrinks with the button so that it stays square.
    b->add_theme_font_size_override("font_size", side >= 40 ? 14 : 10);
  };
  const int n = int(TopBarModel::ENTRIES().size());
  if (auto* row = _row()) {
    for (engine::Button* b : _row_buttons()) size_one(b);
    // A button may come out wider than its side (a text fallback with its
    // margins): the single row asks for what its buttons really take.
    float widths = 0;
    for (engine::Button* b : _row_buttons()) widths += std::max(float(side), b->get_combined_minimum_size().x);
    // A flow container wraps when it lacks width. In touch mode 4 * 56 = 224 holds four 48 buttons
    // with three gaps of 8 (216) but not a fifth (272). Otherwise the full width is asked for, to
    // keep the buttons on one line, and never less than n square buttons with their gaps.
    row->set_custom_minimum_size(touch ? Vector2{4.0f * (48 + 8), 0}
                                       : Vector2{std::max(widths + float((n - 1) * TopBarModel::GAP),
                                                          float(n * side + (n - 1) * TopBarModel::GAP)),
                                                 0});
  }
  if (auto* b = _bag.get()) size_one(b);
  if (auto* c = _counter.get()) c->set_custom_minimum_size(touch ? Vector2{48, 48} : Vector2{0, 0});
  if (auto* d = _new_dot.get()) {
    d->set_size({8, 8});
    // On a 48 button the dot spans x 38 to 46, leaving 2 free at the right edge.
    d->set_position({float(side) - 10, 2});
  }
  // The 18 wide badge begins 16 before the right edge and 2 above the top, so it overhangs the
  // corner by 2 both ways.
  if (auto* b = _badge.get()) b->set_position({float(side) - 16, -2});
}

std::vector<engine::Button*> MenuBar::_row_buttons() const {
  std::vector<engine::Button*> out;
  for (const Entry& e : _entries)
    if (engine::Button* b = e.button.get(); b && e.id != "bag") out.push_back(b);
  return out;
}

// Gives the x that the bar's right edge may reach, starting at the viewport's margin and moving
// left, with a gap of 10, for each visible neighbour. h is the bar's height, needed to tell
// whether the gold panel is in the way.
float MenuBar::_right_bound(float h) const {
  engine::SceneTree* tree = get_tree();
  float vp_w = 1280;
  if (engine::Gui* g = engine::Gui::find(tree)) vp_w = g->viewport_rect().size.x;
  float right = vp_w - TopBarModel::MARGIN;
  if (!tree) return right;
  const TopBarNeighbours* around = engine::services::get<TopBarNeighbours>();
  if (auto* m = around ? around->minimap_panel() : nullptr; m && m->is_visible_in_tree())
    right = m->get_global_rect().position.x - 10;
  if (auto* zoom = NodeCache::find(*tree, "MinimapZoom"))
    for (auto* c : zoom->find_children("*"))
      if (auto* b = dynamic_cast<engine::Control*>(c);
          b && b->get_tooltip_text() == TopBarModel::ZOOM_TOOLTIP && b->is_visible_in_tree())
        right = std::min(right, b->get_global_rect().position.x - 10);
  // The bar starts at y 10, so the gold panel matters only if it begins above the bar's lower
  // edge: with h at 60, a panel at y 65 counts and one at y 75 does not.
  if (auto* g = around ? around->gold_panel() : nullptr; g && g->is_visible_in_tree() && g->get_global_rect().position.y < 10 + h)
    right = std::min(right, g->get_global_rect().position.x - 10);
  return right;
}

void MenuBar::_reposition() {
  if (UIScaleManager::is_touch_compact() || !is_inside_tree()) return;
  engine::SceneTree* tree = get_tree();
  // The touch layer's own answer, whatever node it is.
  const bool touch = bottom_bar::touch_controls_visible(*tree);
  _arrange(touch);
  const TopBarNeighbours* around = engine::services::get<TopBarNeighbours>();
  engine::Control* profile = around ? around->profile_frame() : nullptr;
  const float profile_right = profile ? profile->get_global_rect().end().x : -1;
  if (touch) {
    _size_buttons(TopBarModel::TOUCH_BTN, true);
  } else {
    const float left = profile ? profile_right + 10 : 272;
    // The bar's height is not known until the buttons are sized, so 60 stands in for it here; the
    // bound is taken again below with the measured height.
    const float room = _right_bound(60) - left;
    auto* t = _toggle_ref.get();
    // The word is put back before measuring, so that desktop_side judges the toggle's full width.
    // Left off from an earlier narrow layout, it would make the toggle look smaller than it is
    // with the word.
    _word = true;
    _apply_toggle_look();
    const float tw = t ? t->get_combined_minimum_size().x : 0;
    const float lw = _counter ? _counter->get_combined_minimum_size().x : 0;
    const auto fit = TopBarModel::desktop_side(room, tw, lw, int(TopBarModel::ENTRIES().size()));
    _word = fit.toggle_word;
    _size_buttons(fit.side, false);
  }
  // Applies the final _word, which may differ from the one measured; the column's minimum size
  // read next depends on it.
  _apply_toggle_look();
  auto* column = _column.get();
  const Vector2 size = column ? column->get_combined_minimum_size() : Vector2{};
  set_size(size);
  if (column) column->set_size(size);
  const float right = _right_bound(size.y);
  const float floor_x = profile ? profile_right + 10 : 330;
  // Right-aligned, but never over the profile frame: with the bound at 1000 and a width of 300, x
  // is 700, unless the profile ends at 750, when 760 wins and the bar runs past the bound.
  set_position({std::max(right - size.x, floor_x), 10});
}

void MenuBar::back_request() {
  engine::SceneTree* tree = get_tree();
  if (!tree) return;
  // Each request closes one window at most: the last visible one in the order DraggableWindow::all
  // gives. With none visible nothing happens.
  DraggableWindow* last = nullptr;
  for (DraggableWindow* w : DraggableWindow::all(*tree))
    if (w->is_visible_in_tree()) last = w;
  if (last) last->_close();
}

void MenuBar::_process(double delta) {
  if (!UIScaleManager::is_touch_compact()) return;
  engine::SceneTree* tree = get_tree();
  // Visibility follows the windows on every frame, even while the bar is collapsed, so this comes
  // before the _open test.
  set_visible(!UiLayers::window_open(*tree));
  if (!_open) return;
  // Time adds up only while the bar is open, and the collapse check runs once per
  // COLLAPSE_CHECK_S. A window that stays open past a check therefore leaves the bar collapsed
  // when it shows again.
  _collapse_check += delta;
  if (_collapse_check < COLLAPSE_CHECK_S) return;
  _collapse_check = 0;
  if (UiLayers::window_open(*tree)) set_open(false, false);
}

void MenuBar::_input(engine::InputEvent& event) {
  if (!UIScaleManager::is_touch_compact() || !_open) return;
  if (!event.is_mouse_press(engine::MOUSE_LEFT)) return;
  auto* column = _column.get();
  // A left press outside the column collapses the open bar; one inside is left to the buttons. The
  // event is only read here.
  if (column && !column->get_global_rect().has_point({event.x, event.y})) set_open(false, false);
}

}  // namespace client
