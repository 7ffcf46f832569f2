/*
 * Reads and writes the per-channel chat preferences as delimited strings in the settings store.
 * Nothing is cached here: a query parses the stored string again, and an accepted change rebuilds
 * the whole string, stores it and saves. Channel ids pass through norm before they are compared or
 * stored. For a colour, color calls hex, which asks custom before it falls back to the defaults.
 */
#include "client/social/chat_prefs.h"

#include <vector>

#include "client/util/settings_store.h"
#include "engine/core/log.h"

namespace client {

namespace {

std::vector<std::string> split(std::string_view text, char sep) {
  std::vector<std::string> out;
  size_t from = 0;
  // The bound includes size() so that a trailing separator yields a last empty piece: "a," gives
  // "a" and "". After the last piece from is size() + 1, which ends the loop.
  while (from <= text.size()) {
    size_t at = text.find(sep, from);
    if (at == std::string_view::npos) at = text.size();
    out.emplace_back(text.substr(from, at - from));
    from = at + 1;
  }
  return out;
}

std::vector<std::string> hidden_list() {
  std::vector<std::string> out;
  for (std::string& piece : split(SettingsStore::get_string(ChatPrefs::SECTION, ChatPrefs::HIDDEN_KEY), ','))
    if (!piece.empty()) out.push_back(std::move(piece));
  return out;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The usable pairs, in stored order; a piece that is no "id=rrggbb" is left out.
Pairs color_pairs() {
  Pairs out;
  for (const std::string& piece : split(SettingsStore::get_string(ChatPrefs::SECTION, ChatPrefs::COLORS_KEY), ';')) {
    const std::vector<std::string> kv = split(piece, '=');
    // Because set_color writes back only the pairs returned here, malformed pieces disappear from
    // the store at the next accepted colour change.
    if (kv.size() != 2 || !ChatPrefs::valid_hex(kv[1])) continue;
    out.emplace_back(kv[0], kv[1]);
  }
  return out;
}

std::string join(const std::vector<std::string>& pieces, std::string_view sep) {
  std::string out;
  for (const std::string& p : pieces) {
    if (!out.empty()) out += sep;
    out += p;
  }
  return out;
}

}  // namespace

bool ChatPrefs::valid_hex(std::string_view hex) {
  if (hex.size() != 6) return false;
  for (char c : hex)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

std::string ChatPrefs::norm(std::string_view channel) {
  return channel.starts_with("pm") ? std::string("pm") : std::string(channel);
}

bool ChatPrefs::shown_in_all(std::string_view channel) {
  const std::string id = norm(channel);
  for (const std::string& h : hidden_list())
    if (h == id) return false;
  return true;
}

void ChatPrefs::set_shown(std::string_view channel, bool shown) {
  const std::string id = norm(channel);
  std::vector<std::string> kept;
  // Removing the id before possibly adding it keeps the list free of repeats: hiding a channel
  // that is already hidden leaves one entry, moved to the end.
  for (std::string& h : hidden_list())
    if (h != id) kept.push_back(std::move(h));
  if (!shown) kept.push_back(id);
  SettingsStore::set_value(SECTION, HIDDEN_KEY, join(kept, ","));
  SettingsStore::save();
}

std::string ChatPrefs::custom(std::string_view channel) {
  const std::string id = norm(channel);
  // The first pair wins if the store holds an id twice. set_color overwrites each pair of that id,
  // so a leftover duplicate cannot bring back an old colour.
  for (const auto& [key, value] : color_pairs())
    if (key == id) return value;
  return {};
}

std::string ChatPrefs::hex(std::string_view channel) {
  if (std::string own = custom(channel); !own.empty()) return own;
  const std::string id = norm(channel);
  for (const auto& [key, value] : DEFAULT_HEX)
    if (key == id) return std::string(value);
  return FALLBACK_HEX;
}

engine::Color ChatPrefs::color(std::string_view channel) {
  return engine::Color::from_html(hex(channel)).value_or(engine::Color::white());
}

void ChatPrefs::set_color(std::string_view channel, std::string_view hex) {
  if (!valid_hex(hex)) {
    engine::log_warning("[ChatPrefs] Cor inválida ignorada: " + std::string(hex));
    return;
  }
  const std::string id = norm(channel);
  Pairs pairs = color_pairs();
  bool set = false;
  for (auto& [key, value] : pairs)
    if (key == id) {
      value = std::string(hex);
      set = true;
    }
  // With "pm=aaaaaa" stored, setting "guild" to "bbbbbb" gives "pm=aaaaaa;guild=bbbbbb", while
  // setting "pm1" changes the first pair in place.
  if (!set) pairs.emplace_back(id, std::string(hex));
  std::vector<std::string> pieces;
  for (const auto& [key, value] : pairs) pieces.push_back(key + "=" + value);
  SettingsStore::set_value(SECTION, COLORS_KEY, join(pieces, ";"));
  SettingsStore::save();
}

}  // namespace client
