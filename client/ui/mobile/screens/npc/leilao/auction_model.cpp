/*
 * Keeps the state of an auction screen with three modes, buying, the player's own listings and
 * selling, and turns it into rows, a state notice and an action bar for the view. The view asks
 * for a list or an action, gets the fields to send and a sequence number for a timer, and later
 * passes in either the server's message or the expired number. `_load` guards both lists and
 * `_action` guards the one action that may be under way. An action that timed out keeps the screen
 * busy until a list arrives, since its outcome is unknown until then.
 */
#include "client/ui/mobile/screens/npc/leilao/auction_model.h"

#include <algorithm>
#include <limits>

#include <fmt/printf.h>

#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/screens/common/item_view.h"
#include "client/ui/mobile/screens/npc/common/npc_records.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;
using M = AuctionScreenModel;

namespace {

std::string coins(int64_t c) { return MCoin::describe(c); }

// Entries that are not records are skipped, with one warning per message.
template <class T, class F>
std::vector<T> records_of(const Dict& msg, const char* key, F read) {
  std::vector<T> out;
  bool warned = false;
  for (const Dict& e : engine::array_ref(msg, key)) {
    if (std::optional<T> v = read(e)) {
      out.push_back(std::move(*v));
    } else if (!warned) {
      warned = true;
      engine::log_warning(std::string("auction screen: an entry of \"") + key + "\" is not a record, skipped");
    }
  }
  return out;
}

// Fills the gaps of a listing from its nested item. The name falls back to the item's name and
// then to "?". The rarity falls back only when the record lacks the key, so a rarity that is
// present but empty is kept.
std::optional<auction::Listing> listing(const Dict& r) {
  std::optional<auction::Listing> l = auction::listing_of(r);
  if (!l) return l;
  if (l->name.empty()) l->name = engine::get_str(l->item, "name");
  if (l->name.empty()) l->name = "?";
  if (!engine::has(r, "rarity")) l->rarity = engine::get_str(l->item, "rarity", "common");
  return l;
}

std::string listing_title(const auction::Listing& l) { return fmt::sprintf("%s ×%d", l.name, l.qty); }

std::string bag_name(const Dict& item) {
  const std::string n = engine::get_str(item, "name");
  return n.empty() ? "?" : n;
}

}  // namespace

// --- lists ---------------------------------------------------------------

Dict M::search(int page, int* seq) {
  // The page has no upper limit here; `on_results` clamps it once the server has told the number
  // of pages.
  _page = std::max(page, 0);
  // The three flags are loaded, failed and waiting. Clearing loaded makes `state` report loading
  // even though the old rows are still held.
  _browse = {false, false, true};
  // The selection is a row index, which would point at another listing once the rows are replaced.
  _selected = -1;
  const int s = _load.begin();
  if (seq) *seq = s;
  return search_fields();
}

Dict M::search_fields() const { return auction::search_fields(_filters, _page); }

int M::request_mine() {
  // Shares the `_load` guard with `search`; the number returned is the one to give back to
  // `load_expired`.
  _mine = {false, false, true};
  _selected = -1;
  return _load.begin();
}

// Wraps from the last category to the first. Neither this nor `next_sort` starts a search, so the
// caller follows with `search` for the change to reach the list.
void M::next_category() { _filters.category = (_filters.category + 1) % auction::CATS.size(); }
void M::next_sort() { _filters.sort = (_filters.sort + 1) % auction::SORTS.size(); }
const char* M::category_label() const { return auction::CATS[_filters.category % auction::CATS.size()].label; }
const char* M::sort_label() const { return auction::SORTS[_filters.sort % auction::SORTS.size()].label; }

// Common end of both list answers. It also clears an earlier failure, so an answer that comes
// after the time-out still replaces the error with the rows.
void M::_loaded(ListState& l) {
  l = {true, false, false};
  _selected = -1;
  // One timer for both lists: it stops once neither waits any more.
  if (!_browse.waiting && !_mine.waiting) _load.settle();
  _end_stale();
}

// A fresh list shows what became of an action that timed out, so here its guard is reset and new
// actions are allowed again.
void M::_end_stale() {
  if (!_action.stale()) return;
  _action.reset();
  _busy = false;
}

void M::on_results(const Dict& msg) {
  _listings = records_of<auction::Listing>(msg, "listings", listing);
  // The page count is read first and kept at 1 or more, because the clamp below needs a valid
  // range. With 3 pages, a page of 7 becomes 2, the last index.
  _pages = std::max(1, engine::get_int(msg, "pages", 1));
  _page = std::clamp(engine::get_int(msg, "page", _page), 0, _pages - 1);
  // Without a total the listings that could be read are counted, so skipped entries are left out.
  _total = engine::has(msg, "total") ? std::max<int64_t>(0, engine::get_int64(msg, "total", 0))
                                     : static_cast<int64_t>(_listings.size());
  _loaded(_browse);
}

void M::on_mine(const Dict& msg) {
  _own = records_of<auction::Listing>(msg, "listings", listing);
  _bids = records_of<auction::Bid>(msg, "bids", auction::bid_of);
  _loaded(_mine);
}

bool M::load_expired(int seq) {
  if (!_load.expire(seq)) return false;
  // Unlike an action, a late list leaves nothing in doubt, so the stale mark is dropped at once
  // and does not hold anything back.
  _load.clear_stale();
  // Selling has no list to load, so a time-out there changes no state and returns false.
  ListState* l = _mode == Mode::BUY ? &_browse : _mode == Mode::MINE ? &_mine : nullptr;
  // A list off screen keeps waiting for its answer.
  if (!l || l->loaded || !l->waiting) return false;
  l->failed = true;
  l->waiting = false;
  return true;
}

// --- actions -------------------------------------------------------------

std::string M::reason_text(const Dict& result) {
  // A missing, null or empty reason gives the general failure text. A code that is not a string is
  // turned into its JSON text, so the number 7 is looked up as "7", and a code without a row is
  // shown inside the unknown-reason text.
  const Dict* r = engine::find(result, "reason");
  if (!r || r->is_null()) return FAILED;
  const std::string code = r->is_string() ? r->get<std::string>() : r->dump();
  if (code.empty()) return FAILED;
  return auction::reason_row(code).value_or(fmt::sprintf(UNKNOWN_REASON, code));
}

std::string M::success_text(const std::string& action) {
  if (action == "list") return "Anúncio criado! Ele aparece em Meus.";
  if (action == "bid") return "Lance feito! Se for superado, o valor volta pelo correio.";
  if (action == "buyout") return "Compra concluída! O item chega na mochila (ou no correio se estiver cheia).";
  if (action == "cancel") return "Anúncio cancelado. O item volta pela mochila ou correio.";
  return "Feito!";
}

void M::_say(std::string text, bool good) {
  _message = std::move(text);
  _good = good;
}

M::Follow M::on_result(const Dict& msg) {
  // Gold is taken from failed results too. A message without it leaves the known amount, and a
  // negative one counts as 0.
  if (engine::has(msg, "gold")) _gold = std::max<int64_t>(0, engine::get_int64(msg, "gold", _gold));
  const bool ok = engine::get_bool(msg, "ok", false);
  const std::string action = auction::action_key(msg);
  const std::string text = ok ? success_text(action) : reason_text(msg);
  // The answer came after the time-out: its text is shown, but the form, the mode and `_busy` stay
  // as they are until `_end_stale` runs.
  if (_action.stale()) {
    // Busy until a reloaded list shows the truth.
    _say(text, ok);
    return {};
  }
  _busy = false;
  _action.settle();
  _say(text, ok);
  Follow f;
  if (!ok) return f;
  // A created listing empties the pick and moves to the player's own listings, where it will
  // appear.
  if (action == "list") {
    _pick.clear();
    _mode = Mode::MINE;
    _selected = -1;
  }
  // Tells the view which lists to reload. A bid or a buyout reloads the browse list, a new listing
  // reloads both, and a cancel reloads the player's own, plus the browse list if the player has
  // since gone back to buying.
  f.mine = action == "list" || action == "cancel";
  f.browse = !(action == "cancel" && _mode != Mode::BUY);
  return f;
}

bool M::action_expired(int seq) {
  // `_busy` is left set on purpose: the server may still have carried out the action, and a second
  // send could repeat it.
  if (!_action.expire(seq)) return false;
  _say(RELOADING, false);
  return true;
}

// Builds the request for an action and marks the screen busy. It returns nothing, and changes
// nothing, while another action is open or when no item or listing is chosen, which is why `_busy`
// is set after those checks.
std::optional<M::Send> M::send(Action a) {
  if (_busy || stale()) return std::nullopt;
  Send s{a};
  if (a == Action::LIST) {
    const Dict* item = picked_item();
    if (!item) return std::nullopt;
    s.item_id = _pick;
    s.qty = _qty;
    s.start = _start;
    s.buyout = _buyout;
    s.hours = hours();
  } else {
    const auction::Listing* l = selection();
    if (!l) return std::nullopt;
    s.listing_id = l->id;
    // A bid offers exactly the lowest amount the listing accepts next; a cancel needs just the id.
    if (a == Action::BID) s.amount = l->min_next_bid;
    if (a == Action::BUYOUT) s.amount = l->buyout;
  }
  _busy = true;
  _message.clear();
  s.seq = _action.begin();
  return s;
}

// Words the question asked before an action, without changing state. It reads the same pick,
// selection and prices as `send`, and the deposit comes from the same calculation as
// `calculation_text`.
std::optional<M::Confirm> M::confirm_for(Action a) const {
  if (a == Action::LIST) {
    const Dict* item = picked_item();
    if (!item) return std::nullopt;
    return Confirm{fmt::sprintf(LIST_TITLE, bag_name(*item)),
                   fmt::sprintf(LIST_BODY, _qty, coins(_start), hours(),
                                coins(auction::calculate(_start, _buyout).deposit)),
                   LIST};
  }
  const auction::Listing* l = selection();
  if (!l) return std::nullopt;
  switch (a) {
    case Action::BID:
      return Confirm{BID_TITLE, fmt::sprintf(BID_BODY, coins(l->min_next_bid), l->name, l->qty), BID_ACTION};
    case Action::BUYOUT:
      return Confirm{BUY_TITLE, fmt::sprintf(BUY_BODY, l->name, l->qty, coins(l->buyout)), BUY_ACTION};
    case Action::CANCEL:
      return Confirm{CANCEL_TITLE, fmt::sprintf(CANCEL_BODY, l->name, l->qty), CANCEL, true};
    // Handled above; the case is here so that the switch names each action.
    case Action::LIST:
      break;
  }
  return std::nullopt;
}

// --- selection and the sell form ----------------------------------------

void M::set_bag(const Dict& items) {
  _bag = npc_records::records(items);
  // The new bag may lack the picked item, so the pick is checked before the quantity is fitted to
  // it.
  if (!_pick.empty() && !picked_item()) _pick.clear();
  // If 10 were chosen and the stack is now 4, the quantity becomes 4; with no pick it becomes 1.
  // The result cannot exceed the old quantity or 1, so it fits an int.
  _qty = static_cast<int>(std::clamp<int64_t>(_qty, 1, std::max<int64_t>(1, picked_stack())));
}

bool M::set_mode(Mode m) {
  _mode = m;
  _selected = -1;
  _message.clear();
  // True asks the caller to request the player's own list: on the first visit, and again after a
  // failed load, but not while one is loaded or on its way.
  return m == Mode::MINE && !_mine.loaded && !_mine.waiting;
}

void M::select(int index) {
  // The player's bids are shown below their own listings but cannot be selected, so they are not
  // counted: with 2 listings and 3 bids, indexes 2 to 4 are refused. Selling selects through
  // `pick` instead. A refused index keeps the former selection.
  const int n = _mode == Mode::BUY    ? static_cast<int>(_listings.size())
                : _mode == Mode::MINE ? static_cast<int>(_own.size())
                                      : 0;
  if (index < 0 || index >= n) return;
  _selected = index;
  _message.clear();
}

// The pointer leads into `_listings` or `_own` and is good until the next answer replaces that
// list, so it should not be stored.
const auction::Listing* M::selection() const {
  if (_selected < 0) return nullptr;
  if (_mode == Mode::BUY && _selected < static_cast<int>(_listings.size())) return &_listings[_selected];
  if (_mode == Mode::MINE && _selected < static_cast<int>(_own.size())) return &_own[_selected];
  return nullptr;
}

void M::pick(const std::string& item_id) {
  _pick = item_id;
  // An id that is not in the bag leaves nothing picked, so a pick that is set refers to an item
  // that was found.
  if (!_pick.empty() && !picked_item()) _pick.clear();
  _qty = 1;
  _message.clear();
}

// Points into `_bag`, so the result is valid until the next `set_bag`.
const Dict* M::picked_item() const {
  if (_pick.empty()) return nullptr;
  for (const Dict& it : _bag)
    if (engine::get_id_str(it, "id") == _pick) return &it;
  return nullptr;
}

// Gives 1 when nothing is picked or the item reports less, so the quantity clamps have a valid
// range.
int64_t M::picked_stack() const {
  const Dict* it = picked_item();
  return it ? std::max<int64_t>(1, ItemView::quantity(*it)) : 1;
}

void M::set_quantity(int64_t q) {
  // Stacks are counted in 64 bits but `_qty` is an int, so the limit is cut to what an int holds
  // before the cast.
  const int64_t top = std::min<int64_t>(picked_stack(), std::numeric_limits<int>::max());
  _qty = static_cast<int>(std::clamp<int64_t>(q, 1, top));
}

// Keeps the digits and drops the rest, signs and separators included: "1.250" becomes "1250" and
// "-5" becomes "5".
std::string M::digits(const std::string& typed) {
  std::string out;
  for (char c : typed)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

int64_t M::amount_of(const std::string& d) {
  constexpr int64_t top = std::numeric_limits<int64_t>::max();
  int64_t v = 0;
  for (char c : d) {
    if (c < '0' || c > '9') continue;
    const int n = c - '0';
    // Tests before multiplying, as signed overflow is undefined. With v at 922337203685477580, a 7
    // still fits and gives the largest 64-bit value exactly, while an 8 exceeds the limit and
    // returns that largest value. Text without digits gives 0.
    if (v > (top - n) / 10) return top;
    v = v * 10 + n;
  }
  return v;
}

// Returns the cleaned text so the field can show what was understood. It is not shortened when the
// amount stops at its maximum.
std::string M::set_start_text(const std::string& typed) {
  std::string d = digits(typed);
  _start = amount_of(d);
  return d;
}

std::string M::set_buyout_text(const std::string& typed) {
  std::string d = digits(typed);
  _buyout = amount_of(d);
  return d;
}

// The clamp keeps `_hours` a valid index, which `hours` relies on when it reads the table
// unchecked.
void M::set_hours_index(int i) { _hours = std::clamp(i, 0, static_cast<int>(auction::HOURS.size()) - 1); }
int M::hours() const { return auction::HOURS[_hours]; }

// --- what the view shows ---------------------------------------------------

std::vector<M::Row> M::rows() const {
  std::vector<Row> out;
  auto listing_row = [](const auction::Listing& l, bool browse) {
    Row r;
    r.title = listing_title(l);
    r.rarity = tier_of_word(l.rarity);
    r.rarity_coloured = r.rarity != RarityTier::COMMON;
    // With no bid yet the starting price is shown in place of the current bid.
    std::string line = l.current_bid > 0 ? "Lance " + coins(l.current_bid) : "Inicial " + coins(l.start_price);
    line += " · " + auction::time_text(l.ends_in_ms);
    if (l.level_req > 1) line += fmt::sprintf(" · Nv %d", l.level_req);
    // The own-listing mark is added while browsing; under the player's own listings it would be on
    // each row.
    r.subtitle = browse && l.mine ? OWN_PREFIX + line : line;
    // A buyout of 0 means that there is none, so the row gets no coin.
    if (l.buyout > 0) {
      r.coin = l.buyout;
      r.coin_tooltip = BUYOUT_TIP + coins(l.buyout);
    }
    return r;
  };
  switch (_mode) {
    case Mode::BUY:
      for (const auction::Listing& l : _listings) out.push_back(listing_row(l, true));
      if (_selected >= 0 && _selected < static_cast<int>(out.size())) out[_selected].selected = true;
      break;
    case Mode::MINE:
      for (const auction::Listing& l : _own) out.push_back(listing_row(l, false));
      for (const auction::Bid& b : _bids) {
        Row r;
        r.title = b.name.empty() ? "item" : b.name;
        r.subtitle = MY_BID + auction::time_text(b.ends_in_ms);
        r.coin = b.my_bid;
        r.coin_tooltip = coins(b.my_bid);
        r.selectable = false;
        out.push_back(std::move(r));
      }
      // Own listings were added first, so a selection below their count has the same index among
      // the rows, and a bid row cannot be marked.
      if (_selected >= 0 && _selected < static_cast<int>(_own.size())) out[_selected].selected = true;
      break;
    case Mode::SELL:
      for (const Dict& it : _bag) {
        Row r;
        const int64_t q = ItemView::quantity(it);
        // fmt takes the width from the argument, so %d is right for the 64-bit quantity.
        r.title = bag_name(it) + (q > 1 ? fmt::sprintf(" ×%d", q) : "");
        r.rarity = ItemView::rarity(it);
        r.rarity_coloured = r.rarity != RarityTier::COMMON;
        r.subtitle = rarity_name(r.rarity == RarityTier::NONE ? RarityTier::COMMON : r.rarity);
        // Bag rows are matched by id rather than by `_selected`, so the mark stays on the item
        // when a new bag changes the order.
        r.selected = !_pick.empty() && engine::get_id_str(it, "id") == _pick;
        out.push_back(std::move(r));
      }
      break;
  }
  return out;
}

// No value means that the rows can be shown. Failure is tested before loading because a failed
// list is also not loaded, and emptiness comes last because a list has no rows before its first
// answer either.
std::optional<M::State> M::state() const {
  using K = State::Kind;
  switch (_mode) {
    case Mode::BUY:
      if (_browse.failed) return State{K::ERROR, BROWSE_FAILED, BROWSE_NO_ANSWER};
      if (!_browse.loaded) return State{K::LOADING, "", BROWSE_LOADING};
      if (_listings.empty()) return State{K::EMPTY, BROWSE_EMPTY_TITLE, BROWSE_EMPTY};
      return std::nullopt;
    case Mode::MINE:
      if (_mine.failed) return State{K::ERROR, MINE_FAILED, MINE_NO_ANSWER};
      if (!_mine.loaded) return State{K::LOADING, "", MINE_LOADING};
      if (_own.empty() && _bids.empty()) return State{K::EMPTY, MINE_EMPTY_TITLE, MINE_EMPTY};
      return std::nullopt;
    case Mode::SELL:
      if (_bag.empty()) return State{K::EMPTY, BAG_EMPTY_TITLE, BAG_EMPTY};
      return std::nullopt;
  }
  return std::nullopt;
}

M::Bar M::bar() const {
  Bar b;
  const bool free = !_busy && !stale();
  using Look = Button::Look;
  if (_mode == Mode::SELL) {
    const Dict* item = picked_item();
    if (!item) return b;
    // A buyout of 0 means none and is fine. With a start of 100, a buyout of 80 blocks the button
    // and adds the warning, while 100 is accepted.
    const bool below = _buyout > 0 && _buyout < _start;
    b.visible = true;
    b.text = bag_name(*item) + (below ? BUYOUT_BELOW : "");
    b.buttons.push_back({Action::LIST, LIST, Look::PRIMARY, free && _start >= 1 && !below});
    return b;
  }
  const auction::Listing* l = selection();
  if (!l) return b;
  b.visible = true;
  if (_mode == Mode::MINE) {
    const bool bids = l->current_bid > 0;
    b.text = l->name + (bids ? HAS_BIDS : "");
    // A listing that has a bid cannot be cancelled: the button stays in view but disabled, and the
    // text says why.
    b.buttons.push_back({Action::CANCEL, CANCEL, Look::DANGER, free && !bids});
    return b;
  }
  // The player's own listing, met while browsing, gets a text and no buttons, so they cannot bid
  // on it.
  if (l->mine) {
    b.text = OWN_BAR;
    return b;
  }
  const bool bid_ok = l->min_next_bid <= _gold;
  const bool buy_ok = l->buyout > 0 && l->buyout <= _gold;
  b.text = fmt::sprintf(BUY_BAR, l->name, l->qty, coins(l->min_next_bid));
  if (l->buyout > 0) b.text += BUY_BAR_NOW + coins(l->buyout);
  // The notice appears when neither way of buying is affordable. With 500 gold, a next bid of 120
  // and a buyout of 800, the bid is enabled, the buyout is disabled and no notice is added.
  if (!bid_ok && !buy_ok) b.text += NO_GOLD;
  b.buttons.push_back({Action::BID, BID, Look::SECONDARY, free && bid_ok});
  if (l->buyout > 0) b.buttons.push_back({Action::BUYOUT, BUY_NOW, Look::PRIMARY, free && buy_ok});
  return b;
}

std::string M::pager_text() const {
  // Pages are counted from 0 inside and from 1 on screen.
  return fmt::sprintf(PAGER, _page + 1, _pages, static_cast<long long>(_total));
}

std::string M::calculation_text() const {
  const auction::Calculation c = auction::calculate(_start, _buyout);
  return fmt::sprintf(CALCULATION, coins(c.deposit), coins(c.price), coins(c.net));
}

// The texts follow the order of the hours table, so a text's position is the index that
// `set_hours_index` expects.
std::vector<std::string> M::duration_texts() {
  std::vector<std::string> out;
  for (int h : auction::HOURS) out.push_back(fmt::sprintf(HOURS, h));
  return out;
}

}  // namespace client
