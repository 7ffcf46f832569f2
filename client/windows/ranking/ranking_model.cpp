/*
 * Keeps the player's current choices and the last answer, and turns both into request dictionaries
 * and drawable text. A choose or page method updates the choices, then request() raises the
 * waiting flag and gives back the dictionary, which the caller must send. on_message() lowers the
 * flag and either stores a result or gives back an error text. draw() changes nothing in the
 * model: it combines the stored answer with the current choices, so it also works before an answer
 * has come.
 */
#include "client/windows/ranking/ranking_model.h"

#include <algorithm>

#include "client/hud/hud_format.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;

namespace {

template <size_t K>
bool listed(const RankingModel::Choice (&table)[K], std::string_view id) {
  return std::any_of(std::begin(table), std::end(table), [id](const RankingModel::Choice& c) { return id == c.id; });
}

// Fills two-character placeholders such as %s or %d from left to right. The search resumes after
// the inserted text, so a % inside a part is not taken for a placeholder; parts left over when no
// placeholder remains are dropped.
std::string with(std::string_view pattern, std::initializer_list<std::string> parts) {
  std::string out(pattern);
  size_t from = 0;
  for (const std::string& p : parts) {
    const auto at = out.find('%', from);
    if (at == std::string::npos || at + 1 >= out.size()) break;
    out.replace(at, 2, p);
    from = at + p.size();
  }
  return out;
}

// Checks the shape only, digits around hyphens at 4 and 7, so 2024-99-99 passes. It ensures that
// the substr calls in draw() yield digits.
bool is_date(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

}  // namespace

std::string RankingModel::error_text(std::string_view reason) {
  for (const Choice& e : ERRORS)
    if (reason == e.id) return e.label;
  return OTHER_ERROR;
}

std::string RankingModel::format_number(int64_t n) { return HudFormat::grouped(n); }

Dict RankingModel::request() {
  _waiting = true;
  Dict m = Dict::object();
  m["type"] = "ranking_list";
  m["category"] = _category;
  // The craft travels only with the lifeskill tab; _craft itself is kept, so coming back to that
  // tab restores it.
  m["sub"] = _category == "lifeskill" ? _craft : "";
  m["period"] = _period;
  m["page"] = _page;
  m["classFilter"] = _category == "guild" ? "" : _class;
  return m;
}

Dict RankingModel::choose_tab(std::string_view category) {
  // An id outside the table leaves the choice as it was, yet the page still returns to 1 and a
  // request is made.
  if (listed(TABS, category)) _category = std::string(category);
  _page = 1;
  return request();
}

Dict RankingModel::choose_period(std::string_view period) {
  if (listed(PERIODS, period)) _period = std::string(period);
  _page = 1;
  return request();
}

Dict RankingModel::choose_craft(std::string_view craft) {
  if (listed(CRAFTS, craft)) _craft = std::string(craft);
  _page = 1;
  return request();
}

Dict RankingModel::choose_class(std::string_view class_id) {
  if (listed(CLASSES, class_id)) _class = std::string(class_id);
  _page = 1;
  return request();
}

int RankingModel::pages() const { return std::max(1, engine::get_int(_result, "pages", 1)); }

Dict RankingModel::prev_page() {
  _page = std::max(1, _page - 1);
  return request();
}

Dict RankingModel::next_page() {
  // The bound is the page count of the last answer, at least 1: on page 3 of 3 this asks for page
  // 3 again.
  _page = std::min(pages(), _page + 1);
  return request();
}

std::optional<std::string> RankingModel::on_message(std::string_view type, const Dict& msg) {
  if (type == "ranking_result") {
    _waiting = false;
    _result = msg.is_object() ? msg : Dict::object();
    _has_result = true;
    // The answer's own page number wins over the one requested; without one, _page stands.
    _page = std::max(1, engine::get_int(_result, "page", _page));
    return std::nullopt;
  }
  if (type == "ranking_error") {
    // An error leaves _result untouched, so rows already received stay on show.
    _waiting = false;
    return error_text(engine::get_str(msg, "reason"));
  }
  return std::nullopt;
}

RankingDraw RankingModel::draw(bool wide) const {
  RankingDraw d;
  // Once a first result has come this branch is not taken again, so later requests keep the old
  // rows visible while waiting.
  if (_waiting && !_has_result) {
    d.info = LOADING;
    d.loading_only = true;
    return d;
  }
  const std::string unit = _category == "pvp" ? "abates" : "XP";
  const Dict& me = engine::dict_ref(_result, "me");
  if (engine::has(_result, "me") && me.is_object() && !me.empty())
    d.info = with("Sua posição: #%d  ·  %s %s", {std::to_string(engine::get_int(me, "rank")),
                                                  format_number(engine::get_int64(me, "value")), unit});
  else
    d.info = NOT_RANKED;
  const std::string period = engine::get_str(_result, "period", _period);
  const std::string week = engine::get_str(_result, "weekStart");
  if (period == "week" && week.size() == 10) {
    if (is_date(week))
      d.week_line = with("Semana desde %s/%s (zera toda segunda)", {week.substr(8, 2), week.substr(5, 2)});
    else
      engine::log_warning("[RankingWindow] weekStart sem data: " + week);
  }

  bool warned = false;
  for (const Dict& r : engine::array_ref(_result, "rows")) {
    if (!r.is_object()) {
      if (!warned) engine::log_warning("[RankingWindow] linha de ranking ignorada: não é um registro");
      warned = true;
      continue;
    }
    RankingRowView v;
    const int rank = engine::get_int(r, "rank");
    v.position = std::to_string(rank);
    v.medal = rank >= 1 && rank <= 3 ? rank : 0;
    v.class_icon = _category != "guild";
    v.class_id = engine::get_str(r, "class");
    v.name = engine::get_str(r, "charName", "?");
    v.is_me = engine::get_bool(r, "isMe");
    const std::string extra = engine::get_str(r, "extra");
    if (wide && !extra.empty()) {
      if (_category == "guild") {
        const auto bar = extra.find('|');
        if (bar != std::string::npos) {
          // For "12|Ana|x", bar is 2 and next is 6, so substr(3, 3) gives Ana; without a second
          // bar, npos takes the rest.
          const auto next = extra.find('|', bar + 1);
          v.extra = with("%s membros · %s", {extra.substr(0, bar),
                                             extra.substr(bar + 1, next == std::string::npos ? next : next - bar - 1)});
        }
      } else if (_category == "pvp") {
        v.extra = with("%s mortes", {extra});
      } else if (_category == "lifeskill") {
        v.extra = with("Personagem Nv %s", {extra});
      }
    }
    if (_category != "pvp") v.level = "Nv " + std::to_string(engine::get_int(r, "level", 1));
    v.value = format_number(engine::get_int64(r, "value"));
    d.rows.push_back(std::move(v));
  }
  if (d.rows.empty()) d.empty_text = _waiting ? LOADING_ROWS : NOBODY;
  const int pages = this->pages();
  if (pages > 1) {
    d.pager = true;
    d.page_label = "Página " + std::to_string(_page) + " / " + std::to_string(pages);
    d.prev_enabled = _page > 1;
    d.next_enabled = _page < pages;
  }
  return d;
}

}  // namespace client
