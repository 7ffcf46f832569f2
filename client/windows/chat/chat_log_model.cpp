/*
 * Holds the chat window's log, tabs and unread counts, and decides what the window must do without
 * touching a widget. push stores a line and reports what changed, so that a view can add or drop
 * text instead of being filled anew. switch_tab, open_pm and close_pm move the current tab, on
 * which push and shown_lines depend. Apart from that state, static rules settle text insertion,
 * the emoji picker's place and the effect of a key.
 */
#include "client/windows/chat/chat_log_model.h"

#include <algorithm>

#include "client/social/chat_prefs.h"
#include "client/windows/chat/chat_markup.h"
#include "engine/core/text.h"

namespace client {

namespace {

bool is_pm(std::string_view id) { return id.starts_with("pm:"); }

// The byte length of the first `n` code points.
size_t prefix_bytes(std::string_view s, size_t n) {
  // Counts the bytes that start a code point, as UTF-8 continuation bytes are 10xxxxxx, so the cut
  // never splits a letter: the first 4 code points of "José!" are 5 bytes.
  size_t i = 0, seen = 0;
  while (i < s.size()) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (seen == n) return i;
      ++seen;
    }
    ++i;
  }
  return s.size();
}

}  // namespace

ChatLogModel::ChatLogModel() : shown_in_all([](std::string_view ch) { return ChatPrefs::shown_in_all(ch); }) {}

bool ChatLogModel::tab_shows(std::string_view tab, std::string_view channel) const {
  if (tab == channel) return true;
  if (tab != "all") return false;
  return shown_in_all ? shown_in_all(channel) : true;
}

ChatLogModel::Pushed ChatLogModel::push(const std::string& channel, const std::string& text) {
  Pushed out;
  _log.push_back({channel, text});
  if (_log.size() > MAX_LOG) {
    // Must be read before pop_front. Text is to be dropped from the view only if the oldest line
    // stood in the current tab, and by paragraphs, as a line with two breaks fills three.
    if (tab_shows(_current, _log.front().channel)) out.dropped_paragraphs = paragraphs(_log.front().text);
    _log.pop_front();
    out.dropped_oldest = true;
  }
  if (tab_shows(_current, channel)) {
    out.to_view = true;
  } else if (has_tab(channel)) {
    // A line the current tab shows is not counted as unread; any other marks its own tab, and a
    // channel without a tab goes unmarked.
    ++_unread[channel];
    out.marked_tab = channel;
  }
  if (_minimised) {
    ++_min_count;
    out.title_changed = true;
  }
  return out;
}

bool ChatLogModel::short_tab_labels(bool compact, float long_row, float room) {
  return compact || (room > 0 && long_row > room);
}

int ChatLogModel::paragraphs(std::string_view text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

ChatLogModel::Chrome ChatLogModel::chrome(bool touch_compact, bool title_hidden) const {
  Chrome c;
  c.chip = touch_compact && _minimised;
  c.title_visible = _minimised ? !touch_compact : !title_hidden;
  c.title_small = _minimised && title(touch_compact) != TITLE;
  return c;
}

// On touch, a press outside the open window minimises it, unless the picker is open or a control
// takes the press.
bool ChatLogModel::press_minimises(const Press& p) {
  return p.touch_compact && p.shown && !p.minimised && !p.picker_open && !p.inside_window && !p.control_takes;
}

std::vector<const ChatLogModel::Entry*> ChatLogModel::shown_lines() const {
  std::vector<const Entry*> out;
  for (const Entry& e : _log)
    if (tab_shows(_current, e.channel)) out.push_back(&e);
  return out;
}

bool ChatLogModel::has_tab(std::string_view id) const {
  for (const TabInfo& t : TABS)
    if (t.id == id) return true;
  return std::find(_pms.begin(), _pms.end(), id) != _pms.end();
}

void ChatLogModel::switch_tab(std::string_view id) {
  _current = has_tab(id) ? std::string(id) : "all";
  _unread.erase(_current);
}

std::vector<std::string> ChatLogModel::tab_ids() const {
  std::vector<std::string> out;
  for (const TabInfo& t : TABS) out.emplace_back(t.id);
  out.insert(out.end(), _pms.begin(), _pms.end());
  return out;
}

std::string ChatLogModel::label(std::string_view id, bool compact) const {
  for (const TabInfo& t : TABS)
    if (t.id == id) return std::string(compact ? t.short_label : t.label);
  if (is_pm(id)) return pm_label(id.substr(3));
  return std::string(id);
}

std::string ChatLogModel::pm_label(std::string_view name) {
  // Three spaces leave room for the close mark.
  return std::string(name.substr(0, prefix_bytes(name, PM_LABEL_CHARS))) + "   ";
}

int ChatLogModel::unread(std::string_view id) const {
  auto it = _unread.find(id);
  return it == _unread.end() ? 0 : it->second;
}

std::string ChatLogModel::marker(std::string_view id) const {
  const int n = unread(id);
  if (n <= 0) return "";
  return n >= 10 ? "9+" : std::to_string(n);
}

std::string ChatLogModel::hint() const {
  if (is_pm(_current)) return "Mensagem privada para " + _current.substr(3);
  if (_current == "guild") return "Mensagem para a guilda (ou $ texto)";
  if (_current == "system" || _current == "battle") return "Digite (vai para o Geral)...";
  return "Digite...";
}

// Trims the name, so " Ana " gives "pm:Ana"; a blank one returns with nothing changed. An existing
// tab is reused, but the match is exact, case included. Without focus the current tab stays.
ChatLogModel::PmOpened ChatLogModel::open_pm(std::string_view raw, bool focus) {
  PmOpened out;
  const std::string name = engine::trim(raw);
  if (name.empty()) return out;
  out.tab = "pm:" + name;
  if (std::find(_pms.begin(), _pms.end(), out.tab) == _pms.end()) {
    _pms.push_back(out.tab);
    out.added = true;
  }
  if (focus) {
    switch_tab(out.tab);
    out.switched = true;
  }
  return out;
}

// Returns true only if the closed tab was the current one and "all" has taken its place; false
// also covers an unknown tab.
bool ChatLogModel::close_pm(std::string_view tab) {
  auto it = std::find(_pms.begin(), _pms.end(), tab);
  if (it == _pms.end()) return false;
  _pms.erase(it);
  _unread.erase(std::string(tab));
  if (_current != tab) return false;
  _current = "all";
  _unread.erase(_current);
  return true;
}

void ChatLogModel::set_minimised(bool on) {
  _minimised = on;
  if (!on) _min_count = 0;
}

std::string ChatLogModel::title(bool touch_compact) const {
  if (!_minimised || touch_compact || _log.empty()) return TITLE;
  std::string plain = chat_markup::plain_text(_log.back().text);
  // A line that leaves no plain text keeps the usual title.
  return plain.empty() ? std::string(TITLE) : plain;
}

size_t ChatLogModel::code_points(std::string_view text) {
  size_t n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string ChatLogModel::insert_item_link(std::string_view text, std::string_view item_id) {
  std::string out(text);
  if (!out.empty() && out.back() != ' ') out += ' ';
  out += "[[item:" + std::string(item_id) + "]] ";
  return out;
}

// The limit is in code points but the caret in bytes, clamped to the text's end. "oi" with caret 2
// and code "smile" gains 8 bytes, so the caret ends at 10. Over the limit nothing is inserted.
std::optional<ChatLogModel::Inserted> ChatLogModel::insert_emoji(std::string_view text, size_t caret,
                                                                 std::string_view code) {
  const std::string piece = ":" + std::string(code) + ": ";
  if (code_points(text) + code_points(piece) > MAX_TEXT) return std::nullopt;
  caret = std::min(caret, text.size());
  Inserted out;
  out.text = std::string(text.substr(0, caret)) + piece + std::string(text.substr(caret));
  out.caret = caret + piece.size();
  return out;
}

engine::Vector2 EmojiPickerPlace::size(float cell) {
  return {COLUMNS * cell + (COLUMNS - 1) * GAP + MARGIN, ROWS * cell + (ROWS - 1) * GAP + MARGIN};
}

engine::Rect2 EmojiPickerPlace::rect() const {
  const engine::Vector2 s = size(cell);
  engine::Rect2 r({0, 0}, s);
  // Lines the picker's foot up with the button's, kept on screen. The inner max keeps clamp's
  // upper bound from falling below 0 when the picker is taller than the screen.
  const float bottom = std::clamp(button.end().y - s.y, 0.0f, std::max(0.0f, screen.y - s.y));
  // Right of the window is tried first, then left of it; failing both, the picker goes above the
  // button.
  if (const float x = window.end().x + SIDE_GAP; x + s.x <= screen.x - EDGE) {
    r.position = {x, bottom};
  } else if (const float lx = window.position.x - SIDE_GAP - s.x; lx >= EDGE) {
    r.position = {lx, bottom};
  } else {
    r.position = {std::max(0.0f, button.end().x - s.x), std::max(0.0f, button.position.y - s.y)};
  }
  // Checked last, since the bar can lie under whichever place was chosen.
  if (bar_visible && r.intersects(bar)) r.position.y = std::max(0.0f, bar.position.y - EDGE - s.y);
  return r;
}

// The order decides: a key repeat or an open dialogue passes before anything else, and the chat's
// own input is tested before other fields, so Enter there sends. With enter false, only a focused
// chat input reacts, by losing focus.
ChatKey chat_key(const ChatKeyContext& c) {
  if (c.repeat || c.dialogue_open) return ChatKey::Pass;
  if (!c.enter) return c.chat_input_focused ? ChatKey::Unfocus : ChatKey::Pass;
  if (c.chat_input_focused) return ChatKey::Send;
  // A field with its own Enter action keeps it; any other focus (a field
  // without one included) gives Enter to the chat.
  if (c.other_field_focused && c.other_field_acts_on_enter) return ChatKey::Pass;
  return ChatKey::OpenAndFocus;
}

}  // namespace client
