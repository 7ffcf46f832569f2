/*
 * Builds the modal dialog that guards a character's deletion. The dialog's model decides whether
 * the typed name and the elapsed time allow it, and this code feeds it the field's text and the
 * engine clock. _process() mirrors the answer on the delete button each frame, while both ways to
 * confirm, button and Return, end in _try_confirm(), which closes the dialog before it runs the
 * caller's callback.
 */
#include "client/entry/delete_confirm.h"

#include <algorithm>

#include "client/entry/entry_layout.h"
#include "client/entry/entry_screen_kit.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/clock.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"

namespace client {

using namespace engine;

// The parent owns the dialog; the returned pointer is only borrowed. Without a parent nothing is
// built and on_ok is dropped unrun.
DeleteConfirm* DeleteConfirm::ask(Node* parent, const std::string& char_name, std::function<void()> on_ok) {
  if (!parent) return nullptr;
  return parent->add_child(std::make_unique<DeleteConfirm>(char_name, std::move(on_ok)));
}

DeleteConfirm::DeleteConfirm(const std::string& char_name, std::function<void()> on_ok)
    : CanvasLayer("DeleteConfirm"), _model(char_name, engine::clock().ticks_msec()), _on_ok(std::move(on_ok)) {
  set_layer(LAYER);
  auto* root = add_child<ColorRect>("Dim", DIM);
  root->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  // The full-size dim layer takes the mouse, so clicks beside the panel don't reach controls under
  // the dialog.
  root->set_mouse_filter(MouseFilter::Stop);
  root->set_theme(HudTheme::load());
  auto* center = root->add_child<CenterContainer>("Center");
  center->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  auto* panel = center->add_child<PanelContainer>("Panel");
  panel->set_theme_type_variation("ModalPanel");
  _panel = panel;
  auto* margin = panel->add_child<MarginContainer>("Margin");
  margin->set_margin_all(16);
  auto* vbox = margin->add_child<VBoxContainer>("VBox");
  vbox->add_theme_constant_override("separation", 10);
  entry_kit::add_label(vbox, "TitleLabel", DeleteConfirmModel::TITLE, "HeaderLabel");
  _prompt = entry_kit::add_label(vbox, "PromptLabel", _model.prompt(), "BodyLabel");
  _prompt->set_autowrap_mode(text::Autowrap::Word);
  _edit = vbox->add_child<LineEdit>("NameEdit");
  _edit->set_placeholder(char_name);
  _edit->set_custom_minimum_size({0, 44});
  _delete = vbox->add_child(entry_kit::named(UiKit::button("Excluir", "DangerButton", 48), "DeleteButton"));
  _cancel = vbox->add_child(entry_kit::named(UiKit::button(DeleteConfirmModel::CANCEL_TEXT, "PrimaryButton", 48),
                                             "CancelButton"));
  _delete->pressed.connect(this, [this] { _try_confirm(); });
  // Return in the field bypasses the button and its disabled state, so _try_confirm() has to ask
  // the model itself.
  _edit->text_submitted.connect(this, [this](const std::string&) { _try_confirm(); });
  _cancel->pressed.connect(this, [this] { close(); });
}

void DeleteConfirm::_ready() {
  // Needs the tree: outside it window_size() answers a fixed 1280x720. A 360 px window gives 360 -
  // 32 = 328, a 1280 px one the full 400.
  const float w = static_cast<float>(entry_layout::responsive_min_width(entry_kit::window_size(this).x, MAX_W));
  _panel->set_custom_minimum_size({w, 0});
  // The 32 is the margin's 16 on both sides, so the word-wrapped prompt fills the panel: 400 wide
  // leaves 368.
  _prompt->set_custom_minimum_size({w - 32.0f, 0});
  _edit->grab_focus();
  _refresh();
}

void DeleteConfirm::_process(double) { _refresh(); }

// Runs every frame because the answer depends on time as well as on the text.
void DeleteConfirm::_refresh() {
  const uint64_t now = engine::clock().ticks_msec();
  _delete->set_disabled(!_model.can_confirm(_edit->get_text(), now));
  _delete->set_text(_model.button_text(now));
}

void DeleteConfirm::_try_confirm() {
  if (!_model.confirm(_edit->get_text(), engine::clock().ticks_msec())) return;
  // Taken out of the member first, so the call below no longer depends on a dialog already queued
  // for freeing.
  auto on_ok = std::move(_on_ok);
  close();
  if (on_ok) on_ok();
}

void DeleteConfirm::close() {
  set_process(false);
  queue_free();
}

}  // namespace client
