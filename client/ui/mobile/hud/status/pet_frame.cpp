/*
 * Builds one row with a tag, a name and a health bar, and a label laid over the bar. The
 * constructor creates the widgets once; `set_pet` then only changes their text, values, visibility
 * and opacity, so it can be called for each update. The row and everything in it ignore the mouse,
 * which leaves taps to the frame itself.
 */
#include "client/ui/mobile/hud/status/pet_frame.h"

#include <algorithm>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/status/status_rules.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "engine/render/draw_list.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box.h"

namespace client {

using T = UITokens;

MPetFrame::MPetFrame() {
  auto* row = add_child<engine::HBoxContainer>();
  row->add_theme_constant_override("separation", T::SPACE_1);
  row->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* tag_box = row->add_child<engine::PanelContainer>();
  auto box = std::make_shared<engine::StyleBoxFlat>();
  box->set_bg_color(T::NP_PET);
  box->set_corner_radius_all(2);
  box->set_content_margin(engine::SIDE_LEFT, 2);
  box->set_content_margin(engine::SIDE_RIGHT, 2);
  tag_box->add_theme_stylebox_override("panel", box);
  tag_box->set_mouse_filter(engine::MouseFilter::Ignore);
  tag_box->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  auto* tag = tag_box->add_child<engine::Label>();
  tag->set_text("PET");
  tag->set_theme_type_variation("MMicro");
  tag->add_theme_color_override("font_color", T::INK_900);
  tag->set_mouse_filter(engine::MouseFilter::Ignore);
  _name = row->add_child<engine::Label>();
  _name->set_theme_type_variation("MHudName");
  _name->add_theme_color_override("font_color", T::NP_PET);
  // A floor for the name: clipped text asks for no width of its own, so without it the label could
  // shrink to nothing beside the expanding bar.
  _name->set_custom_minimum_size({34, 0});
  _name->set_clip_text(true);
  _name->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  _name->set_mouse_filter(engine::MouseFilter::Ignore);
  _name->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _bar = row->add_child<MBar>(MBar::Size::MD, MBar::Role::HP);
  _bar->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _bar->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _bar->set_mouse_filter(engine::MouseFilter::Ignore);
  // A child of the bar rather than of the row, so it covers the bar and takes no place in the row.
  _fainted = _bar->add_child<engine::Label>();
  _fainted->set_text("Desmaiado");
  _fainted->set_theme_type_variation("MMicro");
  _fainted->add_theme_color_override("font_color", T::DANGER);
  _fainted->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  _fainted->set_horizontal_alignment(engine::HAlignment::Center);
  _fainted->set_vertical_alignment(engine::VAlignment::Center);
  _fainted->set_mouse_filter(engine::MouseFilter::Ignore);
  _fainted->set_visible(false);
}

void MPetFrame::set_pet(std::string_view name, int64_t hp, int64_t max_hp, bool fainted) {
  _name->set_text(StatusRules::pet_name(name));
  // Fainting empties the bar whatever `hp` says. The maximum is raised to at least 1, so a pet at
  // 0 of 0 is shown as 0 of 1.
  _bar->set_values(fainted ? 0.0 : double(hp), double(std::max<int64_t>(max_hp, 1)));
  _fainted->set_visible(fainted);
  // Only the alpha is replaced, so a tint on the frame survives.
  engine::Color m = get_modulate();
  m.a = StatusRules::pet_opacity(fainted);
  set_modulate(m);
}

void MPetFrame::_draw(engine::DrawList& list) {
  MTapFrame::_draw(list);
  // Drawn after the base so that it lies on top, 2 wide along the full left edge.
  list.draw_rect(engine::Rect2(0, 0, 2, get_size().y), T::NP_PET);
}

}  // namespace client
