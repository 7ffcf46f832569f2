/*
 * Turns emoji codes and typed shortcuts in chat text into inline image markup, using a table
 * loaded on demand from a JSON file. codes and normalize load the table through _ensure; to_bbcode
 * and found reach it through normalize, while shortcut_matches and _known read whatever is already
 * there. Text passes two scans: shortcuts are first rewritten as ":code:", then the code forms are
 * matched, filtered by the known codes and, in to_bbcode, replaced by image tags. to_bbcode leaves
 * other brackets as they are, so text has to be escaped before it.
 */
#include "client/social/chat_emoji.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/texture_cache.h"
#include "engine/text/bbcode.h"

namespace client {

namespace {

bool code_char(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool after_ok(std::string_view text, size_t end) {
  if (end >= text.size()) return true;
  const char c = text[end];
  return blank(c) || c == '.' || c == ',' || c == '!' || c == '?';
}

// Enough to tell a changed file from the one already read.
std::string file_stamp() {
  std::string stamp = engine::vfs::exists(ChatEmoji::DB_PATH) ? "1" : "0";
  if (auto disk = engine::vfs::real_path(ChatEmoji::DB_PATH)) {
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(*disk, ec);
    const auto bytes = std::filesystem::file_size(*disk, ec);
    stamp += "|" + *disk + "|" + (ec ? std::string("?") : std::to_string(t.time_since_epoch().count())) + "|" +
             std::to_string(ec ? 0 : bytes);
  }
  // The pack list is part of the stamp, so mounting or unmounting a pack also leads to another
  // read while no code is known.
  for (const std::string& pack : engine::vfs::mounted_packs()) stamp += "|" + pack;
  return stamp;
}

}  // namespace

ChatEmoji& ChatEmoji::shared() { return engine::services::state<ChatEmoji>(); }

void ChatEmoji::_ensure() const {
  // A table with at least one code is final for the run: later edits of the file are not picked
  // up. Only an empty table goes on to the stamp check.
  if (!_t.codes.empty()) return;
  std::string stamp = file_stamp();
  if (_t.tried && stamp == _t.stamp) return;
  // Recorded before the read, so a missing or invalid file is not parsed again, nor its warning
  // repeated, until the stamp changes.
  _t.tried = true;
  _t.stamp = std::move(stamp);
  _t.known.clear();
  _t.shortcuts.clear();
  auto text = engine::vfs::read(DB_PATH);
  if (!text) return;
  const std::optional<engine::Dict> parsed = engine::parse_json(*text);
  if (!parsed || !parsed->is_object()) {
    engine::log_warning(std::string("[ChatEmoji] Arquivo inválido: ") + DB_PATH);
    return;
  }
  std::map<std::string, std::string> by_shortcut;  // a later entry takes a repeated shortcut over
  for (const engine::Dict& entry : engine::array_ref(*parsed, "emojis")) {
    if (!entry.is_object()) continue;
    std::string code = engine::get_str(entry, "code");
    if (code.empty()) continue;
    for (const engine::Dict& s : engine::array_ref(entry, "shortcuts"))
      if (s.is_string() && !s.get<std::string>().empty()) by_shortcut[s.get<std::string>()] = code;
    // Must come before the push_back, which moves code away. A code listed twice is held once in
    // known but twice in codes.
    _t.known.emplace(code, code);
    _t.codes.push_back(std::move(code));
  }
  for (auto& [shortcut, code] : by_shortcut) _t.shortcuts.emplace_back(shortcut, code);
  // Longest first lets shortcut_matches stop at its first hit: with "<3" and "<3!" both stored,
  // the text "<3!" fits either, and the longer one wins.
  std::stable_sort(_t.shortcuts.begin(), _t.shortcuts.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

const std::vector<std::string>& ChatEmoji::codes() const {
  _ensure();
  return _t.codes;
}

bool ChatEmoji::_known(std::string_view code) const { return _t.known.find(code) != _t.known.end(); }

std::vector<ChatEmoji::Match> ChatEmoji::code_matches(std::string_view text) const {
  std::vector<Match> out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ':') {
      size_t j = i + 1;
      while (j < text.size() && code_char(text[j])) ++j;
      // The first test rejects the empty form "::". A failed try skips one character only, so
      // "::ok:" still matches at index 1; a successful one consumes its closing colon, so ":a:b:"
      // yields just "a".
      if (j > i + 1 && j < text.size() && text[j] == ':') {
        out.push_back({i, j + 1 - i, std::string(text.substr(i + 1, j - i - 1))});
        i = j + 1;
        continue;
      }
    }
    ++i;
  }
  return out;
}

std::vector<ChatEmoji::Match> ChatEmoji::shortcut_matches(std::string_view text) const {
  std::vector<Match> out;
  if (_t.shortcuts.empty()) return out;
  size_t i = 0;
  while (i < text.size()) {
    if (i == 0 || blank(text[i - 1])) {
      const auto hit = std::find_if(_t.shortcuts.begin(), _t.shortcuts.end(), [&](const auto& s) {
        // compare shortens the range at the end of the text, so a shortcut longer than the
        // remainder neither matches nor reads past it.
        return text.compare(i, s.first.size(), s.first) == 0 && after_ok(text, i + s.first.size());
      });
      if (hit != _t.shortcuts.end()) {
        out.push_back({i, hit->first.size(), hit->second});
        i += hit->first.size();
        continue;
      }
    }
    ++i;
  }
  return out;
}

std::string ChatEmoji::normalize(std::string_view text) const {
  _ensure();
  std::string out;
  size_t from = 0;
  // Match positions refer to text, not to out, so a replacement may differ in length from what it
  // replaces. With ":)" mapped to "smile", "hi :)!" becomes "hi :smile:!".
  for (const Match& m : shortcut_matches(text)) {
    out.append(text.substr(from, m.at - from));
    out += ":" + m.code + ":";
    from = m.at + m.len;
  }
  out.append(text.substr(from));
  return out;
}

std::string ChatEmoji::to_bbcode(std::string_view text, int size) const {
  const std::string t = normalize(text);
  std::vector<Match> matches = code_matches(t);
  // Unknown codes are dropped before the count, so they stay as typed and do not use up the limit.
  // Repeats do count: 12 known emoji are drawn, 13 return the normalised text without images.
  std::erase_if(matches, [this](const Match& m) { return !_known(m.code); });
  if (static_cast<int>(matches.size()) > MAX_PER_MESSAGE) return t;
  const std::string px = std::to_string(size);
  std::string out;
  size_t from = 0;
  for (const Match& m : matches) {
    out.append(t, from, m.at - from);
    out += "[img=" + px + "x" + px + "]" + DIR + m.code + ".png[/img]";
    from = m.at + m.len;
  }
  out.append(t, from);
  return out;
}

std::vector<std::string> ChatEmoji::found(std::string_view text) const {
  std::vector<std::string> out;
  for (Match& m : code_matches(normalize(text)))
    if (_known(m.code)) out.push_back(std::move(m.code));
  return out;
}

std::string ChatEmoji::escape_text(std::string_view text) {
  return engine::text::escape_bbcode(engine::text::one_line(text));
}

std::shared_ptr<engine::Texture> ChatEmoji::texture(std::string_view code) {
  const std::string path = std::string(DIR) + std::string(code) + ".png";
  if (code.empty() || !engine::vfs::exists(path)) return nullptr;
  return engine::texture_cache().get(path);
}

}  // namespace client
