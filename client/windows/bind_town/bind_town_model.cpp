/*
 * Keeps the state of one bind-town offer and decides what each step changes. open_for sets a fresh
 * offer, press turns it into a request or an offline error, and on_result settles it. The last two
 * return effects for the caller to carry out, while the texts and colours stay here to be read.
 */
#include "client/windows/bind_town/bind_town_model.h"

#include "client/tokens/palette.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"
#include "engine/text/bbcode.h"

namespace client {

using engine::Dict;

std::string BindTownModel::title_case(std::string_view text) {
  std::string out;
  bool word_start = true;
  size_t i = 0;
  // Lower-cased as a whole first, then walked one code point at a time, so accented letters
  // survive: "old_PORT" gives "Old Port".
  const std::string lower = engine::utf8_lower(text);
  while (i < lower.size()) {
    // At least one byte, or a zero offset would loop forever.
    const size_t len = std::max<size_t>(1, engine::utf8_byte_offset(std::string_view(lower).substr(i), 1));
    std::string ch = lower.substr(i, len);
    i += len;
    if (ch == "_") ch = " ";
    if (ch == " ") {
      word_start = true;
      out += ch;
      continue;
    }
    out += word_start ? engine::utf8_upper(ch) : ch;
    word_start = false;
  }
  return out;
}

std::string BindTownModel::town_name(std::string_view id) {
  for (const auto& [key, name] : TOWN_NAMES)
    if (key == id) return std::string(name);
  return title_case(id);
}

std::string BindTownModel::bound_town(const Dict& record) {
  std::string town = engine::get_str(record, "homeTown");
  if (town.empty()) town = engine::get_str(record, "home_town");
  return town.empty() ? "capital" : town;
}

// Both keys change together: bound_town prefers homeTown, so writing home_town alone would leave
// the old town showing. An empty object is skipped too.
void BindTownModel::write_home(Dict& record, const std::string& town) {
  if (!record.is_object() || record.empty()) return;
  record["homeTown"] = town;
  record["home_town"] = town;
}

void BindTownModel::open_for(const std::string& town_id, const std::string& name, const Dict& record) {
  _target = town_id;
  _target_name = name.empty() ? town_name(town_id) : name;
  _bound_name = town_name(bound_town(record));
  _status.clear();
  _status_color = Palette::TEXT;
  _button_text = BIND_TEXT;
  _button_enabled = true;
}

std::string BindTownModel::title() const { return "Altar da " + _target_name + " / Estátua Sagrada"; }

BindTownEffects BindTownModel::press(bool connected) {
  BindTownEffects fx;
  if (!connected) {
    // Nothing reaches the server offline: say so instead of binding a town
    // the server never heard of.
    _status = OFFLINE;
    _status_color = Palette::NEGATIVE;
    _button_enabled = true;
    fx.sound = "error";
    return fx;
  }
  // Stays disabled until a failure or a new open_for, so one offer is not sent twice.
  _button_enabled = false;
  _status = WAITING;
  _status_color = Palette::GOLD;
  fx.sound = "click";
  fx.send = true;
  fx.town = _target;
  return fx;
}

BindTownEffects BindTownModel::on_result(const Dict& msg) {
  // A message without "success" counts as a failure.
  if (engine::get_bool(msg, "success", false)) {
    std::string town = engine::get_str(msg, "town");
    return _apply(town.empty() ? _target : town);
  }
  BindTownEffects fx;
  _button_enabled = true;
  const std::string message = engine::get_str(msg, "message");
  _status = message.empty() ? FAILURE : message;
  _status_color = Palette::NEGATIVE;
  fx.sound = "error";
  return fx;
}

BindTownEffects BindTownModel::_apply(const std::string& town) {
  BindTownEffects fx;
  _bound_name = town_name(town);
  _status = SUCCESS;
  _status_color = Palette::SUCCESS_GREEN;
  _button_text = BOUND_TEXT;
  fx.sound = "notify";
  fx.town = town;
  // The name can stem from an id sent by the server, hence the escaping; fx.town keeps the raw id.
  fx.notice = "Ponto de retorno salvo em " + engine::text::escape_bbcode(_bound_name) + "!";
  fx.emit_bound = true;
  fx.close_later = true;
  return fx;
}

}  // namespace client
