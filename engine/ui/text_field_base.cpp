/*
 * Carries out the calls that text fields share: each changes the editing model or a setting and
 * asks for a redraw. Text set by code reaches the derived field through _text_replaced and key
 * edits through _user_changed, which keeps the two apart for fields that announce only the
 * player's changes.
 */
#include "engine/ui/text_field_base.h"

#include <utility>

namespace engine {

TextFieldBase::TextFieldBase(std::string name, bool multiline) : Control(std::move(name)), _model(multiline) {
  set_focus_mode(FocusMode::All);
  set_default_cursor_shape(CursorShape::IBeam);
}

void TextFieldBase::set_text(std::string_view text) {
  _model.set_text(text);
  _text_replaced();
  queue_redraw();
}

void TextFieldBase::set_placeholder(std::string text) {
  _placeholder = std::move(text);
  queue_redraw();
}

void TextFieldBase::set_editable(bool on) {
  _editable = on;
  queue_redraw();
}

void TextFieldBase::set_caret_column(int column) {
  _model.set_caret(column);
  queue_redraw();
}

void TextFieldBase::select_all() {
  _model.select_all();
  queue_redraw();
}

void TextFieldBase::_theme_changed() {
  _font.reset();
  // The text is the same, but another font can move its line breaks, so a kept layout must be
  // rebuilt.
  _text_replaced();
  update_minimum_size();
  queue_redraw();
}

LineEditModel::KeyResult TextFieldBase::_edit_key(InputEvent& e) {
  // Copied because Changed alone is not taken as proof of a different text; the event is accepted
  // either way.
  const std::string before = _model.text();
  const LineEditModel::KeyResult r = _model.handle_key(e, _editable);
  if (r == LineEditModel::KeyResult::Changed) {
    accept_event();
    if (_model.text() != before) _user_changed();
  } else if (r == LineEditModel::KeyResult::Moved) {
    accept_event();
    queue_redraw();
  }
  return r;
}

StyleBoxPtr TextFieldBase::_frame_style() const {
  StyleBoxPtr style = get_theme_stylebox(_editable ? "normal" : "read_only");
  if (!style) style = get_theme_stylebox("normal");
  return style;
}

}  // namespace engine
