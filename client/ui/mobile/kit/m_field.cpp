/*
 * Stacks a label, a text entry and an error line, and keeps the field's own copy of the text and
 * error. Typing arrives through the entry's signal in _typed, which stores the text, runs the
 * validator and then emits text_changed. The setters write to the children directly and skip that
 * path. The entry is a local subclass that takes touches over a taller area than it draws.
 */
#include "client/ui/mobile/kit/m_field.h"

#include <exception>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/kit_classes.h"
#include "client/ui/mobile/kit/touch_area.h"
#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"

namespace client {

using T = UITokens;

namespace {

// The entry takes touches over at least TOUCH_MIN of height, never sideways
// (fields stand side by side).
class FieldEntry : public engine::LineEdit {
 public:
  FieldEntry() : engine::LineEdit("Entry") {}
  bool _has_point(engine::Vector2 local) const override { return _point_area().has_point(local); }
  engine::Rect2 _point_area() const override { return touch_area::grown_vertically(get_size()); }

 protected:
  void _resized() override {
    engine::LineEdit::_resized();
    // The touch area is derived from the size, so each resize has to announce it.
    _pick_area_changed();
  }
};

}  // namespace

MField::MField() : engine::VBoxContainer("MField") {
  ensure_kit_classes();
  add_theme_constant_override("separation", T::SPACE_1);
  _label = add_child<engine::Label>("Label");
  _label->set_theme_type_variation("MLabel");
  _label->set_visible(false);
  _entry = add_child(std::make_unique<FieldEntry>());
  _entry->set_custom_minimum_size({0, float(T::BTN_MD)});
  _error_line = add_child<engine::Label>("Error");
  _error_line->set_theme_type_variation("MLabel");
  _error_line->add_theme_color_override("font_color", T::DANGER);
  _error_line->set_autowrap_mode(engine::text::Autowrap::Word);
  _error_line->set_visible(false);
  _entry->text_changed.connect(this, [this](const std::string& t) { _typed(t); });
  _entry->text_submitted.connect(this, [this](const std::string& t) { text_submitted.emit(t); });
}

void MField::set_label_text(std::string t) {
  _label->set_text(t);
  _label->set_visible(!t.empty());
}

void MField::set_placeholder(std::string t) { _entry->set_placeholder(std::move(t)); }

void MField::set_text(std::string t) {
  _text = std::move(t);
  if (_entry->get_text() != _text) _entry->set_text(_text);
}

void MField::set_error_text(std::string t) {
  _error = std::move(t);
  // An empty error puts the entry's plain look back, so clearing the text is enough to undo the
  // error state.
  _entry->set_theme_type_variation(_error.empty() ? "" : "MFieldError");
  _error_line->set_text(_error);
  _error_line->set_visible(!_error.empty());
}

void MField::set_disabled(bool on) {
  _disabled = on;
  _entry->set_editable(!on);
  // Fades the field as a whole, label and error line included, not just the entry.
  set_modulate(engine::Color(1, 1, 1, on ? T::OPACITY_DISABLED : 1.0f));
}

void MField::set_secret(bool on) { _entry->set_secret(on); }

void MField::_typed(const std::string& t) {
  // Stored before the validator and the signal run, so a listener that calls text() gets the new
  // text.
  _text = t;
  // Without a validator, typing leaves an error set from code in place.
  if (_validator) {
    // Stays empty if the validator throws, so the call below also clears an error left from an
    // earlier keystroke.
    std::string error;
    try {
      error = _validator(t);
    } catch (const std::exception& e) {
      // A broken validator must not break typing: no error shown.
      if (!_validator_failed_logged) engine::log_warning(std::string("[MField] validator failed: ") + e.what());
      // The flag limits the warning to one per field, since a validator that fails would otherwise
      // log on each keystroke.
      _validator_failed_logged = true;
    } catch (...) {
      if (!_validator_failed_logged) engine::log_warning("[MField] validator failed");
      _validator_failed_logged = true;
    }
    set_error_text(error);
  }
  text_changed.emit(t);
}

}  // namespace client
