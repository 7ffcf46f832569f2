#pragma once
// The chat window's rules, without widgets: the log of 400 lines, which tab
// shows which channel, unread counts and markers, conversation tabs, the
// minimised count and title, the input hints and the edits of the typed
// text. Which channels "Geral" shows is asked through `shown_in_all` (the
// player's preferences unless a test says).
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace client {

class ChatLogModel {
 public:
  static constexpr size_t MAX_MESSAGES = 100;
  static constexpr size_t MAX_LOG = 4 * MAX_MESSAGES;
  static constexpr size_t MAX_TEXT = 200;  // code points
  static constexpr size_t PM_LABEL_CHARS = 10;
  static constexpr const char* WELCOME = "Bem-vindo ao chat! Pressione Enter para falar.";
  static constexpr const char* TITLE = "CHAT";
  static constexpr const char* CLOSE_MARK = "×";
  static constexpr const char* CLOSE_HINT = "Fechar conversa";
  static constexpr const char* DOT = "•";

  struct TabInfo {
    std::string_view id, label, short_label;
  };
  static constexpr std::array<TabInfo, 6> TABS = {{{"all", "Geral", "Ger"},
                                                   {"local", "Local", "Loc"},
                                                   {"party", "Grupo", "Grp"},
                                                   {"guild", "Guilda", "Gld"},
                                                   {"system", "Sistema", "Sis"},
                                                   {"battle", "Combate", "Cmb"}}};
  static constexpr std::array<std::string_view, 4> CHAT_CHANNELS = {"all", "local", "party", "guild"};

  struct Entry {
    std::string channel, text;  // text: the finished markup
  };
  // What one pushed line asks of the view.
  struct Pushed {
    bool to_view = false;      // the current tab shows it: append
    bool dropped_oldest = false;
    // The dropped line was in the view: its paragraphs leave the view's top.
    int dropped_paragraphs = 0;
    std::string marked_tab;    // a tab whose marker changed
    bool title_changed = false;  // minimised: the title shows the last line
  };

  ChatLogModel();
  std::function<bool(std::string_view channel)> shown_in_all;

  // ---- the log
  Pushed push(const std::string& channel, const std::string& text);
  const std::deque<Entry>& log() const { return _log; }
  bool tab_shows(std::string_view tab, std::string_view channel) const;
  // The current tab's lines, oldest first.
  std::vector<const Entry*> shown_lines() const;

  // ---- tabs
  const std::string& current() const { return _current; }
  // An id without a tab becomes "all"; clears its unread count.
  void switch_tab(std::string_view id);
  bool has_tab(std::string_view id) const;
  // Fixed tabs, then conversations in order of opening.
  std::vector<std::string> tab_ids() const;
  std::string label(std::string_view id, bool compact) const;
  // The fixed tabs read their short labels in compact mode, and also when
  // their long labels (`long_row` wide together) would not fit in `room`:
  // a cut label or a tab scrolled out of sight reads as no tab at all.
  static bool short_tab_labels(bool compact, float long_row, float room);
  int unread(std::string_view id) const;
  // "", the count, or "9+" from 10 on.
  std::string marker(std::string_view id) const;
  std::string hint() const;
  static std::string pm_label(std::string_view name);

  // ---- conversations
  struct PmOpened {
    std::string tab;        // "" when the name was blank
    bool added = false;
    bool switched = false;  // focus: the tab became current
  };
  PmOpened open_pm(std::string_view name, bool focus);
  // True when it was current (then "all" is).
  bool close_pm(std::string_view tab);
  const std::vector<std::string>& pm_tabs() const { return _pms; }

  // ---- minimised
  void set_minimised(bool on);
  bool minimised() const { return _minimised; }
  int minimised_count() const { return _min_count; }
  bool dot_shown() const { return _minimised && _min_count > 0; }
  // "CHAT", or while minimised (not on touch-compact screens) the last line
  // as plain text.
  std::string title(bool touch_compact) const;

  // How the window dresses for its state: on touch-compact screens the
  // minimised window is a chip of CHIP_W whose minimise button reads
  // CHIP_TEXT and whose title is hidden.
  static constexpr const char* CHIP_TEXT = "Chat";
  static constexpr float CHIP_W = 88;
  struct Chrome {
    bool chip = false;
    bool title_visible = true;
    bool title_small = false;  // the last line, at size 14
  };
  Chrome chrome(bool touch_compact, bool title_hidden) const;

  // A press that reached the window before the interface.
  struct Press {
    bool touch_compact = false;
    bool shown = false;
    bool minimised = false;
    bool picker_open = false;
    bool inside_window = false;
    bool control_takes = false;  // a control under the press takes it
  };
  // On touch-compact screens a press outside the open chat that no control
  // takes (the picker closed) puts it away: unfocused and minimised.
  static bool press_minimises(const Press& p);
  // Lines a view shows for one entry (each '\n' starts another).
  static int paragraphs(std::string_view text);

  // ---- the typed text
  static size_t code_points(std::string_view text);
  static std::string insert_item_link(std::string_view text, std::string_view item_id);
  // ":code: " at the caret (a byte offset); nothing past MAX_TEXT.
  struct Inserted {
    std::string text;
    size_t caret = 0;
  };
  static std::optional<Inserted> insert_emoji(std::string_view text, size_t caret, std::string_view code);

 private:
  std::deque<Entry> _log;
  std::string _current = "all";
  std::map<std::string, int, std::less<>> _unread;
  std::vector<std::string> _pms;
  bool _minimised = false;
  int _min_count = 0;
};

// The emoji picker: 6 columns and 4 rows of cells 4 apart, 16 of margin;
// right of the window, else left of it (bottom level with the button's),
// else above the button, right edges aligned; raised over a visible bar.
struct EmojiPickerPlace {
  static constexpr int COLUMNS = 6, ROWS = 4;
  static constexpr float CELL = 36, CELL_TOUCH = 44, GAP = 4, MARGIN = 16, SIDE_GAP = 6, EDGE = 4;
  engine::Rect2 window, button;
  engine::Vector2 screen;
  bool bar_visible = false;
  engine::Rect2 bar;
  float cell = CELL;
  static engine::Vector2 size(float cell);
  engine::Rect2 rect() const;
};

// The item pop-up beside the mouse: at least 260 wide, 8 right, 200 above.
inline constexpr float ITEM_POPUP_MIN_W = 260, ITEM_POPUP_DX = 8, ITEM_POPUP_DY = 200;

// Who takes Enter or Escape, in the one order every window follows.
struct ChatKeyContext {
  bool enter = false;           // Enter or keypad Enter; else Escape
  bool repeat = false;
  bool dialogue_open = false;   // the dialogue box takes its keys first
  bool chat_input_focused = false;
  bool other_field_focused = false;
  bool other_field_acts_on_enter = false;
  bool chat_visible = true;
  bool chat_minimised = false;
};
enum class ChatKey {
  Pass,         // the chat leaves the key alone
  Send,         // the chat input sends its line
  OpenAndFocus, // shown, restored, its input focused; consumed
  Unfocus,      // Escape: the input lets go; consumed
};
ChatKey chat_key(const ChatKeyContext& c);

}  // namespace client
