/*
 * Draws the update dialog and the small update toast, and hands both out through DrawnUpdateViews.
 * Both are canvas layers that create their controls once, then copy a model into them in
 * refresh(), so the controls hold no state of their own that matters. Sizes are worked out apart
 * from that, in fit() and place(), on entering the tree and again when the viewport changes. The
 * dialog blocks input beneath it and passes its two buttons on to press_main and press_later,
 * while the toast ignores the mouse.
 */
#include "client/ui/update/update_screen.h"

#include <algorithm>

#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/h_separator.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/style_box.h"

namespace client {

using engine::Color;
using Tone = update::UpdateDialogModel::Tone;

namespace {

// Expands to the width its container offers, which gives word wrapping a width to break at. The
// text starts empty and is filled by refresh(). The caller owns the label until add_child takes
// it.
std::unique_ptr<engine::Label> wrapped(const std::string& variation, bool centred) {
  auto l = UiKit::label("", variation);
  l->set_autowrap_mode(engine::text::Autowrap::Word);
  l->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  if (centred) l->set_horizontal_alignment(engine::HAlignment::Center);
  return l;
}

// The fixed 1280 x 720 only stands in when the node is outside a tree, where there is no viewport
// to ask.
engine::Vector2 visible_size(engine::Node& node) {
  if (auto* tree = node.get_tree()) return engine::Gui::of(*tree).viewport_rect().size;
  return {1280, 720};
}

}  // namespace

UpdateScreen::UpdateScreen() : engine::CanvasLayer("UpdateScreen") { set_layer(LAYER); }

// Null until build() has run.
engine::Control* UpdateScreen::panel() const { return _panel.get(); }

// build() comes first because fit() returns at once without a panel, which would leave the dialog
// unsized until the next viewport change.
void UpdateScreen::_enter_tree() {
  build();
  fit();
  engine::Gui::of(*get_tree()).viewport_size_changed.connect(this, [this] { fit(); });
}

// Runs once, from the first tree entry or the first refresh(), whichever comes sooner. The flag is
// set before any work because the refresh() at the end calls build() again while it is unset.
void UpdateScreen::build() {
  if (_built) return;
  _built = true;
  auto root = std::make_unique<engine::Control>("Blocker");
  root->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  // The root takes the clicks that land outside the panel. Dim and Center cover the same area and
  // are set to Ignore, so those clicks get through to it.
  root->set_mouse_filter(engine::MouseFilter::Stop);
  root->set_theme(HudTheme::get());
  auto* r = add_child(std::move(root));
  auto dim = std::make_unique<engine::ColorRect>("Dim");
  // A copy, so that the dimming alpha does not alter the palette colour.
  Color deep = Palette::BG_DEEPEST;
  deep.a = DIM_ALPHA;
  dim->set_color(deep);
  dim->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  dim->set_mouse_filter(engine::MouseFilter::Ignore);
  r->add_child(std::move(dim));
  auto center = std::make_unique<engine::CenterContainer>("Center");
  center->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  center->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* c = r->add_child(std::move(center));
  auto box = std::make_unique<engine::PanelContainer>("Panel");
  box->set_theme_type_variation("ModalPanel");
  _panel = c->add_child(std::move(box));
  auto margin = std::make_unique<engine::MarginContainer>("Margin");
  margin->set_margin_all(static_cast<int>(MARGIN));
  auto* m = _panel->add_child(std::move(margin));
  auto column = std::make_unique<engine::VBoxContainer>("VBox");
  column->add_theme_constant_override("separation", static_cast<int>(ROW_GAP));
  auto* col = m->add_child(std::move(column));

  _title = col->add_child(wrapped("TitleLabel", true));
  _title->set_name("Title");
  _head = col->add_child(wrapped("BodyLabel", true));
  _head->set_name("Head");
  col->add_child(UiKit::separator());
  auto scroll = std::make_unique<engine::ScrollContainer>("NotesScroll");
  // Without sideways scrolling the notes must wrap to the panel's width and can only grow
  // downwards.
  scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _scroll = col->add_child(std::move(scroll));
  _notes = _scroll->add_child(wrapped("BodyLabel", false));
  _notes->set_name("Notes");
  _bar = col->add_child(UiKit::bar("XPBar", BAR_H));
  _bar->set_name("Progress");
  _bar->set_visible(false);
  _status = col->add_child(wrapped("SmallLabel", false));
  _status->set_name("Status");
  auto row = std::make_unique<engine::HBoxContainer>("Buttons");
  row->set_alignment(engine::BoxAlignment::Center);
  row->add_theme_constant_override("separation", static_cast<int>(ROW_GAP));
  auto* buttons = col->add_child(std::move(row));
  // This caption is replaced by the model's when refresh() runs below. The later button's caption
  // is set only where it is created.
  _main = buttons->add_child(UiKit::button("Atualizar", "GoldButton", BUTTON_H));
  _main->set_name("MainButton");
  _main->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _main->pressed.connect(this, [this] { press_main(); });
  _later = buttons->add_child(UiKit::button(update::UpdateDialogModel::LATER, "PrimaryButton", BUTTON_H));
  _later->set_name("LaterButton");
  _later->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _later->pressed.connect(this, [this] { press_later(); });
  // Shows whatever the model already holds, in case it was filled before the controls existed.
  refresh();
}

// The 32 leaves 16 on both sides of the centred panel on a narrow screen. The notes area gets 22%
// of the height within 64 to 140: a height of 720 gives 158.4, cut to 140, 400 gives 88, and 200
// gives 44, raised to 64. A minimum panel height of 0 leaves the height to the content.
void UpdateScreen::fit() {
  if (!_panel) return;
  const engine::Vector2 size = visible_size(*this);
  const float w = std::min(PANEL_MAX_W, size.x - 32);
  _panel->set_custom_minimum_size({w, 0});
  _scroll->set_custom_minimum_size({0, std::clamp(size.y * 0.22f, 64.0f, 140.0f)});
}

// Can be called before the dialog is in a tree, since it builds the controls itself when needed.
void UpdateScreen::refresh() {
  if (!_built) build();
  const auto& m = _model;
  _title->set_text(m.title);
  _head->set_text(m.head);
  _notes->set_text(m.notes);
  _status->set_text(m.status);
  const Color tone = m.tone == Tone::Error ? Palette::NEGATIVE : m.tone == Tone::Success ? Palette::SUCCESS_GREEN : Palette::TEXT_DIM;
  _status->add_theme_color_override("font_color", tone);
  _bar->set_visible(m.bar_visible);
  // The maximum goes first so that the value is set against the new range, not the previous one.
  _bar->set_max(m.bar_max);
  _bar->set_value(m.bar_value);
  _main->set_text(m.button);
  // Busy disables both buttons, so neither can be pressed while work is under way; the later
  // button keeps its place and its visibility follows its own flag.
  _main->set_disabled(m.busy);
  _later->set_visible(m.later_visible);
  _later->set_disabled(m.busy);
}

UpdateToast::UpdateToast() : engine::CanvasLayer("UpdateToast") { set_layer(LAYER); }

void UpdateToast::_enter_tree() {
  build();
  place();
  engine::Gui::of(*get_tree()).viewport_size_changed.connect(this, [this] { place(); });
}

void UpdateToast::_process(double delta) { advance(delta); }

// Runs once, on the first tree entry. Panel, column, text and bar are all set to ignore the mouse,
// so the toast does not take clicks from what lies under it; a control added here needs the same
// setting.
void UpdateToast::build() {
  if (_built) return;
  _built = true;
  auto box = std::make_unique<engine::PanelContainer>("Panel");
  box->set_theme(HudTheme::get());
  box->set_theme_type_variation("ElevatedPanel");
  box->set_mouse_filter(engine::MouseFilter::Ignore);
  box->set_anchors_preset(engine::LayoutPreset::BottomRight);
  // Grows up and to the left from the corner.
  box->set_h_grow_direction(engine::GrowDirection::Begin);
  box->set_v_grow_direction(engine::GrowDirection::Begin);
  _panel = add_child(std::move(box));
  auto column = std::make_unique<engine::VBoxContainer>("VBox");
  column->add_theme_constant_override("separation", static_cast<int>(BAR_GAP));
  column->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* col = _panel->add_child(std::move(column));
  _text = col->add_child(wrapped("SmallLabel", false));
  _text->set_name("Text");
  _text->set_mouse_filter(engine::MouseFilter::Ignore);
  _bar = col->add_child(UiKit::bar("XPBar", BAR_H));
  _bar->set_name("Bar");
  // The range is fixed here and refresh() does not change it, so the model's bar_value is a
  // percentage, unlike the dialog's bar, which takes its maximum from the model.
  _bar->set_max(100);
  // A thin bar: the theme's boxes without their inner margins.
  for (const char* part : {"background", "fill"}) {
    if (auto box = _bar->get_theme_stylebox(part)) {
      // Duplicated because the box belongs to the shared theme; clearing its margins directly
      // would thin the other bars that use it.
      auto thin = box->duplicate();
      thin->set_content_margin_all(0);
      _bar->add_theme_stylebox_override(part, thin);
    }
  }
  _bar->set_mouse_filter(engine::MouseFilter::Ignore);
  refresh();
}

// Offsets count from the bottom right corner, so left at -EDGE - w and right at -EDGE make the
// toast exactly w wide. Top equals bottom, a height of zero, and the upward grow direction lets
// the content push it open. On a view 320 wide, w is at most 304.
void UpdateToast::place() {
  if (!_panel) return;
  const engine::Vector2 size = visible_size(*this);
  const float w = std::min(MAX_W, size.x - 16);
  _panel->set_custom_minimum_size({w, 0});
  _panel->set_offset(engine::SIDE_RIGHT, -EDGE);
  _panel->set_offset(engine::SIDE_BOTTOM, -EDGE);
  _panel->set_offset(engine::SIDE_LEFT, -EDGE - w);
  _panel->set_offset(engine::SIDE_TOP, -EDGE);
}

void UpdateToast::refresh() {
  if (!_built) return;  // built on entering the tree, then shows what was asked
  _panel->set_visible(_model.visible);
  _text->set_text(_model.text);
  _bar->set_visible(_model.bar_visible);
  _bar->set_value(_model.bar_value);
}

// The parent owns the new screen; the returned pointer is only borrowed and must not be used once
// that node is gone. The same holds for add_toast.
update::UpdateDialogView* DrawnUpdateViews::add_dialog(engine::Node& parent) {
  return parent.add_child(std::make_unique<UpdateScreen>());
}

update::UpdateToastView* DrawnUpdateViews::add_toast(engine::Node& parent) {
  return parent.add_child(std::make_unique<UpdateToast>());
}

// Created on the first call and kept until the program ends, so callers may hold the reference.
DrawnUpdateViews& DrawnUpdateViews::shared() {
  static DrawnUpdateViews views;
  return views;
}

}  // namespace client
