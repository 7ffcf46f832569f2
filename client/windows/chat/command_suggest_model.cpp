/*
 * Holds the suggestion rows and the history position as plain state, and answers each key with
 * whether it was used and what text to set. An open list gets the keys first; the history is
 * walked only while there are no rows. Typing, picking and hiding all end a walk.
 */
#include "client/windows/chat/command_suggest_model.h"

#include "engine/core/text.h"

namespace client {

const std::array<CommandSuggestModel::Suggestion, 2>& CommandSuggestModel::LOCAL() {
  static const std::array<Suggestion, 2> rows = {{{"/w", "/w <nome> <msg>", "Sussurro"},
                                                  {"/g", "/g <msg>", "Chat da guilda"}}};
  return rows;
}

void CommandSuggestModel::typed(std::string_view text) {
  _hist = -1;
  _rows.clear();
  _selected = 0;
  // The space ends the suggestions: "/w" still offers its row, "/w " offers none.
  if (!text.starts_with("/") || text.find(' ') != std::string_view::npos) return;
  // Only the typed text is lowered, so names must be lower case to match: "/W" finds "/w".
  const std::string low = engine::to_lower_ascii(text);
  for (const Suggestion& s : LOCAL())
    if (s.name.starts_with(low)) _rows.push_back(s);
  if (staff)
    for (Suggestion& s : staff(low)) _rows.push_back(std::move(s));
  // Local rows come first and survive the cut: a lone "/" leaves room for four staff rows out of
  // six.
  if (_rows.size() > MAX_ROWS) _rows.resize(MAX_ROWS);
}

std::string CommandSuggestModel::row_text(const Suggestion& s) {
  return s.desc.empty() ? s.usage : s.usage + "   " + s.desc;
}

std::string CommandSuggestModel::pick(size_t i) {
  if (i >= _rows.size()) return "";
  // Copied before `hide_list` clears the rows it comes from.
  std::string text = _rows[i].name + " ";
  hide_list();
  return text;
}

void CommandSuggestModel::hide_list() {
  _rows.clear();
  _selected = 0;
  _hist = -1;
}

CommandSuggestModel::KeyResult CommandSuggestModel::key(Key k, std::string_view current,
                                                        const std::deque<std::string>& history) {
  KeyResult out;
  if (shown()) {
    const size_t n = _rows.size();
    switch (k) {
      // Adding `n` first keeps the unsigned value from wrapping below zero: with 3 rows, 0 goes to
      // (0 + 3 - 1) % 3 = 2.
      case Key::Up: _selected = (_selected + n - 1) % n; break;
      case Key::Down: _selected = (_selected + 1) % n; break;
      case Key::Tab: out.text = pick(_selected); break;
      case Key::Escape: hide_list(); break;
    }
    out.consumed = true;
    return out;
  }
  const int size = static_cast<int>(history.size());
  if (k == Key::Up) {
    // A walk starts only from an empty input, so a half-written line is not replaced.
    if (size == 0 || (_hist < 0 && !current.empty())) return out;
    if (_hist < 0) {
      _saved = std::string(current);
      _hist = size;
    }
    if (_hist > size) _hist = size;  // the history was cut meanwhile
    // With three entries, repeated Up gives indexes 2, 1, 0 and then stays at 0.
    if (_hist > 0) --_hist;
    out.text = history[size_t(_hist)];
    out.consumed = true;
  } else if (k == Key::Down && _hist >= 0) {
    ++_hist;
    // Stepping past the last entry ends the walk and puts back the saved text.
    if (_hist >= size) {
      _hist = -1;
      out.text = _saved;
    } else {
      out.text = history[size_t(_hist)];
    }
    out.consumed = true;
  }
  return out;
}

}  // namespace client
