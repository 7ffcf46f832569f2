#pragma once
// A labelled one-line text entry with an optional validator and an error
// line under it. Only typing runs the validator and emits text_changed;
// setting text or error_text from code is silent.
#include <functional>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/box_container.h"

namespace engine {
class Label;
class LineEdit;
}  // namespace engine

namespace client {

class MField : public engine::VBoxContainer {
 public:
  // Given the entry's text, the error to show ("" when acceptable).
  using Validator = std::function<std::string(const std::string&)>;

  MField();
  std::string_view get_class() const override { return "MField"; }

  void set_label_text(std::string t);
  void set_placeholder(std::string t);
  // Written into the entry only when it differs (the caret stays put).
  void set_text(std::string t);
  void set_error_text(std::string t);
  void set_disabled(bool on);
  void set_secret(bool on);
  void set_validator(Validator v) { _validator = std::move(v); }

  const std::string& text() const { return _text; }
  const std::string& error_text() const { return _error; }
  bool disabled() const { return _disabled; }
  engine::LineEdit& line_edit() const { return *_entry; }
  engine::Label& label() const { return *_label; }
  engine::Label& error_label() const { return *_error_line; }

  engine::Signal<std::string> text_changed;
  engine::Signal<std::string> text_submitted;

 private:
  void _typed(const std::string& t);

  std::string _text, _error;
  bool _disabled = false;
  bool _validator_failed_logged = false;
  Validator _validator;
  engine::Label* _label = nullptr;
  engine::LineEdit* _entry = nullptr;
  engine::Label* _error_line = nullptr;
};

}  // namespace client
