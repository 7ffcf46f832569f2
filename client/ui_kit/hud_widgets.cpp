/*
 * Builds small control trees as unique_ptr values and hands back raw pointers to their parts.
 * bar_row() makes a row whose pointers set_bar() later updates with the numbers from bar_state().
 * window_body() themes a window and adds the standard tree; on a DraggableWindow it also registers
 * the margin that fit_height() measures. The pointers in BarRow and WindowBody own nothing and are
 * valid only while the controls live.
 */
#include "client/ui_kit/hud_widgets.h"

#include <algorithm>
#include <cmath>

#include <fmt/printf.h>

#include "client/ui_kit/draggable_window.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/core/rounding.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/h_separator.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/progress_bar.h"

namespace client {

using namespace engine;

std::unique_ptr<Label> HudWidgets::label(const std::string& text, const std::string& variation, float min_width,
                                         HAlignment align) {
  auto l = std::make_unique<Label>("", text);
  l->set_theme_type_variation(variation);
  l->set_horizontal_alignment(align);
  // A label without a minimum width gets no ellipsis mode here.
  if (min_width > 0) {
    l->set_custom_minimum_size({min_width, 0});
    l->set_text_overrun_behavior(TextOverrun::Ellipsis);
  }
  return l;
}

std::unique_ptr<ProgressBar> HudWidgets::bar(const std::string& kind, float height) {
  auto b = std::make_unique<ProgressBar>();
  b->set_theme_type_variation(kind);
  b->set_show_percentage(false);
  b->set_custom_minimum_size({0, height});
  b->set_h_size_flags(SIZE_EXPAND_FILL);
  b->set_v_size_flags(SIZE_SHRINK_CENTER);
  return b;
}

BarRow HudWidgets::bar_row(Control* parent, const std::string& caption, const std::string& kind, float value_width,
                           float caption_width) {
  BarRow r;
  auto row = std::make_unique<HBoxContainer>();
  row->add_child(label(caption, "SmallLabel", caption_width));
  r.bar = row->add_child(bar(kind, 16));
  r.value = row->add_child(label("", "BodyLabel", value_width, HAlignment::Right));
  // Without a parent the row leaves its unique_ptr unowned, and the caller has to take charge of
  // r.row.
  r.row = parent ? parent->add_child(std::move(row)) : row.release();
  return r;
}

BarState HudWidgets::bar_state(double current, double maximum) {
  BarState s;
  // The lower bound of 1 keeps the clamp range valid. 150 of 100 gives a value of 100, but the
  // text uses the numbers as passed: "150/100".
  s.max = std::max(std::isfinite(maximum) ? maximum : 1.0, 1.0);
  s.value = std::clamp(std::isfinite(current) ? current : 0.0, 0.0, s.max);
  s.text = fmt::sprintf("%d/%d", engine::to_int64_clamped(current, 0), engine::to_int64_clamped(maximum, 0));
  return s;
}

void HudWidgets::set_bar(const BarRow& row, double current, double maximum) {
  const BarState s = bar_state(current, maximum);
  if (row.bar) {
    // The maximum goes in first, because the value was clamped to the new maximum and not to the
    // bar's old one.
    row.bar->set_max(s.max);
    row.bar->set_value(s.value);
  }
  if (row.value) row.value->set_text(s.text);
}

namespace {
std::unique_ptr<HBoxContainer> make_title_bar(const std::string& title, Label** title_out, Button** close_out) {
  auto bar = std::make_unique<HBoxContainer>("TitleBar");
  auto* l = bar->add_child(HudWidgets::label(title, "TitleLabel"));
  l->set_h_size_flags(SIZE_EXPAND_FILL);
  l->set_vertical_alignment(VAlignment::Center);
  auto* close = bar->add_child<Button>("CloseButton", "X");
  close->set_custom_minimum_size({44, 44});
  // The button cannot take keyboard focus; it is there for the pointer.
  close->set_focus_mode(FocusMode::None);
  if (title_out) *title_out = l;
  if (close_out) *close_out = close;
  return bar;
}
}  // namespace

std::unique_ptr<HBoxContainer> HudWidgets::title_bar(const std::string& title) {
  return make_title_bar(title, nullptr, nullptr);
}

void HudWidgets::fit_height(Control* window) {
  auto* w = dynamic_cast<DraggableWindow*>(window);
  Control* margin = w ? w->body_margin() : nullptr;
  // Any other window, or one whose margin was never registered by window_body(), is left as it is.
  if (!margin) return;
  // The width is kept and only the height follows the content. Fitting to the viewport comes last,
  // since it has to see the new size.
  w->set_size({w->get_size().x, margin->get_combined_minimum_size().y});
  w->fit_to_viewport();
}

std::unique_ptr<HSeparator> HudWidgets::hsep() { return std::make_unique<HSeparator>(); }

WindowBody HudWidgets::window_body(Control* window, const std::string& title, bool modal) {
  WindowBody b;
  // A null window gives a WindowBody with every pointer null, so callers check before using the
  // parts.
  if (!window) return b;
  window->set_theme(HudTheme::get());
  auto* draggable = dynamic_cast<DraggableWindow*>(window);
  // A DraggableWindow gets no variation here, so `modal` has no effect on it.
  if (!draggable) window->set_theme_type_variation(modal ? "ModalPanel" : "Panel");
  b.margin = window->add_child<MarginContainer>("Margin");
  if (draggable) draggable->set_body_margin(b.margin);
  b.margin->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  b.margin->set_margin_all(PAD);
  b.vbox = b.margin->add_child<VBoxContainer>("VBox");
  // The title bar is built whole before it is added; b.title and b.close stay valid because the
  // move transfers ownership, not the controls.
  b.title_bar = b.vbox->add_child(make_title_bar(title, &b.title, &b.close));
  b.vbox->add_child(hsep());
  b.body = b.vbox->add_child<VBoxContainer>("Body");
  b.body->set_v_size_flags(SIZE_EXPAND_FILL);
  return b;
}

}  // namespace client
