/*
 * Decides what the character select screen shows and allows, from plain values and without
 * touching a widget. CharSelectModel holds the list and a selected index, which is -1 or a
 * position in that list; replacing the list resets it. DeleteConfirmModel takes the current time
 * as an argument and joins the delay and the typed name into one condition that can succeed once.
 */
#include "client/entry/char_select_model.h"

#include <algorithm>
#include <cmath>

#include "client/entry/entry_layout.h"
#include "client/util/i18n_pt.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

CharSelectModel::Layout CharSelectModel::layout_for(double w, double h) {
  Layout l;
  l.panel_w = entry_layout::responsive_min_width(w, PANEL_MAX_W, PANEL_SIDE_ROOM);
  // A window 480 high gives 480 - 16 = 464; one lower than 16 gives 0 instead of a negative
  // height.
  l.panel_h = std::max(0.0, std::min(PANEL_MAX_H, h - PANEL_TOP_ROOM));
  l.compact = entry_layout::is_compact_height(h);
  if (l.compact) {
    l.ornament_shown = false;
    l.preview_scale = 2.0;
    l.entry_h = 64.0;
    l.entry_info_font = 14;
    l.button_grid = w <= GRID_UP_TO_W;
  }
  return l;
}

std::string CharSelectModel::welcome(const std::string& user, bool world_select, const std::string& world_name) {
  std::string s = engine::format("Bem-vindo, %s", {user});
  if (world_select && !world_name.empty()) s += engine::format("  ·  %s", {world_name});
  return s;
}

std::string CharSelectModel::name_of(const engine::Dict& s) { return engine::get_str(s, "name", "?"); }

std::string CharSelectModel::sex_display(const std::string& sex) { return sex == "male" ? "Masculino" : "Feminino"; }

std::string CharSelectModel::entry_info(const engine::Dict& s) {
  const std::string_view level_fmt = I18nPt::ui("level").value_or("Nv. %d");
  return engine::format(level_fmt, {engine::get_int64(s, "level", 1)}) +
         engine::format(" · %s %s", {I18nPt::race(engine::get_str(s, "race", "?")),
                                     I18nPt::klass(engine::get_str(s, "class", "?"))});
}

std::string CharSelectModel::info_text(const engine::Dict& s, bool compact, double window_w) {
  const std::string name = name_of(s);
  const std::string race = I18nPt::race(engine::get_str(s, "race", "?"));
  const std::string klass = I18nPt::klass(engine::get_str(s, "class", "?"));
  const std::string sex = sex_display(engine::get_str(s, "sex", "male"));
  const int64_t level = engine::get_int64(s, "level", 1);
  if (!compact)
    return engine::format("%s\n\nRaça: %s\nClasse: %s\nSexo: %s\nNível: %d", {name, race, klass, sex, level});
  // The width matters only in the compact form; the full form above has a line for each value.
  if (window_w >= ONE_LINE_FROM_W) return engine::format("%s\n%s %s · %s · Nv. %d", {name, race, klass, sex, level});
  return engine::format("%s\n%s %s\n%s · Nv. %d", {name, race, klass, sex, level});
}

void CharSelectModel::set_list(const engine::Dict& list) {
  // Anything but an array becomes an empty list, so the index checks below can rely on size(). The
  // old selection is dropped because its index may mean another hero now.
  _list = list.is_array() ? list : engine::Dict::array();
  _selection = -1;
}

bool CharSelectModel::select(int index) {
  if (index < 0 || static_cast<size_t>(index) >= _list.size()) return false;
  _selection = index;
  return true;
}

int CharSelectModel::stepped(int step) const {
  const int n = static_cast<int>(_list.size());
  if (n == 0) return -1;
  if (_selection < 0) return step > 0 ? 0 : n - 1;
  return std::clamp(_selection + step, 0, n - 1);
}

const engine::Dict& CharSelectModel::selected() const {
  // A shared empty object lets the method return a reference even when nothing is selected.
  static const engine::Dict none = engine::Dict::object();
  return has_selection() ? _list[_selection] : none;
}

bool CharSelectModel::delete_still_valid(int index, const std::string& name) const {
  if (index < 0 || static_cast<size_t>(index) >= _list.size()) return false;
  // The "?" default is the one name_of() uses, so an entry without a name still matches what the
  // dialog was given.
  return _list[index].is_object() && engine::get_str(_list[index], "name", "?") == name;
}

double DeleteConfirmModel::_elapsed_s(uint64_t now_ms) const {
  // The values are unsigned: a time before the opening would wrap to a huge number and end the
  // delay at once.
  return now_ms < _opened_ms ? 0.0 : static_cast<double>(now_ms - _opened_ms) / 1000.0;
}

std::string DeleteConfirmModel::prompt() const {
  return engine::format("Isso é permanente. Para confirmar, digite o nome \"%s\".", {_name});
}

bool DeleteConfirmModel::can_confirm(const std::string& typed, uint64_t now_ms) const {
  return _elapsed_s(now_ms) >= DELAY_S && engine::trim(typed) == _name;
}

std::string DeleteConfirmModel::button_text(uint64_t now_ms) const {
  const double left = DELAY_S - _elapsed_s(now_ms);
  if (left <= 0.0) return "Excluir";
  // Rounded up so that the count never shows 0 while the button is locked: after 0.5 s, 1.5 s are
  // left and it shows 2.
  return engine::format("Excluir (%d)", {static_cast<int64_t>(std::ceil(left))});
}

bool DeleteConfirmModel::confirm(const std::string& typed, uint64_t now_ms) {
  // The flag makes a second click on the same dialog fail, so one confirmation cannot act twice.
  if (_confirmed || !can_confirm(typed, now_ms)) return false;
  _confirmed = true;
  return true;
}

}  // namespace client
