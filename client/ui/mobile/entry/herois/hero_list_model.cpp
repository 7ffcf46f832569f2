/*
 * Keeps the hero list's state and decides which requests may be sent; the screen calls in, then
 * reads the result back through the getters. Entering and deleting exclude each other: _entering
 * and _deleting each block the start of the other. A deletion runs from begin_delete to a failure,
 * a timeout, a lost connection or the next list. The static functions turn a hero record into
 * texts, a look or session values.
 */
#include "client/ui/mobile/entry/herois/hero_list_model.h"

#include <algorithm>

#include "client/lpc/lpc_registry.h"
#include "client/session/game_session.h"
#include "client/util/i18n_pt.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {

namespace {

std::string shown_or_unknown(const engine::Dict& hero, const char* key, std::string (*name)(std::string_view)) {
  const std::string v = engine::get_str(hero, key);
  return v.empty() ? "?" : name(v);
}

int64_t level_of(const engine::Dict& hero) { return engine::get_int64(hero, "level", 1); }

}  // namespace

std::string HeroListModel::welcome(const std::string& user, const std::string& world) {
  std::string s = engine::format("Bem-vindo, %s", {user});
  if (!world.empty()) s += engine::format("  ·  %s", {world});
  return s;
}

std::string HeroListModel::name_of(const engine::Dict& hero) {
  const std::string n = engine::get_str(hero, "name");
  return n.empty() ? "?" : n;
}

std::string HeroListModel::card_line(const engine::Dict& hero) {
  return engine::format("Nv %d · %s %s", {level_of(hero), shown_or_unknown(hero, "race", &I18nPt::race),
                                          shown_or_unknown(hero, "class", &I18nPt::klass)});
}

// Unlike the card, a missing race or class reads as Human or Warrior here, matching the figure
// drawn beside it. Any sex other than "male" gives "Feminino".
std::string HeroListModel::info_line(const engine::Dict& hero) {
  const std::string sex = engine::get_str(hero, "sex", "male");
  return engine::format("%s · %s · %s", {I18nPt::race(engine::get_str(hero, "race", "Human")),
                                         I18nPt::klass(engine::get_str(hero, "class", "Warrior")),
                                         std::string(sex == "male" ? "Masculino" : "Feminino")});
}

std::string HeroListModel::level_line(const engine::Dict& hero) {
  return engine::format("Nível %d", {level_of(hero)});
}

std::optional<LPCCustomization> HeroListModel::look_of(const engine::Dict& hero) {
  const engine::Dict* look = engine::find(hero, "appearance");
  // Missing, null and empty looks leave before the parsing, so they cause no warning. A number,
  // say, passes these tests, matches neither branch below and is warned about.
  if (!look || look->is_null()) return std::nullopt;
  if (look->is_string() && look->get_ref<const std::string&>().empty()) return std::nullopt;
  if (look->is_object() && look->empty()) return std::nullopt;
  std::optional<LPCCustomization> out;
  if (look->is_string())
    out = LPCCustomization::from_json(look->get_ref<const std::string&>());
  else if (look->is_object())
    out = LPCCustomization::from_json(*look);
  if (!out) engine::log_warning("HeroList: aparência ilegível de " + name_of(hero) + ", visual padrão no lugar");
  return out;
}

void HeroListModel::store(const engine::Dict& record, GameSession& session) {
  session.player_name = engine::get_str(record, "name", "Hero");
  session.selected_race = LPCRegistry::get_race(engine::get_str(record, "race", "Human"));
  session.selected_class = LPCRegistry::get_lpc_class(engine::get_str(record, "class", "Warrior"));
  session.selected_sex = engine::get_str(record, "sex", "male");
  // Assigned even when there is no look, so one left from an earlier hero is cleared.
  session.selected_customization = look_of(record);
}

void HeroListModel::set_loading() { _shown = Shown::LOADING; }

void HeroListModel::set_error(std::string text) {
  _shown = Shown::ERROR;
  _state_title = LOAD_FAILED;
  _state_text = std::move(text);
}

void HeroListModel::show_characters(const engine::Dict& list) {
  // With hero 3 selected and hero 1 being deleted, the selection becomes 2 and stays on the same
  // hero. If the selected hero itself goes, the index stays and the clamp below handles the end of
  // the list.
  if (_deleting >= 0 && _deleting < _sel) --_sel;
  _deleting = -1;
  _list = list.is_array() ? list : engine::Dict::array();
  const int n = size();
  _sel = n == 0 ? -1 : std::clamp(_sel, 0, n - 1);
  if (n == 0) {
    _shown = Shown::EMPTY;
    _state_title = EMPTY_TITLE;
    _state_text = EMPTY_TEXT;
  } else {
    _shown = Shown::LIST;
  }
}

bool HeroListModel::select(int index) {
  if (index < 0 || index >= size()) return false;
  // While entering, only the current hero may be chosen again, which lets the screen reselect it
  // after a redraw.
  if (_entering && index != _sel) return false;
  _sel = index;
  _message.clear();
  return true;
}

bool HeroListModel::enter() {
  if (_sel < 0 || _entering || _deleting >= 0) return false;
  _message.clear();
  // Stays set after a success; only select_failed clears it.
  _entering = true;
  return true;
}

void HeroListModel::select_failed(const std::string& friendly_reason) {
  _entering = false;
  if (!friendly_reason.empty()) _message = friendly_reason;
}

int HeroListModel::begin_delete(int index, const std::string& name) {
  if (!may_delete()) return 0;
  // The list may have been replaced while the confirm was open, so the index must still lead to
  // the same name.
  if (index < 0 || index >= size() || engine::get_str(_list[size_t(index)], "name") != name) {
    _message = CHANGED;
    return 0;
  }
  _deleting = index;
  // Starts at 1, which leaves 0 free to mean that nothing is sent.
  return ++_seq;
}

void HeroListModel::deleted(bool ok) {
  // A success ends with the list that follows it.
  if (ok || _deleting < 0) return;
  _deleting = -1;
  _message = DELETE_FAILED;
}

void HeroListModel::delete_timed_out(int seq) {
  // If deletion 1 failed and deletion 2 is running, the timer of 1 arrives with the wrong number
  // and is ignored.
  if (seq != _seq || _deleting < 0) return;
  _deleting = -1;
  _shown = Shown::ERROR;
  _state_title = SLOW_TITLE;
  _state_text = SLOW_TEXT;
}

void HeroListModel::connection_lost() {
  // Without a pending deletion the loaded list stays as it is.
  if (_deleting < 0) return;
  _deleting = -1;
  set_error(LOST);
}

}  // namespace client
