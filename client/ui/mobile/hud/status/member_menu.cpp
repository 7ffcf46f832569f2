/*
 * Shows an overlay that catches taps around a panel of action buttons. Entering the tree builds
 * the panel once, at zero opacity, and both entry and `place` queue one deferred pass that sizes
 * it, positions it and makes it opaque. A button emits its id through `action` and then closes the
 * menu; an outside tap, the cancel key or the back button closes it with no action. `_closed`
 * makes closing happen once and silences buttons and keys afterwards.
 */
#include "client/ui/mobile/hud/status/member_menu.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/status/status_rules.h"
#include "client/ui/mobile/kit/m_button.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/input/input_map.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box.h"

namespace client {

using T = UITokens;
using engine::Rect2;
using engine::Vector2;

// Both values must be set before the menu enters the tree: `_build` reads them once, and later
// changes to the fields don't reach the panel.
std::unique_ptr<MMemberMenu> MMemberMenu::make(std::string member_name, bool can_kick) {
  auto m = std::make_unique<MMemberMenu>();
  m->member_name = std::move(member_name);
  m->can_kick = can_kick;
  return m;
}

MMemberMenu::MMemberMenu() {
  set_name("MMemberMenu");
  set_mouse_filter(engine::MouseFilter::Stop);
  set_focus_mode(engine::FocusMode::None);
  set_process_input(true);
}

void MMemberMenu::_enter_tree() {
  engine::Control::_enter_tree();
  set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  if (!_panel) _build();
  _reposition_later();
}

void MMemberMenu::_build() {
  _panel = add_child<engine::PanelContainer>();
  _panel->set_theme_type_variation("MPanel");
  _panel->set_mouse_filter(engine::MouseFilter::Stop);
  _panel->set_custom_minimum_size({StatusRules::MENU_W, 0});
  if (engine::StyleBoxPtr base = _panel->get_theme_stylebox("panel")) {
    // Works on a duplicate, so forcing the background opaque leaves the theme's own style box as
    // it is.
    engine::StyleBoxPtr box = base->duplicate();
    if (auto* flat = dynamic_cast<engine::StyleBoxFlat*>(box.get())) flat->bg_color.a = 1;
    _panel->add_theme_stylebox_override("panel", box);
  }
  engine::Color hidden = _panel->get_modulate();
  hidden.a = 0;
  _panel->set_modulate(hidden);
  auto* col = _panel->add_child<engine::VBoxContainer>();
  col->add_theme_constant_override("separation", T::SPACE_1);
  col->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* name = col->add_child<engine::Label>();
  name->set_theme_type_variation("MMicro");
  name->add_theme_color_override("font_color", T::NP_PARTY);
  name->set_text(member_name);
  name->set_clip_text(true);
  name->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  name->set_mouse_filter(engine::MouseFilter::Ignore);
  for (const StatusRules::MenuEntry& e : StatusRules::menu_entries(can_kick)) {
    auto* b = col->add_child<MButton>(std::string(e.label),
                                      e.danger ? MButton::Variant::DANGER : MButton::Variant::SECONDARY);
    b->set_name(std::string(e.id));
    _buttons.emplace_back(std::string(e.id), b);
    // The id is copied into the closure because `e` is gone by the time of a press. The signal
    // goes out before `close`, which may queue the menu for deletion.
    b->pressed.connect(this, [this, id = std::string(e.id)] {
      if (_closed) return;
      action.emit(id);
      close();
    });
  }
}

MButton* MMemberMenu::button(std::string_view id) const {
  for (const auto& [name, b] : _buttons)
    if (name == id) return b;
  return nullptr;
}

void MMemberMenu::place(Rect2 frame, Rect2 bounds) {
  _frame = frame;
  _bounds = bounds;
  if (_panel) _reposition_later();
}

void MMemberMenu::_reposition_later() {
  if (_queued) return;
  _queued = true;
  // The reference is tested when the call runs, as the menu may be gone by then. Clearing the flag
  // before the pass lets a request made during it queue another.
  engine::call_deferred([self = engine::Ref<MMemberMenu>(this)] {
    if (!self) return;
    self->_queued = false;
    self->_reposition();
  });
}

void MMemberMenu::_reposition() {
  if (!is_inside_tree() || !_panel) return;
  const Vector2 size = _panel->get_combined_minimum_size();
  _panel->set_size(size);
  // Screen rectangles into the overlay's own space.
  const engine::Transform2D to_local = get_global_transform().affine_inverse();
  // Both corners are converted, so the size follows the overlay's scale: at scale 2 with the
  // overlay at the origin, a frame from 100 to 300 becomes 50 to 150.
  const Vector2 a = to_local.xform(_frame.position), b = to_local.xform(_frame.end());
  Rect2 limit(Vector2(), get_size());
  if (_bounds.size.x > 0 && _bounds.size.y > 0) {
    const Vector2 la = to_local.xform(_bounds.position), lb = to_local.xform(_bounds.end());
    limit = Rect2(la, lb - la);
  }
  _panel->set_position(StatusRules::menu_position(Rect2(a, b - a), limit, size));
  engine::Color c = _panel->get_modulate();
  c.a = 1;
  _panel->set_modulate(c);
}

void MMemberMenu::close() {
  if (_closed) return;
  _closed = true;
  set_visible(false);
  // Outside the tree the menu is only hidden; freeing it stays with its holder.
  if (is_inside_tree()) queue_free();
}

void MMemberMenu::_gui_input(engine::InputEvent& e) {
  // The overlay: a press and its release outside the panel close the menu.
  const bool primary = (e.type == engine::InputType::MouseButton && e.button == engine::MOUSE_LEFT) ||
                       (e.type == engine::InputType::Touch && e.finger == 0);
  // Accepted before the test for a primary press, so other buttons and fingers are consumed here
  // too.
  accept_event();
  if (!primary) return;
  if (e.pressed) {
    // A release counts only after a press seen here, so letting go of a press begun before the
    // menu appeared doesn't close it.
    _pressed_outside = true;
  } else if (_pressed_outside) {
    _pressed_outside = false;
    close();
  }
}

void MMemberMenu::_input(engine::InputEvent& e) {
  if (_closed || !is_visible_in_tree()) return;
  const bool back = e.type == engine::InputType::Back && e.pressed;
  const bool cancel = e.type == engine::InputType::Key && e.pressed && !e.echo &&
                      engine::input_map().event_is_action(e, "ui_cancel");
  if (!back && !cancel) return;
  e.accept();
  close();
}

}  // namespace client
