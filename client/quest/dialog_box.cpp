/*
 * Builds the widgets of a conversation panel and keeps them in step with the dialogue model.
 * Opening hands the lines to the model, fills the labels, measures the panel and shows it; an
 * advance then asks the model whether to ignore the press, show the next line or close. The
 * per-frame step fades the current line in and lays the panel out again when the viewport changes
 * size. Listeners learn of opening and closing from a signal emitted after the panel's visibility
 * has changed.
 */
#include "client/quest/dialog_box.h"

#include <algorithm>

#include "client/faces/chat_face.h"
#include "client/hud/ui_scale_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/draggable_window.h"
#include "client/ui_kit/flat_box.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace client {

DialogBox::DialogBox() : engine::CanvasLayer("DialogLayer") {
  set_layer(LAYER);
  auto* panel = add_child<engine::PanelContainer>("DialogBox");
  panel->set_theme(HudTheme::get());
  panel->add_to_group(DraggableWindow::GROUP);
  panel->add_to_group(ChatFace::DIALOGUE_GROUP);
  auto box = flat_box(engine::Color(0.05f, 0.05f, 0.07f, 0.94f), Palette::GOLD, 6);
  box->set_border_width_all(2);
  box->set_content_margin_all(14);
  panel->add_theme_stylebox_override("panel", box);
  panel->set_visible(false);
  _panel = panel;
  auto* col = panel->add_child<engine::VBoxContainer>("VBox");
  col->add_theme_constant_override("separation", 8);
  _name = col->add_child<engine::Label>("NameLabel", "");
  _name->add_theme_font_size_override("font_size", 17);
  _name->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  _line = col->add_child<engine::Label>("LineLabel", "");
  _line->add_theme_font_size_override("font_size", 15);
  _line->add_theme_color_override("font_color", Palette::TEXT);
  _line->set_autowrap_mode(engine::text::Autowrap::Word);
  _line->set_custom_minimum_size({0, 44});
  _line->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  auto* row = col->add_child<engine::HBoxContainer>("Row");
  row->add_theme_constant_override("separation", 12);
  _tip = row->add_child<engine::Label>("TipLabel", "");
  _tip->add_theme_font_size_override("font_size", 12);
  _tip->add_theme_color_override("font_color", Palette::TEXT_DIM);
  _tip->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _tip->set_vertical_alignment(engine::VAlignment::Center);
  _button = row->add_child<engine::Button>("ContinueButton", "Continuar");
  _button->set_theme_type_variation("GoldButton");
  _button->set_custom_minimum_size({140, 44});
  // Without focus the button cannot also be pressed by the Enter or Space that the quest client
  // uses to advance.
  _button->set_focus_mode(engine::FocusMode::None);
  // The button takes the same path as keys and touches, so all of them share the model's debounce.
  _button->pressed.connect(this, [this] {
    advance(static_cast<int64_t>(engine::clock().ticks_msec()));
  });
}

// The panel's own visibility is checked too, so a panel hidden through panel() counts as closed
// even while the model still holds a conversation.
bool DialogBox::is_open() const { return _model.is_open() && _panel->is_visible(); }

void DialogBox::open(const std::string& name, std::vector<std::string> lines) {
  _model.open(std::move(lines));
  if (!_model.is_open()) return;
  // Filled on the first open because the touch check needs the tree, and kept from then on.
  // Without a tree the keyboard tip is used.
  if (_tip->get_text().empty()) _tip->set_text(dialog_tip(get_tree() && UiKit::touch_active(*get_tree())));
  _name->set_text(name);
  _show_line();
  // Must follow the texts, since the height is measured from what the labels hold.
  _layout();
  _panel->set_visible(true);
  open_changed.emit(true);
}

void DialogBox::advance(int64_t now_ms, bool escape) {
  switch (_model.advance(now_ms, escape)) {
    case DialogModel::Advance::Ignored:
      return;
    case DialogModel::Advance::Next:
      _show_line();
      return;
    case DialogModel::Advance::Closed:
      // Hidden before the signal goes out, so a listener that asks is_open() already gets false;
      // the quest client's scan does.
      _panel->set_visible(false);
      open_changed.emit(false);
      return;
  }
}

void DialogBox::_show_line() {
  _line->set_text(_model.line());
  _button->set_text(_model.button_text());
  // Alpha drops to zero at once, so the new line does not flash at full strength before the next
  // frame starts the fade.
  _fade = 0.0;
  _line->set_modulate(engine::Color(1, 1, 1, 0));
}

void DialogBox::_layout() {
  engine::SceneTree* tree = get_tree();
  if (!tree) return;
  // Remembered so that _process can notice a resize; one that happens while the box is hidden is
  // caught by the layout in open.
  _screen = engine::Gui::of(*tree).viewport_rect().size;
  _panel->set_size({0, 0});
  const float content = _panel->get_combined_minimum_size().y;
  engine::Rect2 r = dialog_rect(_screen, content, UIScaleManager::is_touch_compact());
  _panel->set_position(r.position);
  _panel->set_size(r.size);
}

void DialogBox::_process(double delta) {
  if (!_panel->is_visible()) return;
  if (_fade < 1.0) {
    // With FADE_S at 0.15, a frame of 0.05 s adds a third, so a line is opaque after about three
    // such frames. The clamp stops a long frame from overshooting.
    _fade = std::min(1.0, _fade + delta / FADE_S);
    _line->set_modulate(engine::Color(1, 1, 1, static_cast<float>(_fade)));
  }
  if (engine::SceneTree* tree = get_tree(); tree && engine::Gui::of(*tree).viewport_rect().size != _screen) _layout();
}

}  // namespace client
