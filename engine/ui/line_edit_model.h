#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/input_event.h"

namespace engine {

// The editing state of a text field, without any drawing: the text in code
// points, the caret, the selection and the editing keys. LineEdit and
// TextEdit are views over it; tests drive it directly.
class LineEditModel {
 public:
  // What a key did to the model.
  enum class KeyResult : uint8_t {
    Ignored,  // not an editing key: let it go on
    Moved,    // caret or selection changed, text did not
    Changed,  // the text changed
    Submit,   // Enter on a single-line field
  };

  explicit LineEditModel(bool multiline = false) : _multiline(multiline) {}

  // Programmatic set: cut to max length, caret kept where it still fits
  // (at the end when the text changed and it no longer does), selection
  // dropped. Returns true when the text changed.
  bool set_text(std::string_view utf8);
  std::string text() const;
  const std::u32string& text32() const { return _text; }
  int length() const { return static_cast<int>(_text.size()); }

  // 0 = no limit. Lowering it cuts the text.
  void set_max_length(int code_points);
  int max_length() const { return _max_length; }
  bool is_multiline() const { return _multiline; }

  int caret() const { return _caret; }
  void set_caret(int code_point);  // clamped, selection dropped
  void caret_to_end() { set_caret(length()); }

  bool has_selection() const { return _anchor >= 0 && _anchor != _caret; }
  int selection_from() const;
  int selection_to() const;
  std::string selected_text() const;
  void select(int from, int to);  // caret goes to `to`
  void select_all();
  void deselect() { _anchor = -1; }

  // Replaces the selection (if any) by `utf8` at the caret, dropping what
  // the max length leaves no room for and, on a single-line field, line
  // breaks and other control characters. True when the text changed.
  bool insert(std::string_view utf8);
  bool backspace(bool word = false);
  bool delete_forward(bool word = false);
  bool delete_selection();

  void move_left(bool extend, bool word);
  void move_right(bool extend, bool word);
  void move_home(bool extend);
  void move_end(bool extend);

  // The editing keys: arrows, Home/End (Shift extends, Ctrl by word),
  // Backspace/Delete (Ctrl by word), Ctrl+A, Enter. Read-only fields move
  // and select but never change. Releases are ignored.
  KeyResult handle_key(const InputEvent& key, bool editable = true);

 private:
  int _word_left(int from) const;
  int _word_right(int from) const;
  void _move_to(int pos, bool extend);
  bool _erase(int from, int to);

  std::u32string _text;
  int _caret = 0;
  int _anchor = -1;  // selection's fixed end; -1 none
  int _max_length = 0;
  bool _multiline = false;
};

}  // namespace engine
