/*
 * Holds the chat's lines and tabs and decides which line belongs on which tab and where typed text
 * goes. All lines share one bounded list, and tabs are only filters over it: shown_in() is asked
 * for each line at every render, so switching tabs moves no data. Whisper tabs are keyed by
 * PM_PREFIX plus a name or account and are added behind the channel tabs, which keeps earlier
 * indices valid.
 */
#include "client/ui/mobile/screens/social/chat/chat_screen_model.h"

#include "client/social/chat_emoji.h"
#include "client/social/chat_prefs.h"
#include "client/ui/mobile/screens/social/chat/chat_line_markup.h"
#include "client/ui/shared/presenters/chat_presenter.h"
#include "client/windows/chat/chat_log_model.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

ChatScreenModel::ChatScreenModel(ShownInAll shown_in_all) : _shown_in_all(std::move(shown_in_all)) {
  for (const auto& [key, label] : CHANNEL_TABS) _tabs.push_back({key, label});
}

void ChatScreenModel::_push(engine::Dict line) {
  _lines.push_back(std::move(line));
  while (_lines.size() > MAX_LINES) _lines.pop_front();
}

// Replaces the stored lines but opens no whisper tabs; only add() does that for incoming whispers.
void ChatScreenModel::take_history(const std::deque<engine::Dict>& history) {
  _lines.clear();
  for (const auto& line : history)
    if (line.is_object()) _push(line);
}

// Returns true only when the line opened a new tab, which tells the caller to rebuild its tab bar.
// The partner of an own whisper is its "to", that of a received one the speaker.
bool ChatScreenModel::add(const engine::Dict& line) {
  if (!line.is_object()) return false;
  _push(line);
  if (!engine::get_str(line, "ch").starts_with("pm")) return false;
  const std::string who = engine::get_str(line, "who");
  const std::string partner = who == chat_line_markup::OWN ? engine::get_str(line, "to") : who;
  if (partner.empty()) return false;
  // A tab opened by account (from the friends list) already holds this
  // partner's lines under the shown name.
  if (who != chat_line_markup::OWN) {
    const std::string user = engine::get_str(line, "user");
    for (const Tab& t : _tabs)
      if (!user.empty() && t.key == PM_PREFIX + user) return false;
  }
  bool created = false;
  ensure_whisper(partner, &created);
  return created;
}

// The key in "notice_tab" pins the line to the tab that is current now; shown_in() checks it
// before the channel, so the notice shows on no other tab.
void ChatScreenModel::notice(const std::string& text, const std::string& time) {
  _push({{"ch", "system"}, {"who", ""}, {"user", ""}, {"text", text}, {"time", time},
         {"notice_tab", current_tab().key}});
}

void ChatScreenModel::select(size_t index) {
  if (index < _tabs.size()) _current = index;
}

size_t ChatScreenModel::ensure_whisper(const std::string& name, bool* created) {
  const std::string key = PM_PREFIX + name;
  if (created) *created = false;
  for (size_t i = 0; i < _tabs.size(); ++i)
    if (_tabs[i].key == key) return i;
  _tabs.push_back({key, PM_LABEL + name});
  if (created) *created = true;
  return _tabs.size() - 1;
}

// Own whispers are matched by their "to", received ones by name or account, because a tab can be
// keyed by either. A tab past the end shows nothing.
bool ChatScreenModel::shown_in(const engine::Dict& line, size_t tab) const {
  if (tab >= _tabs.size()) return false;
  const std::string& key = _tabs[tab].key;
  if (const std::string only = engine::get_str(line, "notice_tab"); !only.empty()) return only == key;
  const std::string ch = ChatPrefs::norm(engine::get_str(line, "ch"));
  if (key == "all") return _shown_in_all(ch);
  if (is_whisper(key)) {
    if (ch != "pm") return false;
    // The partner is what follows the first three characters of the key, here and in the labels
    // below, so PM_PREFIX must stay three characters long.
    const std::string partner = key.substr(3);
    const std::string who = engine::get_str(line, "who");
    if (who == chat_line_markup::OWN) return engine::get_str(line, "to") == partner;
    return who == partner || engine::get_str(line, "user") == partner;
  }
  return ch == key;
}

// The pointers lead into _lines, so use them before the next line is added or the history is
// replaced.
std::vector<const engine::Dict*> ChatScreenModel::shown() const {
  std::vector<const engine::Dict*> out;
  for (const auto& line : _lines)
    if (shown_in(line, _current)) out.push_back(&line);
  return out;
}

std::string ChatScreenModel::placeholder() const {
  const Tab& t = current_tab();
  if (is_whisper(t.key)) return engine::format("Sussurrar para %s…", {t.key.substr(3)});
  if (t.key == "system" || t.key == "battle") return "Escreva em Geral…";
  return engine::format("Escreva em %s…  (/w Nome msg = sussurro)", {t.label});
}

std::vector<size_t> ChatScreenModel::destinations() const {
  std::vector<size_t> out;
  for (size_t i = 0; i < _tabs.size(); ++i) {
    const std::string& k = _tabs[i].key;
    if (k == "all" || k == "local" || k == "party" || k == "guild") out.push_back(i);
  }
  return out;
}

// On a tab that cannot be written to, such as battle, this names the first destination, while
// send() falls back to "all".
std::string ChatScreenModel::destination_label() const {
  const Tab& t = current_tab();
  if (is_whisper(t.key)) return "/w " + t.key.substr(3);
  const auto dest = destinations();
  for (size_t i : dest)
    if (i == _current) return t.label;
  return dest.empty() ? "Geral" : _tabs[dest.front()].label;
}

// A recognised whisper command switches to its partner's tab first and overrides the current one.
// The returned text is trimmed but still contains the command.
std::optional<ChatScreenModel::Send> ChatScreenModel::send(std::string_view field) {
  std::string text = engine::trim(field);
  if (text.empty()) return std::nullopt;
  std::string key = current_tab().key;
  if (auto w = ChatPresenter::whisper_cmd(text); w.size() == 2) {
    size_t at = ensure_whisper(w[0]);
    select(at);
    key = _tabs[at].key;
  }
  if (!(key == "local" || key == "party" || key == "guild" || is_whisper(key))) key = "all";
  return Send{text, key};
}

// The caret is a byte offset on the way in and out. No value means that the field already holds
// the maximum of emoji or that the insertion was refused.
std::optional<ChatScreenModel::Inserted> ChatScreenModel::insert_emoji(std::string_view field, size_t caret,
                                                                       std::string_view code) {
  if (static_cast<int>(ChatEmoji::shared().found(field).size()) >= ChatEmoji::MAX_PER_MESSAGE) return std::nullopt;
  auto in = ChatLogModel::insert_emoji(field, caret, code);
  if (!in) return std::nullopt;
  return Inserted{in->text, in->caret};
}

// Lines are joined by "\n" with none at the end, so the result is empty exactly when the tab shows
// no line. The staff level is asked only for lines with a speaker.
std::string ChatScreenModel::render(const StaffOf& staff_of, const CustomHex& custom) const {
  std::string out;
  const bool geral = current_tab().key == "all";
  for (const engine::Dict* line : shown()) {
    chat_line_markup::Options o;
    o.geral = geral;
    const std::string ch = engine::get_str(*line, "ch");
    if (!engine::get_str(*line, "who").empty() && staff_of) o.staff_level = staff_of(engine::get_str(*line, "user"));
    o.channel_hex = chat_line_markup::channel_hex(ch, custom ? custom(ChatPrefs::norm(ch)) : "");
    if (!out.empty()) out += "\n";
    out += chat_line_markup::line(*line, o);
  }
  return out;
}

}  // namespace client
