#pragma once
// The slash-command list over the chat input, without widgets: what a typed
// lone "/word" offers (everybody's commands, then the staff's), the
// selection, picking, and walking the command history while the list is
// closed. Text set by picking or from the history is no typing: the view
// does not call `typed` for it.
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace client {

class CommandSuggestModel {
 public:
  static constexpr size_t MAX_ROWS = 6;
  static constexpr double HIDE_AFTER_BLUR_S = 0.15;
  static constexpr float MIN_WIDTH = 260.0f;
  static constexpr float GAP_ABOVE_INPUT = 4.0f;

  struct Suggestion {
    std::string name, usage, desc;
    bool operator==(const Suggestion&) const = default;
  };
  static const std::array<Suggestion, 2>& LOCAL();

  // The staff's matches for a prefix (none for a player).
  std::function<std::vector<Suggestion>(std::string_view prefix)> staff;

  // ---- typing
  void typed(std::string_view text);
  bool shown() const { return !_rows.empty(); }
  const std::vector<Suggestion>& rows() const { return _rows; }
  size_t selected() const { return _selected; }
  // "usage   desc", or the usage alone.
  static std::string row_text(const Suggestion& s);
  // The input's text once row `i` is picked; the list hides.
  std::string pick(size_t i);
  void hide_list();

  // ---- keys
  enum class Key { Up, Down, Tab, Escape };
  struct KeyResult {
    bool consumed = false;
    std::optional<std::string> text;  // the input's new text (caret at the end)
  };
  KeyResult key(Key k, std::string_view current, const std::deque<std::string>& history);
  bool browsing() const { return _hist >= 0; }

 private:
  std::vector<Suggestion> _rows;
  size_t _selected = 0;
  int _hist = -1;
  std::string _saved;
};

}  // namespace client
