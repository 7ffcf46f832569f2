/*
 * Holds the rules of a trade without any widgets: what was offered, who accepted, what may be
 * pressed and how the way out is decided. The setters take in what the link reports, and the
 * getters derive texts, strip counts and limits from it. Three flags steer the flow: `_sent` from
 * a confirm until the offers change, `_asking` while the leave question is open, and `_done` once
 * `finish` has run.
 */
#include "client/ui/mobile/screens/npc/troca/trade_screen_model.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/printf.h>

#include "client/ui/mobile/screens/common/item_view.h"
#include "client/ui/mobile/screens/npc/common/npc_records.h"
#include "engine/io/dict.h"

namespace client {

using npc_records::records;

void TradeScreenModel::set_partner(const std::string& user, const std::string& character) {
  _user = user;
  _character = character;
}

// One record to a line, giving `on_state` a text to compare offers by.
std::string TradeScreenModel::dump(const std::vector<engine::Dict>& v) {
  std::string out;
  for (const engine::Dict& d : v) out += d.dump() + "\n";
  return out;
}

bool TradeScreenModel::on_state(const engine::Dict& mine, const engine::Dict& theirs, bool my_accepted,
                                bool their_accepted) {
  std::vector<engine::Dict> m = records(mine), t = records(theirs);
  const bool changed = dump(m) != dump(_mine) || dump(t) != dump(_theirs);
  _mine = std::move(m);
  _theirs = std::move(t);
  _my_accepted = my_accepted;
  _their_accepted = their_accepted;
  // A confirm counts only for the offers it was pressed on, so a changed offer on either side
  // frees the button. A new accept mark alone does not.
  if (changed) _sent = false;
  return changed;
}

void TradeScreenModel::on_gold(int64_t mine, int64_t theirs) {
  // Negative amounts are held at 0.
  _my_gold = std::max<int64_t>(0, mine);
  _their_gold = std::max<int64_t>(0, theirs);
}

void TradeScreenModel::set_bag(const engine::Dict& items) { _bag = records(items); }

// The character name wins; the user name stands in when it is empty. Both can be empty, so callers
// bring their own fallback.
std::string TradeScreenModel::partner() const { return _character.empty() ? _user : _character; }

std::string TradeScreenModel::context() const {
  const std::string p = partner();
  return p.empty() ? "" : fmt::sprintf(CONTEXT, p);
}

std::string TradeScreenModel::their_title() const {
  const std::string p = partner();
  return fmt::sprintf(THEIRS, p.empty() ? PARTNER : p);
}

std::string TradeScreenModel::take_back_tooltip(const engine::Dict& item) const {
  return fmt::sprintf(TAKE_BACK, engine::get_str(item, "name"));
}

// Subtracts what is on offer from each bag stack by id. From a stack of 5 with 2 offered, 3 are
// left and shown; with 4 offered, 1 is left and the count is 0; with 5 offered, the slot is
// disabled.
std::vector<TradeScreenModel::StripSlot> TradeScreenModel::strip() const {
  std::map<std::string, int64_t> offered;
  // A record with no quantity or 0 counts as one unit, here and for the bag below.
  for (const engine::Dict& it : _mine) offered[engine::get_id_str(it, "id")] += std::max<int64_t>(1, ItemView::quantity(it));
  std::vector<StripSlot> out;
  for (const engine::Dict& it : _bag) {
    StripSlot s;
    s.item = it;
    const auto o = offered.find(engine::get_id_str(it, "id"));
    s.left = std::max<int64_t>(1, ItemView::quantity(it)) - (o == offered.end() ? 0 : o->second);
    s.shown_count = s.left > 1 ? s.left : 0;
    s.enabled = s.left > 0;
    s.tooltip = engine::get_str(it, "name");
    out.push_back(std::move(s));
  }
  return out;
}

std::optional<TradeScreenModel::GoldPick> TradeScreenModel::gold_pick() const {
  // Also protects the clamp, whose upper bound must not be below 1. With a purse of 500, an offer
  // of 0 starts at 1 and an offer of 800 starts at 500.
  if (_purse <= 0 || _done) return std::nullopt;
  return GoldPick{_purse, std::clamp<int64_t>(_my_gold, 1, _purse)};
}

TradeScreenModel::Primary TradeScreenModel::primary() const {
  const std::string p = partner();
  if (_my_accepted || _sent) return {fmt::sprintf(WAITING, p.empty() ? PARTNER_IN_TEXT : p), true};
  return {CONFIRM, false};
}

std::string TradeScreenModel::bar_text() const {
  const std::string p = partner();
  if (_their_accepted && !_my_accepted) return fmt::sprintf(PARTNER_CONFIRMED, p.empty() ? PARTNER : p);
  return REVIEW;
}

TradeScreenModel::BarLine TradeScreenModel::bar_line(float room, float line_w) const {
  // A room of 0 or less counts as fitting, so the text stays in the bar. With room 120, a line of
  // 150 goes apart.
  if (room <= 0 || line_w <= room) return {bar_text(), ""};
  return {"", bar_text()};
}

bool TradeScreenModel::confirm() {
  if (_my_accepted || _sent || _done || !_active) return false;
  _sent = true;
  return true;
}

// Asks once: `_asking` stays set until the question is answered or the trade ends.
TradeScreenModel::Close TradeScreenModel::request_close() {
  if (!_active || _done) return Close::CLOSE;
  if (_asking) return Close::NOTHING;
  _asking = true;
  return Close::ASK;
}

std::string TradeScreenModel::ask_text() const {
  const std::string p = partner();
  return fmt::sprintf(ASK_TEXT, p.empty() ? PARTNER_IN_TEXT : p);
}

bool TradeScreenModel::cancel_confirmed() {
  _asking = false;
  return _active && !_done;
}

TradeScreenModel::End TradeScreenModel::finish(bool ok, const std::string& reason) {
  _done = true;
  _sent = false;
  _asking = false;
  if (ok) return {true, DONE_TITLE, DONE_TEXT};
  return {false, CANCELLED_TITLE, (reason.empty() ? std::string(ENDED) : reason) + NOTHING_TRADED};
}

StateView::Input TradeScreenModel::End::state() const {
  StateView::Input in;
  in.kind = ok ? StateView::Kind::EMPTY : StateView::Kind::ERROR;
  in.title = title;
  in.message = message;
  in.retries = false;
  return in;
}

bool TradeScreenModel::started() { return _done; }

// Halves the room unless one gold line needs more. Width 300 and gap 8 leave 292, so 146 each;
// lines of 160.4 and 120 give 161 and 131.
TradeScreenModel::Sides TradeScreenModel::side_widths(float width, float gap, float my_line, float their_line) {
  const float room = std::max(0.0f, width - gap);
  const float half = std::floor(room / 2);
  Sides s{half, room - half};
  if (my_line <= s.mine && their_line <= s.theirs) return s;
  // When both lines cannot fit, the halves stay and the rows wrap. Past this check at most one
  // line exceeds its half.
  if (std::ceil(my_line) + std::ceil(their_line) > room) return s;
  if (my_line > s.mine) {
    s.mine = std::ceil(my_line);
    s.theirs = room - s.mine;
  } else {
    s.theirs = std::ceil(their_line);
    s.mine = room - s.theirs;
  }
  return s;
}

}  // namespace client
