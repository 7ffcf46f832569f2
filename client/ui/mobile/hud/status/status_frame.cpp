/*
 * Puts a portrait beside a name line and two bars inside a glass panel, then feeds values into
 * those same widgets. FrameLines::build creates the tree once, in the constructor, and hands back
 * plain pointers to widgets the parent's child tree holds; the setters write straight through
 * them. A theme change runs FrameLines::pad, which sets the panel's vertical margins, while
 * FrameLines::held fixes the minimum height whatever the content needs.
 */
#include "client/ui/mobile/hud/status/status_frame.h"

#include <algorithm>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/status/status_rules.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "client/ui/mobile/kit/m_portrait.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"

namespace client {

using T = UITokens;

// The row and all it holds ignore the mouse, so a touch reaches the parent frame instead of
// stopping at a label or bar.
FrameLines FrameLines::build(engine::Control& parent) {
  FrameLines l;
  auto* row = parent.add_child<engine::HBoxContainer>();
  row->add_theme_constant_override("separation", T::SPACE_1);
  row->set_mouse_filter(engine::MouseFilter::Ignore);
  l.portrait = row->add_child<MPortrait>();
  l.portrait->set_portrait_size(32);
  l.portrait->set_mouse_filter(engine::MouseFilter::Ignore);
  l.portrait->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  auto* col = row->add_child<engine::VBoxContainer>();
  col->add_theme_constant_override("separation", 0);
  col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  col->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  col->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* head = col->add_child<engine::HBoxContainer>();
  head->add_theme_constant_override("separation", T::SPACE_1);
  head->set_mouse_filter(engine::MouseFilter::Ignore);
  l.name = head->add_child<engine::Label>();
  l.name->set_theme_type_variation("MHudName");
  // The name takes the width the level leaves and ends in an ellipsis, so a long one can't push
  // the level out.
  l.name->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  l.name->set_clip_text(true);
  l.name->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  l.name->set_mouse_filter(engine::MouseFilter::Ignore);
  l.level = head->add_child<engine::Label>();
  l.level->set_theme_type_variation("MNum");
  l.level->add_theme_color_override("font_color", T::GOLD_500);
  l.level->set_mouse_filter(engine::MouseFilter::Ignore);
  l.hp = col->add_child<MBar>(MBar::Size::LG, MBar::Role::HP);
  l.hp->set_show_number(true);
  l.hp->set_mouse_filter(engine::MouseFilter::Ignore);
  l.mp = col->add_child<MBar>(MBar::Size::MD, MBar::Role::MP);
  l.mp->set_mouse_filter(engine::MouseFilter::Ignore);
  return l;
}

void FrameLines::pad(engine::PanelContainer& frame) {
  // Overriding tells the frame its theme changed: the override is the guard.
  if (frame.has_theme_override(engine::ThemeDataType::StyleBox, "panel")) return;
  // Copies the theme's box before changing it, so the margins reach this frame and not other
  // panels drawn with the same box. Without a box nothing is overridden, and the next theme change
  // tries again.
  engine::StyleBoxPtr glass = frame.get_theme_stylebox("panel");
  if (!glass) return;
  engine::StyleBoxPtr box = glass->duplicate();
  box->set_content_margin(engine::SIDE_TOP, PAD_Y);
  box->set_content_margin(engine::SIDE_BOTTOM, PAD_Y);
  frame.add_theme_stylebox_override("panel", box);
}

MStatusFrame::MStatusFrame() {
  set_name("MStatusFrame");
  set_theme_type_variation("MHudGlass");
  set_custom_minimum_size({float(T::HUD_STATUS_W), float(T::HUD_STATUS_H)});
  set_size({float(T::HUD_STATUS_W), float(T::HUD_STATUS_H)});
  set_clip_contents(true);
  set_mouse_filter(engine::MouseFilter::Stop);
  _lines = FrameLines::build(*this);
}

// A level below 1 is shown as 1, so level_text's empty result never appears here.
void MStatusFrame::set_identity(std::string_view name, int level, std::string_view class_id) {
  _lines.name->set_text(std::string(name));
  _lines.level->set_text(StatusRules::level_text(std::max(level, 1)));
  _lines.portrait->set_mark_text(StatusRules::class_initial(class_id));
}

// The maximum is raised to at least 1, so the bar never gets a zero range: 0 of 0 goes in as 0 of
// 1.
void MStatusFrame::set_hp(int64_t current, int64_t maximum, bool animate) {
  _lines.hp->set_values(double(current), double(std::max<int64_t>(maximum, 1)), animate);
}

void MStatusFrame::set_mp(int64_t current, int64_t maximum, bool animate) {
  _lines.mp->set_values(double(current), double(std::max<int64_t>(maximum, 1)), animate);
}

}  // namespace client
