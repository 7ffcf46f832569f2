/*
 * Holds the shop's state and derives from it what the screen shows, for buying from the offer and
 * selling from the bag. One selected index serves both lists, so its meaning depends on the mode,
 * and changing mode clears it. A request goes through start(), confirm_for() and send(), which
 * marks the model busy until on_result() answers. If the answer does not come, request_expired()
 * starts a reload and the model stays busy until on_state() brings the shop again. Loads and
 * requests have separate guards, so either can expire without ending the other.
 */
#include "client/ui/mobile/screens/npc/loja/shop_screen_model.h"

#include <algorithm>
#include <limits>

#include <fmt/printf.h>

#include "client/game/game_item.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/screens/common/item_view.h"
#include "client/ui/mobile/screens/npc/common/npc_records.h"
#include "client/windows/merchant/shop_model.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {

using npc_records::records;

namespace {

// Multiplies without overflowing, which would be undefined for signed integers: the division tests
// the product first and the result stops at the int64_t maximum. For example, 250 by 3 gives 750,
// while 2^62 by 2 gives the maximum. Zero or negative factors give 0.
int64_t times(int64_t a, int64_t b) {
  if (a <= 0 || b <= 0) return 0;
  if (a > std::numeric_limits<int64_t>::max() / b) return std::numeric_limits<int64_t>::max();
  return a * b;
}

std::string name_of(const engine::Dict& item) {
  const std::string n = engine::get_str(item, "name");
  return n.empty() ? "?" : n;
}

}  // namespace

// Goes back to loading but keeps the old offer, selection and gold until on_state() replaces them.
// An unanswered request is kept too, because load_expired() needs it to choose its text.
int ShopScreenModel::open(const std::string& npc) {
  _npc = npc;
  _loaded = false;
  _failed = false;
  _failure.clear();
  return _load.begin();
}

// Takes a fresh shop as the end of loading. A missing npcId or gold keeps the current value, and a
// title that is missing or empty falls back to TITLE. The selection is dropped because the same
// index may name another item in the new offer.
void ShopScreenModel::on_state(const engine::Dict& state) {
  _npc = engine::get_id_str(state, "npcId", _npc);
  _offer = records(engine::array_ref(state, "items"));
  if (engine::has(state, "gold")) _gold = engine::get_int64(state, "gold", _gold);
  _title = engine::get_str(state, "name", TITLE);
  if (_title.empty()) _title = TITLE;
  _loaded = true;
  _failed = false;
  _failure.clear();
  _load.settle();
  _selected = -1;
  _message.clear();
  // Only a request that had timed out is released here. One still waiting for its result stays
  // busy, since this state does not answer it.
  if (_request.stale()) {
    _request.reset();
    _busy = false;
  }
}

// An answer to shop_open concerns the load alone: success waits for on_state(), and failure leaves
// any purchase or sale untouched. Every other action is taken as the result of the current
// request.
void ShopScreenModel::on_result(const engine::Dict& result) {
  const std::string action = engine::get_str(result, "action");
  const bool ok = engine::get_bool(result, "ok", false);
  const std::string reason = engine::get_str(result, "reason");
  if (action == "shop_open") {
    if (ok) return;
    _load.settle();
    _loaded = true;
    _failed = true;
    _failure = shop::reason_text(reason);
    return;
  }
  // Read before the stale test, so that even a late result updates the gold.
  if (engine::has(result, "gold")) _gold = engine::get_int64(result, "gold", _gold);
  if (_request.stale()) {
    // Busy until the reloaded shop arrives.
    if (ok) {
      _message = action == "shop_buy" ? BOUGHT : SOLD;
      _good = true;
    }
    return;
  }
  _busy = false;
  _request.settle();
  if (ok) {
    _message = action == "shop_buy" ? BOUGHT : SOLD;
    _good = true;
    // A sale can remove the item and shift the bag, so its index is dropped. After a purchase the
    // offer is the same, and the selection stays for buying again.
    if (_mode == Mode::SELL) _selected = -1;
  } else {
    _message = shop::reason_text(reason);
    _good = false;
  }
}

void ShopScreenModel::set_bag(const engine::Dict& items) {
  _bag = records(items);
  _fix_selection();
}

void ShopScreenModel::set_mode(Mode m) {
  _mode = m;
  _selected = -1;
  _message.clear();
}

void ShopScreenModel::select(int index) {
  _selected = index >= 0 && index < count() ? index : -1;
  _message.clear();
}

void ShopScreenModel::_fix_selection() {
  if (_selected >= count()) _selected = -1;
}

// An empty failure makes failure_text() return NO_ANSWER, which says that gold and items did not
// change. That cannot be promised after a request without an answer, so UNCONFIRMED is used then.
bool ShopScreenModel::load_expired(int seq) {
  if (!_load.expire(seq)) return false;
  _loaded = true;
  _failed = true;
  _failure = _request.stale() ? UNCONFIRMED : "";
  return true;
}

// Leaves _busy set, so start() and send() refuse new orders until the reload settles the matter.
// _loaded is also left alone, which keeps the list on screen meanwhile.
bool ShopScreenModel::request_expired(int seq, int* reload_seq) {
  if (!_request.expire(seq)) return false;
  _message = RELOADING;
  _good = false;
  const int s = _load.begin();
  if (reload_seq) *reload_seq = s;
  return true;
}

int ShopScreenModel::count() const {
  return static_cast<int>(_mode == Mode::BUY ? _offer.size() : _bag.size());
}

// An offer wraps its item in a record with the price and template id, while a bag record is the
// item itself. An index out of range gives an empty object, which callers can read with defaults.
engine::Dict ShopScreenModel::item(int index) const {
  if (index < 0 || index >= count()) return engine::Dict::object();
  if (_mode == Mode::SELL) return _bag[index];
  const engine::Dict it = engine::get_dict(_offer[index], "item");
  return it;
}

// The price of one unit. An offer is never below 0 and a sale never below 1, so an offer of -5
// reads as 0 and a bag item worth 0 as 1.
int64_t ShopScreenModel::price(int index) const {
  if (index < 0 || index >= count()) return 0;
  if (_mode == Mode::BUY) return std::max<int64_t>(0, engine::get_int64(_offer[index], "price"));
  return std::max<int64_t>(1, GameItem::from_dict(_bag[index]).get_sell_price());
}

// The most units one order may ask for: the stack size when buying, the units held when selling,
// and at least 1. Gold is not considered here; start() reports what it can pay for.
int64_t ShopScreenModel::limit(int index) const {
  const engine::Dict it = item(index);
  if (_mode == Mode::BUY) return std::max<int64_t>(1, engine::get_int64(it, "maxStack", 1));
  return std::max<int64_t>(1, ItemView::quantity(it));
}

// Accepts both spellings of the key, the first winning if both are present, and 1 if neither is.
int ShopScreenModel::level_req(const engine::Dict& item) {
  if (engine::has(item, "levelReq")) return engine::get_int(item, "levelReq", 1);
  return engine::get_int(item, "level_req", 1);
}

bool ShopScreenModel::level_met(const engine::Dict& item) const {
  const int req = level_req(item);
  return req <= 1 || _level >= req;
}

ShopScreenModel::Row ShopScreenModel::row(int index) const {
  Row r;
  const engine::Dict it = item(index);
  const int64_t qty = ItemView::quantity(it);
  const bool stackable = engine::get_int64(it, "maxStack", 1) > 1;
  r.title = name_of(it);
  if (_mode == Mode::SELL && qty > 1) r.title += fmt::sprintf(" ×%d", qty);
  r.rarity = ItemView::rarity(it);
  r.rarity_coloured = r.rarity != RarityTier::COMMON;
  // An unmet level takes the subtitle ahead of everything else, then the stackable note when
  // buying, then rarity and type. The row is only marked, and can still be selected.
  if (!level_met(it)) {
    r.subtitle = fmt::sprintf(NEEDS_LEVEL, level_req(it));
    r.subtitle_danger = true;
    r.dimmed = true;
  } else if (_mode == Mode::BUY && stackable) {
    r.subtitle = STACKABLE;
  } else {
    r.subtitle = rarity_name(r.rarity);
    if (const std::string t = ItemView::type_name(ItemView::item_type(it)); !t.empty()) r.subtitle += " · " + t;
  }
  r.price = price(index);
  if (r.price > 0) {
    r.price_tooltip = MCoin::describe(r.price);
    if ((_mode == Mode::BUY && stackable) || (_mode == Mode::SELL && qty > 1)) r.price_tooltip += EACH;
  }
  return r;
}

// The default record is invisible and is returned when there is no valid selection or the shop is
// not open. The balance shown is for one unit: with 500 gold and a price of 120, buying leaves 380
// and selling gives 620.
ShopScreenModel::Bar ShopScreenModel::bar(bool wide) const {
  Bar b;
  if (_selected < 0 || _selected >= count() || !_loaded || _failed) return b;
  b.visible = true;
  b.details = !wide;
  const engine::Dict it = item(_selected);
  const int64_t p = price(_selected);
  const bool buying = _mode == Mode::BUY;
  b.text = name_of(it);
  if (buying && p > _gold) {
    b.text += NO_GOLD_BAR;
    b.disabled = true;
  } else if (buying) {
    b.text += KEEPS + MCoin::describe(_gold - p);
  } else {
    // Compared by subtraction before adding, so a very large balance stops at the maximum and does
    // not overflow.
    const int64_t after = _gold > std::numeric_limits<int64_t>::max() - p ? std::numeric_limits<int64_t>::max()
                                                                           : _gold + p;
    b.text += KEEPS + MCoin::describe(after);
  }
  const char* verb = buying ? BUY : SELL;
  // With more than one unit possible the total is not known yet, so the button carries an ellipsis
  // and no price, and the press leads to the picker.
  if (limit(_selected) > 1) {
    b.verb = std::string(verb) + "…";
  } else {
    b.verb = verb;
    b.coin_in_button = true;
    b.price = p;
    b.tooltip = fmt::sprintf("%s · %s", verb, MCoin::describe(p));
  }
  if (_busy || stale()) b.disabled = true;
  return b;
}

ShopScreenModel::Start ShopScreenModel::start() const {
  Start s;
  if (_selected < 0 || _selected >= count() || _busy) return s;
  const int64_t lim = limit(_selected);
  if (lim <= 1) {
    s.kind = Start::Kind::SEND;
    return s;
  }
  s.kind = Start::Kind::PICK;
  const bool buying = _mode == Mode::BUY;
  s.picker.verb = buying ? BUY : SELL;
  s.picker.owned = buying ? 0 : ItemView::quantity(item(_selected));
  s.picker.unit_price = price(_selected);
  s.picker.limit = lim;
  // The test for a positive price also avoids a division by zero on free offers. The limit is not
  // lowered, only explained: 500 gold at 120 each pays for 4, so with a stack of 20 the reason
  // names 4 and the limit stays 20.
  if (buying && s.picker.unit_price > 0) {
    const int64_t affords = _gold / s.picker.unit_price;
    if (affords < lim) s.picker.reason = fmt::sprintf(AFFORDS, affords);
  }
  return s;
}

// Relies on RarityTier being ordered, with RARE and everything above it asking first. The amount
// in the text is the total, so 3 units at 250 show 750.
std::optional<ShopScreenModel::Confirm> ShopScreenModel::confirm_for(int64_t qty) const {
  if (_mode != Mode::SELL || _selected < 0 || _selected >= count()) return std::nullopt;
  const engine::Dict it = item(_selected);
  const RarityTier tier = ItemView::rarity(it);
  if (tier < RarityTier::RARE) return std::nullopt;
  const std::string name = name_of(it);
  return Confirm{fmt::sprintf(SELL_TITLE, name),
                 fmt::sprintf(SELL_BODY, name, engine::utf8_lower(rarity_name(tier)),
                              MCoin::describe(times(price(_selected), qty))),
                 SELL};
}

// Becoming busy is part of making the order, so a second call gets nothing until the first is
// settled. A purchase is identified by template and a sale by the item's own id, and a quantity
// below 1 is raised to 1.
std::optional<ShopScreenModel::Send> ShopScreenModel::send(int64_t qty) {
  if (_busy || _selected < 0 || _selected >= count()) return std::nullopt;
  Send s;
  s.buy = _mode == Mode::BUY;
  s.id = s.buy ? engine::get_id_str(_offer[_selected], "templateId") : engine::get_id_str(_bag[_selected], "id");
  s.qty = std::max<int64_t>(1, qty);
  _busy = true;
  _message.clear();
  s.seq = _request.begin();
  return s;
}

engine::Dict ShopScreenModel::card(int index) const {
  const engine::Dict it = item(index);
  engine::Dict c = ItemView::card(it, false, _level);
  c["price"] = price(index);
  // Set only when the card has a requirement, and by the same level check as the row, so that both
  // agree.
  if (engine::has(c, "requirement")) c["requirement_met"] = level_met(it);
  c["price_label"] = _mode == Mode::BUY ? PRICE_BUY : PRICE_SELL;
  return c;
}

std::string ShopScreenModel::compare_slot(const std::string& slot) { return slot == "ring" ? "ring_left" : slot; }

// Returns an empty object when the selected item has no equipment slot, which callers take as
// nothing to compare.
engine::Dict ShopScreenModel::comparison(const engine::Dict& equipped) const {
  const std::string slot = ItemView::equip_slot(item(_selected));
  if (slot.empty()) return engine::Dict::object();
  const engine::Dict worn = engine::get_dict(equipped, compare_slot(slot));
  return worn;
}

std::optional<std::pair<std::string, std::string>> ShopScreenModel::empty_state() const {
  if (count() > 0) return std::nullopt;
  if (_mode == Mode::BUY) return std::make_pair(std::string(EMPTY_BUY_TITLE), std::string(EMPTY_BUY));
  return std::make_pair(std::string(EMPTY_SELL_TITLE), std::string(EMPTY_SELL));
}

// Two columns need 300 each after the side panel is taken off. Wide, the panel and its gap take
// 242, so a width of 842 leaves exactly 600 and gives two, while 841 gives one. Narrow, 600 is
// enough.
int ShopScreenModel::columns(float width, bool wide) {
  const float available = width - (wide ? CARD_W + WIDE_GAP : 0);
  return available >= 2 * COLS_MIN_W ? 2 : 1;
}

}  // namespace client
