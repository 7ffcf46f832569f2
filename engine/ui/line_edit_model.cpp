/*
 * Edits a string of code points together with a caret and an anchor; the selection is whatever
 * lies between the two. UTF-8 is decoded on the way in and encoded on the way out, so positions
 * here count code points, not bytes. Deletions end in _erase and cursor movement ends in _move_to,
 * and both clamp, which keeps the caret within 0..length(). handle_key maps key presses onto these
 * methods and reports through KeyResult whether the text changed.
 */
#include "engine/ui/line_edit_model.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>

#include "engine/core/utf8.h"

namespace engine {

static bool is_word_char(char32_t c) { return is_alnum(c) || c == U'_'; }

// The cut to max length comes before the comparison: with a limit of 3, setting "abcd" over "abc"
// returns false. The selection is dropped even then.
bool LineEditModel::set_text(std::string_view utf8) {
  std::u32string t = utf8_decode(utf8);
  if (!_multiline) std::erase_if(t, [](char32_t c) { return c < 0x20 || c == 0x7F; });
  if (_max_length > 0 && static_cast<int>(t.size()) > _max_length) t.resize(_max_length);
  _anchor = -1;
  if (t == _text) return false;
  _text = std::move(t);
  if (_caret > length()) _caret = length();
  return true;
}

std::string LineEditModel::text() const { return utf8_encode(_text); }

void LineEditModel::set_max_length(int code_points) {
  _max_length = std::max(0, code_points);
  if (_max_length > 0 && length() > _max_length) {
    _text.resize(_max_length);
    _caret = std::min(_caret, length());
    // Both ends must stay inside the shortened text. Selection 2..6 cut to 4 becomes 2..4; if both
    // ends lay past the cut they meet, and has_selection() turns false.
    if (_anchor > length()) _anchor = length();
  }
}

void LineEditModel::set_caret(int code_point) {
  _caret = std::clamp(code_point, 0, length());
  _anchor = -1;
}

int LineEditModel::selection_from() const { return has_selection() ? std::min(_anchor, _caret) : _caret; }
int LineEditModel::selection_to() const { return has_selection() ? std::max(_anchor, _caret) : _caret; }

std::string LineEditModel::selected_text() const {
  if (!has_selection()) return {};
  return utf8_encode(std::u32string_view(_text).substr(selection_from(), selection_to() - selection_from()));
}

void LineEditModel::select(int from, int to) {
  _anchor = std::clamp(from, 0, length());
  _caret = std::clamp(to, 0, length());
}

void LineEditModel::select_all() { select(0, length()); }

// Clamping lets callers pass a range one step outside the text. Backspace with the caret at 0 asks
// for -1..0, which becomes 0..0 and returns false.
bool LineEditModel::_erase(int from, int to) {
  from = std::clamp(from, 0, length());
  to = std::clamp(to, 0, length());
  if (from >= to) return false;
  _text.erase(from, to - from);
  _caret = from;
  _anchor = -1;
  return true;
}

bool LineEditModel::delete_selection() {
  if (!has_selection()) return false;
  return _erase(selection_from(), selection_to());
}

bool LineEditModel::insert(std::string_view utf8) {
  std::u32string add = utf8_decode(utf8);
  std::erase_if(add, [this](char32_t c) {
    if (_multiline && c == U'\n') return false;
    return c < 0x20 || c == 0x7F;
  });
  // The selection goes first so that its characters free room under the limit. With a limit of 5
  // and two characters of "hello" selected, inserting "abc" finds room for 2 and adds "ab".
  bool changed = delete_selection();
  if (_max_length > 0) {
    int room = std::max(0, _max_length - length());
    if (static_cast<int>(add.size()) > room) add.resize(room);
  }
  // Nothing is left to add, but a deleted selection still counts as a change.
  if (add.empty()) return changed;
  _text.insert(static_cast<size_t>(_caret), add);
  _caret += static_cast<int>(add.size());
  _anchor = -1;
  return true;
}

// Skips spaces to the left, then one run of word characters or of punctuation. In "foo, bar" the
// stops from 8 are 5, 3 and 0.
int LineEditModel::_word_left(int from) const {
  int i = from;
  while (i > 0 && !is_word_char(_text[i - 1]) && is_space(_text[i - 1])) --i;
  if (i > 0 && is_word_char(_text[i - 1])) {
    while (i > 0 && is_word_char(_text[i - 1])) --i;
  } else {
    // A run of punctuation counts as one word.
    while (i > 0 && !is_word_char(_text[i - 1]) && !is_space(_text[i - 1])) --i;
  }
  return i;
}

// Stops at the end of a run, not at the start of the next: in "foo bar", 0 goes to 3 and 3 goes to
// 7.
int LineEditModel::_word_right(int from) const {
  int n = length(), i = from;
  while (i < n && is_space(_text[i])) ++i;
  if (i < n && is_word_char(_text[i])) {
    while (i < n && is_word_char(_text[i])) ++i;
  } else {
    while (i < n && !is_word_char(_text[i]) && !is_space(_text[i])) ++i;
  }
  return i;
}

bool LineEditModel::backspace(bool word) {
  if (delete_selection()) return true;
  int to = _caret;
  int from = word ? _word_left(to) : to - 1;
  return _erase(from, to);
}

bool LineEditModel::delete_forward(bool word) {
  if (delete_selection()) return true;
  int from = _caret;
  int to = word ? _word_right(from) : from + 1;
  return _erase(from, to);
}

void LineEditModel::_move_to(int pos, bool extend) {
  pos = std::clamp(pos, 0, length());
  if (extend) {
    // The anchor is set only when none exists, so repeated Shift moves keep the same fixed end
    // while the caret travels.
    if (_anchor < 0) _anchor = _caret;
  } else {
    _anchor = -1;
  }
  _caret = pos;
}

void LineEditModel::move_left(bool extend, bool word) {
  // Without Shift, a selection collapses to its left edge instead of stepping, and `word` is
  // ignored: 2..5 puts the caret at 2.
  if (!extend && has_selection()) {
    _move_to(selection_from(), false);
    return;
  }
  _move_to(word ? _word_left(_caret) : _caret - 1, extend);
}

void LineEditModel::move_right(bool extend, bool word) {
  if (!extend && has_selection()) {
    _move_to(selection_to(), false);
    return;
  }
  _move_to(word ? _word_right(_caret) : _caret + 1, extend);
}

void LineEditModel::move_home(bool extend) {
  int pos = 0;
  // Home goes to just after the previous line break: in "ab\ncd" the caret at 4 goes to 3.
  if (_multiline)
    for (pos = _caret; pos > 0 && _text[pos - 1] != U'\n';) --pos;
  _move_to(pos, extend);
}

void LineEditModel::move_end(bool extend) {
  int pos = length();
  if (_multiline)
    for (pos = _caret; pos < length() && _text[pos] != U'\n';) ++pos;
  _move_to(pos, extend);
}

LineEditModel::KeyResult LineEditModel::handle_key(const InputEvent& key, bool editable) {
  if (key.type != InputType::Key || !key.pressed) return KeyResult::Ignored;
  const bool shift = key.mods.shift, ctrl = key.mods.ctrl;
  // An edit that changed nothing, such as Backspace at the start, yields Moved rather than
  // Ignored, so the key still counts as an editing key.
  auto edited = [](bool changed) { return changed ? KeyResult::Changed : KeyResult::Moved; };
  switch (key.keycode) {
    case SDLK_LEFT: move_left(shift, ctrl); return KeyResult::Moved;
    case SDLK_RIGHT: move_right(shift, ctrl); return KeyResult::Moved;
    case SDLK_HOME: move_home(shift); return KeyResult::Moved;
    case SDLK_END: move_end(shift); return KeyResult::Moved;
    case SDLK_BACKSPACE: return editable ? edited(backspace(ctrl)) : KeyResult::Moved;
    case SDLK_DELETE: return editable ? edited(delete_forward(ctrl)) : KeyResult::Moved;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // A multiline field submits only with Ctrl+Enter, since plain Enter inserts a line break.
      // Submit is returned for read-only fields too.
      if (!_multiline || key.mods.ctrl) return KeyResult::Submit;
      return editable ? edited(insert("\n")) : KeyResult::Moved;
    case SDLK_a:
      if (ctrl && !key.mods.alt) {
        select_all();
        return KeyResult::Moved;
      }
      return KeyResult::Ignored;
    default: return KeyResult::Ignored;
  }
}

}  // namespace engine
