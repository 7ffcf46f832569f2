/*
 * Ties the suggestion model to a panel of buttons and to one text input. A typed change goes to
 * the model, then the rows are rebuilt and the panel is placed in a deferred call; a key press
 * goes to the model first, and its result decides what is redrawn. The model holds the list, the
 * selection and the history position, so widgets are updated after it and read from it. `attach`
 * supplies the input, and rows can be built only once `_ready` has run.
 */
#include "client/windows/chat/command_suggest.h"

#include <algorithm>

#include "client/social/admin_client.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_kit.h"
#include "client/windows/chat/chat_keys.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/services.h"
#include "engine/core/wait.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"

namespace client {

using namespace engine;

namespace {
// Looked up at each use and possibly null, so every caller tests it; without the service only the
// local commands are offered.
AdminClient* admin() { return services::get<AdminClient>(); }
}  // namespace

CommandSuggest::CommandSuggest() : PanelContainer(NODE_NAME) {
  set_process_input(true);
  // Asks for the service when called, not here, so the staff client may be registered after this
  // panel is constructed.
  _model.staff = [](std::string_view prefix) {
    std::vector<CommandSuggestModel::Suggestion> out;
    if (auto* a = admin())
      for (const AdminClient::Command& c : a->suggestions(prefix)) out.push_back({c.name, c.usage, c.desc});
    return out;
  };
}

void CommandSuggest::_ready() {
  set_theme(HudTheme::get());
  set_theme_type_variation("ElevatedPanel");
  // Above every layer of the interface, in the viewport's space.
  set_as_top_level(true);
  set_z_index(4096);
  set_visible(false);
  _rows = add_child<VBoxContainer>("Rows");
  if (auto* a = admin())
    a->help_loaded.connect(this, [this] {
      // The help can arrive after the user has typed. Feeding the current text through again adds
      // the staff rows without another keystroke.
      if (LineEdit* in = _input_ref.get()) _typed(in->get_text());
    });
}

void CommandSuggest::attach(LineEdit* input) {
  // Null drops the target and connects nothing; the key, placing and text steps then return early.
  _input_ref = input;
  if (!input) return;
  input->text_changed.connect(this, [this](const std::string& t) { _typed(t); });
  input->focus_entered.connect(this, [this] {
    // Cancels a pending hide. Leaving the input makes the serial 1 and the timer remembers 1;
    // coming back makes it 2, so when the timer fires 1 no longer matches and the list stays.
    ++_blur_serial;
    if (auto* a = admin()) a->ensure_help();
  });
  input->focus_exited.connect(this, [this] {
    const int serial = ++_blur_serial;
    WaitAny(this).timeout(CommandSuggestModel::HIDE_AFTER_BLUR_S).then([this, serial](const WaitResult&) {
      if (serial == _blur_serial) hide_list();
    });
  });
}

void CommandSuggest::hide_list() {
  _model.hide_list();
  set_visible(false);
}

void CommandSuggest::_typed(const std::string& text) {
  _model.typed(text);
  _rebuild();
}

void CommandSuggest::_rebuild() {
  if (!_rows) return;
  // Row buttons capture their index, so they are rebuilt whole on each change to keep index and
  // model row in step.
  _rows->free_children();
  if (!_model.shown()) {
    set_visible(false);
    return;
  }
  for (size_t i = 0; i < _model.rows().size(); ++i) {
    auto b = UiKit::button(CommandSuggestModel::row_text(_model.rows()[i]), "PrimaryButton", 28);
    b->set_flat(true);
    b->set_name("Row" + std::to_string(i));
    b->set_text_alignment(HAlignment::Left);
    b->set_clip_text(true);
    // A row takes no focus when clicked, so the input keeps it and the blur timer is not started
    // by the click.
    b->set_focus_mode(FocusMode::None);
    auto* row = _rows->add_child(std::move(b));
    row->pressed.connect(this, [this, i] { _show_text(_model.pick(i)); });
  }
  _highlight();
  set_visible(true);
  // The panel may be gone before the deferred call runs; the `Ref` is tested there instead of
  // using a bare `this`.
  Ref<CommandSuggest> self(this);
  call_deferred([self] {
    if (self) self->_place();
  });
}

void CommandSuggest::_highlight() {
  if (!_rows) return;
  size_t i = 0;
  // The counter advances for buttons only, so the nth button is compared with the model's nth row.
  for (Node* n : _rows->get_children())
    if (auto* b = dynamic_cast<Button*>(n))
      b->add_theme_color_override("font_color", i++ == _model.selected() ? Palette::GOLD_BRIGHT : Palette::TEXT);
}

void CommandSuggest::_place() {
  LineEdit* in = _input_ref.get();
  if (!in || !_model.shown()) return;
  const Rect2 r = in->get_global_rect();
  // At least 260 wide, even over a narrow input. Vertically, an input at y 500 and a panel 100
  // high give 500 - 4 - 100 = 396, so the list grows upwards.
  const float w = std::max(r.size.x, CommandSuggestModel::MIN_WIDTH);
  const float h = get_combined_minimum_size().y;
  set_size({w, h});
  // Top-level: its position is in the viewport's space.
  set_position({r.position.x, r.position.y - CommandSuggestModel::GAP_ABOVE_INPUT - h});
}

void CommandSuggest::_show_text(const std::string& text) {
  LineEdit* in = _input_ref.get();
  if (!in) return;
  // Set, not typed: the list stays as the model left it.
  in->set_text(text);
  in->caret_to_end();
  in->grab_focus();
  // After a pick the model is empty, so the panel is just hidden. The old buttons stay until the
  // next rebuild, which keeps a clicked one alive while its own signal is running.
  if (!_model.shown()) set_visible(false);
  else _rebuild();
}

void CommandSuggest::_input(InputEvent& e) {
  LineEdit* in = _input_ref.get();
  if (!in || e.type != InputType::Key || !e.pressed || !in->has_focus()) return;
  using K = CommandSuggestModel::Key;
  K k;
  // Up and Down go to the model even with the list closed, as they may walk the history. Tab and
  // Escape are taken only while it is open and otherwise keep their usual effect.
  if (e.keycode == chat_keys::UP) k = K::Up;
  else if (e.keycode == chat_keys::DOWN) k = K::Down;
  else if (e.keycode == chat_keys::TAB && _model.shown()) k = K::Tab;
  else if (e.keycode == chat_keys::ESCAPE && _model.shown()) k = K::Escape;
  else return;
  static const std::deque<std::string> none;
  const auto* a = admin();
  // Read before `key`, which may close the list; afterwards an Escape could not be told from a key
  // pressed with no list.
  const bool was_shown = _model.shown();
  const CommandSuggestModel::KeyResult r = _model.key(k, in->get_text(), a ? a->history() : none);
  if (!r.consumed) return;
  e.accept();
  if (r.text) {
    _show_text(*r.text);
  } else if (was_shown) {
    if (_model.shown()) _highlight();
    else set_visible(false);
  }
}

}  // namespace client
