/*
 * Tracks one ranking query at a time, from choice to displayed text. The view changes a choice or
 * page, calls request() to clear the old result and get the fields and timer token, then feeds the
 * outcome to accept(), error() or timer_expired(). These three settle the waiting and failed flags
 * that body() and pager() read. The text builders work from the stored result together with the
 * current choices, so a changed choice needs a new request before the two agree.
 */
#include "client/ui/mobile/screens/guild/ranking/ranking_screen_model.h"

#include <algorithm>
#include <iterator>

#include "client/util/i18n_pt.h"
#include "client/windows/ranking/ranking_model.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

namespace {

using R = RankingModel;
constexpr int N_CATS = int(std::size(R::TABS));
constexpr int N_PERIODS = int(std::size(R::PERIODS));
constexpr int N_CRAFTS = int(std::size(R::CRAFTS));
constexpr int N_CLASSES = int(std::size(R::CLASSES));

// Needs n of at least 1, since std::clamp is undefined when the upper bound is below the lower.
// With 4 entries, 9 becomes 3 and -1 becomes 0, so the chosen indexes can subscript their tables
// unchecked.
int clamp_index(int i, int n) { return std::clamp(i, 0, n - 1); }

}  // namespace

std::string RankingScreenModel::error_text(const std::string& reason) {
  return reason.empty() ? NO_ANSWER : R::error_text(reason);
}

// Returns a reference into a static array, so callers may keep it without it dangling when the
// choice changes.
const std::string& RankingScreenModel::category() const {
  static const std::string ids[] = {R::TABS[0].id, R::TABS[1].id, R::TABS[2].id, R::TABS[3].id};
  return ids[_cat];
}

void RankingScreenModel::choose_category(int i) {
  _cat = clamp_index(i, N_CATS);
  _page = 1;
}
void RankingScreenModel::choose_period(int i) {
  _period = clamp_index(i, N_PERIODS);
  _page = 1;
}
void RankingScreenModel::choose_craft(int i) {
  _craft = clamp_index(i, N_CRAFTS);
  _page = 1;
}
void RankingScreenModel::choose_class(int i) {
  _class = clamp_index(i, N_CLASSES);
  _page = 1;
}

// An empty result counts as one page, which is the state right after request().
int RankingScreenModel::pages() const { return std::max(1, engine::get_int(_result, "pages", 1)); }

// Call this before request(): request() empties the result, after which every page clamps to 1.
void RankingScreenModel::go_page(int page) { _page = std::clamp(page, 1, pages()); }

RankingScreenModel::Request RankingScreenModel::request() {
  _waiting = true;
  _failed = false;
  _result = engine::Dict::object();
  // Tokens start at 1, leaving 0 to mean that no timer is pending. A second request moves _timer
  // from 1 to 2, so the first timer's expiry no longer matches.
  _timer = ++_tokens;
  Request r;
  r.category = category();
  r.sub = category() == "lifeskill" ? R::CRAFTS[_craft].id : "";
  r.period = R::PERIODS[_period].id;
  r.class_filter = guild() ? "" : R::CLASSES[_class].id;
  r.page = _page;
  r.token = _timer;
  return r;
}

// Matches the answer against the current choices rather than a token, and leaves the state
// untouched on refusal. It does not ask for _waiting, so a matching answer that arrives after the
// timeout still replaces the error.
bool RankingScreenModel::accept(const engine::Dict& res) {
  if (!res.is_object()) return false;
  if (engine::has(res, "category") && engine::get_str(res, "category") != category()) return false;
  const std::string sub = category() == "lifeskill" ? R::CRAFTS[_craft].id : "";
  if (engine::get_str(res, "sub") != sub) return false;
  // A guild answer has to name the period "all", whatever period index is still selected.
  if (engine::get_str(res, "period") != (guild() ? std::string("all") : std::string(R::PERIODS[_period].id)))
    return false;
  if (engine::has(res, "classFilter") &&
      engine::get_str(res, "classFilter") != (guild() ? std::string() : std::string(R::CLASSES[_class].id)))
    return false;
  const int page = engine::get_int(res, "page", _page);
  const int total = std::max(1, engine::get_int(res, "pages", 1));
  // A lower page counts only as the last one, for a ranking that shrank: asked for page 7, an
  // answer of page 5 of 5 is taken and _page becomes 5, while page 5 of 6 is refused.
  if (!(page == _page || (page < _page && page == total))) return false;
  _waiting = false;
  _failed = false;
  _timer = 0;
  _result = res;
  _page = page;
  return true;
}

// Ignored once an answer or an earlier error has settled the request, so a late failure cannot
// hide a loaded list. Clearing _timer also silences the expiry still to come.
bool RankingScreenModel::error(const std::string& reason) {
  if (!_waiting) return false;
  _waiting = false;
  _failed = true;
  _fail_text = error_text(reason);
  _timer = 0;
  return true;
}

void RankingScreenModel::timer_expired(uint64_t token) {
  // The empty reason selects the NO_ANSWER text.
  if (token != 0 && token == _timer) error("");
}

std::string RankingScreenModel::context() const {
  const std::string week = engine::get_str(_result, "weekStart");
  // The length check keeps both substr calls in range. In a yyyy-mm-dd text, offset 8 holds the
  // day and offset 5 the month, giving dd/mm; otherwise the tab's label is used.
  if (R::PERIODS[_period].id == std::string("week") && !guild() && week.size() == 10)
    return engine::format(WEEK_LINE, {week.substr(8, 2), week.substr(5, 2)});
  return R::TABS[_cat].label;
}

RankingScreenModel::Pager RankingScreenModel::pager() const {
  Pager p;
  p.shown = !_waiting && !_failed && pages() > 1;
  p.label = engine::format("%d/%d", {_page, pages()});
  p.prev = _page > 1;
  p.next = _page < pages();
  return p;
}

std::string RankingScreenModel::craft_label() const { return R::CRAFTS[_craft].label; }
std::string RankingScreenModel::class_label() const { return R::CLASSES[_class].label; }

engine::Dict RankingScreenModel::craft_items() const {
  engine::Dict out = engine::Dict::array();
  // Entries keep the table's order, so an entry's position is the index choose_craft() takes.
  for (int i = 0; i < N_CRAFTS; ++i) out.push_back({{"text", R::CRAFTS[i].label}, {"disabled", i == _craft}});
  return out;
}

engine::Dict RankingScreenModel::class_items() const {
  engine::Dict out = engine::Dict::array();
  for (int i = 0; i < N_CLASSES; ++i) out.push_back({{"text", R::CLASSES[i].label}, {"disabled", i == _class}});
  return out;
}

// Loading is also the answer before the first request, because _waiting starts out true.
RankingScreenModel::Body RankingScreenModel::body() const {
  if (_failed) return Body::Error;
  if (_waiting) return Body::Loading;
  return engine::array_ref(_result, "rows").empty() ? Body::Empty : Body::List;
}

RankingScreenModel::Line RankingScreenModel::line(const engine::Dict& row, bool pinned) const {
  Line l;
  const int rank = engine::get_int(row, "rank", 1);
  l.pinned = pinned;
  l.mine = pinned || engine::get_bool(row, "isMe");
  l.position = pinned ? engine::format("#%d", {rank}) : std::to_string(rank);
  // Medals go to ranks 1 to 3 of the list; the pinned line shows "#2" and no medal for the same
  // rank.
  l.medal = !pinned && rank >= 1 && rank <= 3 ? rank : 0;
  l.class_id = engine::get_str(row, "class");
  l.class_icon = !guild();
  const std::string name = engine::get_str(row, "charName");
  // An own row without a name reads "Você" alone, avoiding "? (você)".
  if (l.mine && name.empty())
    l.name = "Você";
  else
    l.name = (name.empty() ? "?" : name) + (l.mine ? " (você)" : "");
  std::vector<std::string> parts;
  const std::string& cat = category();
  if (cat != "pvp" && engine::has(row, "level")) parts.push_back(engine::format("Nv %d", {engine::get_int(row, "level")}));
  if (!guild() && !l.class_id.empty()) parts.push_back(I18nPt::klass(l.class_id));
  const std::string extra = engine::get_str(row, "extra");
  if (!extra.empty()) {
    if (cat == "guild") {
      const auto bits = engine::split(extra, "|");
      // In the guild ranking `extra` packs two values: "12|3" becomes "12 membros · 3". With fewer
      // than two parts the piece is left out.
      if (bits.size() >= 2) parts.push_back(engine::format("%s membros · %s", {bits[0], bits[1]}));
    } else if (cat == "pvp") {
      parts.push_back(engine::format("%s mortes", {extra}));
    } else if (cat == "lifeskill") {
      parts.push_back(engine::format("Personagem Nv %s", {extra}));
    }
  }
  l.subtitle = engine::join(parts, " · ");
  l.value = engine::format("%s %s", {R::format_number(engine::get_int64(row, "value")), cat == "pvp" ? "abates" : "XP"});
  return l;
}

std::vector<RankingScreenModel::Line> RankingScreenModel::lines() const {
  std::vector<Line> out;
  for (const auto& row : engine::array_ref(_result, "rows"))
    if (row.is_object()) out.push_back(line(row, false));
  return out;
}

std::optional<RankingScreenModel::Line> RankingScreenModel::own(const engine::Dict& character, bool preview) const {
  const engine::Dict* me = engine::find(_result, "me");
  if (!me || !me->is_object()) return std::nullopt;
  engine::Dict copy = *me;
  // In a preview or the guild ranking the name stays empty, and line() then falls back to "Você".
  if (engine::get_str(copy, "charName").empty() && !guild() && !preview) {
    copy["charName"] = engine::get_str(character, "name");
    copy["class"] = engine::get_str(character, "class");
    copy["level"] = engine::get_int(character, "level", 1);
  }
  return line(copy, true);
}

std::optional<int> RankingScreenModel::own_page() const {
  const engine::Dict* me = engine::find(_result, "me");
  if (!me || !me->is_object()) return std::nullopt;
  // Ranks count from 1, hence the subtraction: with 50 per page, rank 50 gives 49 / 50 + 1 = 1 and
  // rank 51 gives 2.
  const int page = (engine::get_int(*me, "rank", 1) - 1) / PAGE_SIZE + 1;
  if (page == _page) return std::nullopt;
  return page;
}

}  // namespace client
