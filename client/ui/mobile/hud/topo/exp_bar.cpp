/*
 * Draws a framed experience bar with a hidden pill of numbers above it. A primary press calls
 * show_numbers, which starts the timer, shows the pill and turns on processing; _process then
 * waits for the timer to run out, hides the pill and turns itself off. Setters store their values
 * and rewrite the text even while the pill is hidden, so it is current when shown.
 */
#include "client/ui/mobile/hud/topo/exp_bar.h"

#include <algorithm>
#include <cmath>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "engine/core/input_event.h"
#include "engine/render/draw_list.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace client {

using T = UITokens;
using R = TopoRules;

MExpBar::MExpBar() {
  set_custom_minimum_size({0, R::XP_H});
  set_mouse_filter(engine::MouseFilter::Stop);
  _bar = add_child<MBar>(MBar::Size::SM, MBar::Role::EXP);
  _bar->set_mouse_filter(engine::MouseFilter::Ignore);
  _bar->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  // One unit of inset on each side leaves the border painted by _draw visible around the bar.
  _bar->set_offset(engine::SIDE_LEFT, 1);
  _bar->set_offset(engine::SIDE_TOP, 1);
  _bar->set_offset(engine::SIDE_RIGHT, -1);
  _bar->set_offset(engine::SIDE_BOTTOM, -1);
  _pill = add_child<engine::PanelContainer>();
  _pill->set_theme_type_variation("MHudGlass");
  _pill->set_mouse_filter(engine::MouseFilter::Ignore);
  _text = _pill->add_child<engine::Label>();
  _text->set_theme_type_variation("MNum");
  _text->set_mouse_filter(engine::MouseFilter::Ignore);
  _pill->set_visible(false);
  set_process(false);
  // Needs the bar, pill and label made above, as it writes to all but the pill, whose visibility
  // it reads.
  set_xp(0, 0);
}

// The maximum is raised to at least 1, so set_xp(0, 0) is kept as 0 of 1 and the bar is never
// given a zero range.
void MExpBar::set_xp(int64_t current, int64_t maximum) {
  _current = current;
  _maximum = std::max<int64_t>(maximum, 1);
  _bar->set_values(double(_current), double(_maximum));
  _refresh();
}

void MExpBar::set_level(int level) {
  _level = level;
  _refresh();
}

// New text can change the pill's width, so a visible pill is measured and centred again.
void MExpBar::_refresh() {
  _text->set_text(R::xp_text(_level, _current, _maximum));
  if (_pill->is_visible()) _place_pill();
}

// The pill may have been hidden through several text changes, so it is placed anew here. A press
// while it is already shown goes through the same steps.
void MExpBar::show_numbers() {
  _timer.tap();
  _pill->set_visible(true);
  _place_pill();
  set_process(true);
}

bool MExpBar::numbers_shown() const { return _pill->is_visible(); }

void MExpBar::_place_pill() {
  const engine::Vector2 s = _pill->get_combined_minimum_size();
  _pill->set_size(s);
  // Centred and rounded to whole units: a 400-unit bar and a 91-unit pill give 154.5, rounded to
  // 155. The negative y puts the pill above the bar's top edge.
  _pill->set_position({std::round((get_size().x - s.x) / 2), -T::SPACE_1 - s.y});
}

void MExpBar::_process(double) {
  if (_timer.shown()) return;
  _pill->set_visible(false);
  set_process(false);
}

void MExpBar::_draw(engine::DrawList& list) {
  const engine::Rect2 r({}, get_size());
  list.draw_rect(r, T::INK_900);
  list.draw_rect(r, T::BORDER_300, false, 1);
}

// The bar and a band above it: 6 units alone are too thin for a finger.
engine::Rect2 MExpBar::_point_area() const {
  // The top moves up by XP_TOUCH_H and the height grows by as much, so the bottom edge stays where
  // it was.
  return engine::Rect2(0, -R::XP_TOUCH_H, get_size().x, get_size().y + R::XP_TOUCH_H);
}

bool MExpBar::_has_point(engine::Vector2 local) const { return _point_area().has_point(local); }

void MExpBar::_gui_input(engine::InputEvent& e) {
  const bool primary = (e.type == engine::InputType::MouseButton && e.button == engine::MOUSE_LEFT) ||
                       (e.type == engine::InputType::Touch && e.finger == 0);
  if (!primary) return;
  accept_event();
  if (e.pressed) show_numbers();
}

}  // namespace client
