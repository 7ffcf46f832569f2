/*
 * Draws the auction from the state in _m and turns taps and typing into model changes and link
 * calls. A press or an answer changes _m first and then calls _redraw, which throws the body away
 * and builds the current mode again. The sale form is the exception: its fields update the bar and
 * the calculation in place, so typing does not replace the field in use. Requests go out with a
 * numbered timer, and the model decides from that number whether the time-out still counts. An
 * action passes from press through the confirmation to _send.
 */
#include "client/ui/mobile/screens/npc/leilao/auction_screen.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_counter.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/common/item_view.h"
#include "client/ui/mobile/screens/npc/common/npc_build.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using T = UITokens;
using M = AuctionScreenModel;
using engine::Dict;
using engine::MouseFilter;

namespace {

// The column itself ignores the mouse, so presses on its gaps are not taken by it.
engine::VBoxContainer* column(engine::Node& into, const char* name) {
  auto* c = into.add_child<engine::VBoxContainer>(name);
  c->add_theme_constant_override("separation", T::SPACE_2);
  c->set_mouse_filter(MouseFilter::Ignore);
  return c;
}

// The icon is moved into the row only when with_icon is set. The title keeps the row's own colour
// unless the model marks it as rarity coloured.
MRow* row_of(engine::Node& into, const M::Row& r, std::shared_ptr<engine::Texture> icon, bool with_icon) {
  auto* row = into.add_child<MRow>();
  row->set_kind(MRow::Kind::ROW_2);
  row->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  row->set_show_icon(with_icon);
  if (with_icon) row->set_icon(std::move(icon));
  row->set_title(r.title);
  if (r.rarity_coloured) row->set_title_color(rarity_color(r.rarity));
  row->set_subtitle(r.subtitle);
  // A coin of 0 means the row has no price, so no control is made. The coin ignores the mouse so
  // that a tap on it still counts as a tap on the row.
  if (r.coin > 0) {
    auto coin = std::make_unique<MCoin>();
    coin->set_copper(r.coin);
    coin->set_tooltip_text(r.coin_tooltip);
    coin->set_mouse_filter(MouseFilter::Ignore);
    row->set_right(std::move(coin));
  }
  row->set_selected(r.selected);
  return row;
}

// With sideways scrolling off the content has to fit the width, and only the height scrolls.
engine::ScrollContainer* scroll_of(engine::Node& into) {
  auto* s = into.add_child<engine::ScrollContainer>("Scroll");
  s->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  s->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  s->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  return s;
}

}  // namespace

using npc_build::label;

// The layout depends on the width (the number of grid columns, and the sale form beside or instead
// of the bag), so a change of width has to rebuild it.
AuctionScreen::AuctionScreen(std::unique_ptr<AuctionLink> link) : NpcScreen("AuctionScreen"), _link(std::move(link)) {
  redraw_on_width();
}

AuctionScreen::~AuctionScreen() = default;

// The frame and the link's signals are set up once, at the first entry; a second _build would
// connect each answer twice. The redraw comes last because _redraw does nothing outside the tree
// and the gold may have changed meanwhile.
void AuctionScreen::_enter_tree() {
  MScreen::_enter_tree();
  if (!built()) _build();
  // The gold is heard only while in the tree, and read again at each entry.
  if (_link) follow_purse(*_link, [this](const int64_t& g) { _m.set_gold(g); });
  _redraw();
}

void AuctionScreen::_build() {
  auto coin = std::make_unique<MCoin>();
  // The raw pointer is taken before the frame receives ownership. The coin sits outside the body,
  // so it outlives each _clear and _redraw only updates its amount.
  _coin = coin.get();
  build_frame(M::TITLE, std::move(coin));
  if (_link) {
    follow_bag(*_link, [this](const Dict& items) { _m.set_bag(items); });
    _link->results.connect(this, [this](const Dict& d) { on_results(d); });
    _link->mine.connect(this, [this](const Dict& d) { on_mine(d); });
    _link->result.connect(this, [this](const Dict& d) { on_result(d); });
  }
}

// The link learns of the auctioneer before the first search goes out. The search starts at page 0
// with whatever filters the model holds.
void AuctionScreen::open_with(const Dict& args) {
  const std::string npc = engine::get_id_str(args, "npc");
  _m.open(npc);
  if (_link) _link->open(npc);
  search(0);
}

void AuctionScreen::set_fake(const Dict& bag, int64_t copper) {
  _m.set_bag(bag);
  _m.set_gold(copper);
  _redraw();
}

void AuctionScreen::on_results(const Dict& msg) {
  _m.on_results(msg);
  _redraw();
}

void AuctionScreen::on_mine(const Dict& msg) {
  _m.on_mine(msg);
  _redraw();
}

// The requests that follow are made before the redraw, so the body already shows the state they
// leave in the model.
void AuctionScreen::on_result(const Dict& msg) {
  const M::Follow f = _m.on_result(msg);
  _follow(f);
  _redraw();
}

// The browse list is asked for at the page the player is on, not from the first one.
void AuctionScreen::_follow(const M::Follow& f) {
  if (f.mine) _request_mine();
  if (f.browse) search(_m.page());
}

// The model builds the fields and numbers the request; this sends them, starts the timer with that
// number and redraws to show the reload. Without a link the model still changes, but nothing is
// sent.
void AuctionScreen::search(int page) {
  int seq = 0;
  const Dict fields = _m.search(page, &seq);
  if (_link) {
    _link->search(fields);
    _arm_load(seq);
  }
  _redraw();
}

// Unlike search, this does not redraw: each caller has to do so afterwards.
void AuctionScreen::_request_mine() {
  const int seq = _m.request_mine();
  if (_link) {
    _link->request_mine();
    _arm_load(seq);
  }
}

// A timer is not stopped when its answer arrives or a newer request replaces it. It carries its
// request's number instead, and load_expired returns true only when the list on screen failed, so
// other timers run out without a redraw.
void AuctionScreen::_arm_load(int seq) {
  engine::wait_seconds(this, M::LOAD_TIMEOUT, [this, seq] {
    if (_m.load_expired(seq)) _redraw();
  });
}

// The request comes before the redraw, so that the new mode is drawn with its list already marked
// as asked for.
void AuctionScreen::set_mode(Mode m) {
  if (_m.set_mode(m)) _request_mine();
  _redraw();
}

void AuctionScreen::select(int index) {
  _m.select(index);
  _redraw();
}

// An empty id drops the pick, which on a narrow screen brings the bag grid back in place of the
// form.
void AuctionScreen::pick_item(const std::string& item_id) {
  _m.pick(item_id);
  _redraw();
}

// Nothing is sent here. When the model has no confirmation for the action, the press has no
// effect. The modal keeps only the action; the listing, amounts and item are read from the model
// when the player confirms.
void AuctionScreen::press(M::Action a) {
  if (const auto c = _m.confirm_for(a)) {
    auto modal = MConfirm::make(c->title, c->body, c->action, c->destructive);
    modal->confirmed.connect(this, [this, a] { _send(a); });
    _confirm.open(*this, std::move(modal));
  }
}

void AuctionScreen::_send(M::Action a) {
  // The model checks again, because the state may have changed while the modal was open. It gives
  // nothing when busy, stale or without the thing acted on, so a second confirmation cannot start
  // a second request.
  const auto s = _m.send(a);
  if (!s) return;
  if (_link) {
    switch (a) {
      case M::Action::BID: _link->bid(s->listing_id, s->amount); break;
      case M::Action::BUYOUT: _link->buyout(s->listing_id); break;
      case M::Action::CANCEL: _link->cancel(s->listing_id); break;
      case M::Action::LIST: _link->list_item(s->item_id, s->qty, s->start, s->buyout, s->hours); break;
    }
    const int seq = s->seq;
    engine::wait_seconds(this, M::REQ_TIMEOUT, [this, seq] {
      // False means that this timer no longer matters, for example because its action was answered
      // in time.
      if (!_m.action_expired(seq)) return;
      // Both lists again, as they stand; their answers end the stale state.
      if (_link) {
        _link->request_mine();
        // Here search_fields is used and not search(), so the list on screen stays in place and no
        // load timer is started.
        _link->search(_m.search_fields());
      }
      _redraw();
    });
  }
  _redraw();
}

// The pointers refer to controls that clear_body removes, so they are reset with it. A control
// that the next layout does not build then reads as null, which the handlers and the accessors
// rely on. _modes is not reset here because _redraw sets it again straight after. A new body
// control kept as a member needs a line here.
void AuctionScreen::_clear() {
  clear_body();
  _rows.clear();
  _grid = nullptr;
  _state = nullptr;
  _message = nullptr;
  _category = _sort = _search_button = _prev = _next = nullptr;
  _search = _start = _buyout = nullptr;
  _pager = _calc = nullptr;
  _form = nullptr;
  _picked_row = nullptr;
  _counter = nullptr;
  _durations = nullptr;
}

void AuctionScreen::_redraw() {
  // A change made before the frame exists or outside the tree stays in the model, and _enter_tree
  // draws it later.
  if (!built() || !is_inside_tree()) return;
  mark_drawn();
  _coin->set_copper(_m.gold());
  _clear();
  hide_bar();
  _modes = body().add_child<MTabs>(MTabs::Kind::SEGMENTED);
  _modes->set_name("Modes");
  _modes->set_items({Dict{{"text", M::BUY}}, Dict{{"text", M::SELL}}, Dict{{"text", M::MINE}}},
                    static_cast<int>(_m.mode()));
  // The clamp keeps the cast inside the enum: an index of 5 would become 2, the MINE mode, and -1
  // would become 0, BUY.
  _modes->changed.connect(this, [this](const int& i) { set_mode(static_cast<Mode>(std::clamp(i, 0, 2))); });
  switch (_m.mode()) {
    case Mode::BUY: _browse(body()); break;
    case Mode::SELL: _sell(body()); break;
    case Mode::MINE: _mine(body()); break;
  }
  _bar();
}

// With no message no label is made and _message stays null, so the list takes the space.
void AuctionScreen::_say(engine::VBoxContainer& into) {
  if (_m.message().empty()) return;
  _message = label(into, "Message", _m.message());
  _message->set_autowrap_mode(engine::text::Autowrap::Word);
  _message->add_theme_color_override("font_color", _m.good_news() ? T::SUCCESS : T::DANGER);
}

void AuctionScreen::_list_state(engine::VBoxContainer& into, const M::State& s) {
  using K = M::State::Kind;
  MState::Kind kind = MState::Kind::HINT;
  switch (s.kind) {
    case K::LOADING: kind = MState::Kind::LOADING; break;
    case K::ERROR: kind = MState::Kind::ERROR; break;
    case K::EMPTY: kind = MState::Kind::EMPTY; break;
    case K::HINT: kind = MState::Kind::HINT; break;
  }
  _state = npc_build::state(into, kind, s.title, s.message);
  // Only an error can be retried, so the other kinds leave the signal unconnected.
  if (s.kind == K::ERROR)
    _state->retry.connect(this, [this] {
      // The retry asks for the list of the current mode. The own list needs its own redraw, while
      // search redraws by itself and keeps the page.
      if (_m.mode() == Mode::MINE) {
        _request_mine();
        _redraw();
      } else {
        search(_m.page());
      }
    });
}

// Builds one MRow for each model row and fills _rows in the same order. In SELL, row i is bag item
// i. In BUY and MINE the item comes from the matching listing; with 3 own listings, the row at
// index 3 is past them and keeps an empty item.
engine::GridContainer* AuctionScreen::_rows_grid(engine::Node& into, int columns) {
  // Filled before it joins the tree, so each row does not re-measure the
  // whole column above it.
  auto owned = std::make_unique<engine::GridContainer>();
  engine::GridContainer* grid = owned.get();
  grid->set_name("Rows");
  grid->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  grid->set_columns(columns);
  grid->add_theme_constant_override("h_separation", T::SPACE_2);
  grid->add_theme_constant_override("v_separation", T::SPACE_1);
  const std::vector<M::Row> rows = _m.rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool bag = _m.mode() == Mode::SELL;
    Dict item;
    if (bag)
      item = _m.bag()[i];
    else if (i < _m.listings().size() && _m.mode() == Mode::BUY)
      item = _m.listings()[i].item;
    else if (i < _m.own().size() && _m.mode() == Mode::MINE)
      item = _m.own()[i].item;
    MRow* row = row_of(*grid, rows[i], ItemView::icon(item), rows[i].selectable);
    row->set_name("Row" + std::to_string(i));
    // Bag rows remember the item's id, listing rows their index. The index is good only as long as
    // the rows stand for the same list, which holds because a redraw replaces the rows along with
    // their handlers.
    const int index = static_cast<int>(i);
    if (bag) {
      const std::string id = engine::get_id_str(item, "id");
      row->pressed.connect(this, [this, id] { pick_item(id); });
    } else if (rows[i].selectable) {
      row->pressed.connect(this, [this, index] { select(index); });
    }
    _rows.push_back(row);
  }
  into.add_child(std::move(owned));
  return grid;
}

// The filter row is built before the state is checked, so the player can change the search while
// the list is loading, empty or failed. The grid and pager exist only when there is no such state.
void AuctionScreen::_browse(engine::VBoxContainer& into) {
  auto* filters = into.add_child<engine::HBoxContainer>("Filters");
  filters->add_theme_constant_override("separation", T::SPACE_2);
  filters->set_mouse_filter(MouseFilter::Ignore);
  _category = filters->add_child<MButton>(_m.category_label(), MButton::Variant::SECONDARY, MButton::Height::MD);
  _category->set_name("Category");
  _category->set_tooltip_text(M::CATEGORY_TIP);
  _category->pressed.connect(this, [this] {
    // The typed text is taken along, so changing the category also searches for what is in the
    // field.
    _m.set_text(_search ? _search->text() : _m.filters().text);
    _m.next_category();
    search(0);
  });
  _search = filters->add_child<MField>();
  _search->set_name("Search");
  _search->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _search->set_placeholder(M::SEARCH_HINT);
  _search->set_text(_m.filters().text);
  // Each keystroke goes to the model without a redraw. The text then survives any later rebuild,
  // and the sort and search buttons need not read the field.
  _search->text_changed.connect(this, [this](const std::string& t) { _m.set_text(t); });
  _search->text_submitted.connect(this, [this](const std::string& t) {
    _m.set_text(t);
    search(0);
  });
  _sort = filters->add_child<MButton>(_m.sort_label(), MButton::Variant::SECONDARY, MButton::Height::MD);
  _sort->set_name("Sort");
  _sort->set_tooltip_text(M::SORT_TIP);
  _sort->pressed.connect(this, [this] {
    _m.next_sort();
    search(0);
  });
  _search_button = filters->add_child<MButton>(M::SEARCH, MButton::Variant::PRIMARY, MButton::Height::MD);
  _search_button->set_name("Find");
  _search_button->pressed.connect(this, [this] { search(0); });

  _say(into);
  if (const auto s = _m.state()) {
    _list_state(into, *s);
    return;
  }
  auto* list = column(*scroll_of(into), "List");
  list->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  // Two columns need twice COLS_MIN_W: a width of 600 gives 2, a width of 599 gives 1.
  _grid = _rows_grid(*list, M::columns(drawn_width()));
  auto* pager = list->add_child<engine::HBoxContainer>("Pager");
  pager->add_theme_constant_override("separation", T::SPACE_2);
  pager->set_mouse_filter(MouseFilter::Ignore);
  _prev = pager->add_child<MButton>(M::PREV, MButton::Variant::SECONDARY, MButton::Height::MD);
  _prev->set_name("Prev");
  _prev->set_disabled(!_m.has_prev());
  _prev->pressed.connect(this, [this] { search(_m.page() - 1); });
  _pager = label(*pager, "Page", _m.pager_text());
  _pager->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _pager->set_horizontal_alignment(engine::HAlignment::Center);
  _pager->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _next = pager->add_child<MButton>(M::NEXT, MButton::Variant::SECONDARY, MButton::Height::MD);
  _next->set_name("Next");
  // Pages count from 0, so with 3 pages the button is off at page 2, since 2 + 1 is not below 3.
  _next->set_disabled(!_m.has_next());
  _next->pressed.connect(this, [this] { search(_m.page() + 1); });
}

// A wide screen shows the bag and the form side by side. A narrow one shows one at a time: the bag
// until an item is picked, then the form with the picked item on top.
void AuctionScreen::_sell(engine::VBoxContainer& into) {
  _say(into);
  if (const auto s = _m.state()) {
    _list_state(into, *s);
    return;
  }
  if (is_wide()) {
    auto* main = into.add_child<engine::HBoxContainer>("Main");
    main->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    main->add_theme_constant_override("separation", T::SPACE_3);
    main->set_mouse_filter(MouseFilter::Ignore);
    _grid = _rows_grid(*scroll_of(*main), 1);
    auto* side = main->add_child<engine::PanelContainer>("Form");
    side->set_theme_type_variation("MCard");
    side->set_custom_minimum_size({float(M::FORM_W), 0});
    _form = side;
    // The card stays in place without a pick and holds the hint, so the bag column does not change
    // width when an item is chosen.
    if (!_m.picked_item()) {
      _list_state(*column(*side, "Hint"), {M::State::Kind::HINT, "", M::PICK_HINT});
      return;
    }
    auto* scroll = scroll_of(*side);
    auto* col = column(*scroll, "Column");
    col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    _sell_form(*col);
    return;
  }
  if (!_m.picked_item()) {
    _grid = _rows_grid(*scroll_of(into), M::columns(drawn_width()));
    return;
  }
  auto* col = column(*scroll_of(into), "Form");
  col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _form = col;
  const Dict item = *_m.picked_item();
  // The head is a copy of the selected bag row. Its subtitle becomes the invitation to change the
  // item, and the selected mark is cleared because there is no choice of rows here.
  M::Row head;
  for (const M::Row& r : _m.rows())
    if (r.selected) head = r;
  head.subtitle = M::REPICK;
  head.selected = false;
  _picked_row = row_of(*col, head, ItemView::icon(item), true);
  _picked_row->set_name("Picked");
  _picked_row->pressed.connect(this, [this] { pick_item(""); });
  _sell_form(*col);
}

// Shared by both layouts. A single item gets no counter, so _counter stays null and the quantity
// stays at the 1 that picking set.
void AuctionScreen::_sell_form(engine::VBoxContainer& into) {
  const int64_t stack = _m.picked_stack();
  if (stack > 1) {
    // The caption beside the counter: the phone's form column is short.
    auto* line = into.add_child<engine::HBoxContainer>("QuantityLine");
    line->add_theme_constant_override("separation", T::SPACE_2);
    line->set_mouse_filter(MouseFilter::Ignore);
    auto* caption = label(*line, "QuantityLabel", M::QUANTITY);
    caption->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    caption->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    _counter = line->add_child<MCounter>();
    _counter->set_name("Quantity");
    _counter->set_min_value(1);
    // The stack is 64 bits wide and the counter takes an int, so it is capped before the cast:
    // 3000000000 becomes 1073741824.
    _counter->set_max_value(static_cast<int>(std::min<int64_t>(stack, 1 << 30)));
    _counter->set_value(_m.quantity());
    _counter->set_max_label(M::ALL);
    _counter->value_changed.connect(this, [this](const int& v) {
      _m.set_quantity(v);
      // The counter is set to what the model holds afterwards, so the number shown is the one that
      // will be sent.
      if (_counter) _counter->set_value(_m.quantity());
      _bar();
    });
  }
  auto* prices = into.add_child<engine::HBoxContainer>("Prices");
  prices->add_theme_constant_override("separation", T::SPACE_2);
  prices->set_mouse_filter(MouseFilter::Ignore);
  // The helper captures by reference because it runs only inside this call. The handler within it
  // outlives the call, so it copies the field pointer and the start flag.
  auto price_field = [&](const char* name, const char* text, int64_t value, bool start) {
    auto* f = prices->add_child<MField>();
    f->set_name(name);
    f->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    f->set_label_text(text);
    f->set_text(std::to_string(value));
    f->line_edit().set_virtual_keyboard_type(engine::KeyboardKind::Number);
    f->text_changed.connect(this, [this, f, start](const std::string& t) {
      const std::string kept = start ? _m.set_start_text(t) : _m.set_buyout_text(t);
      // The field is rewritten only when the model dropped something: "12a" becomes "12". Text
      // that is already clean is left alone, so a change signal caused by the rewrite would not
      // lead to another.
      if (kept != t) f->set_text(kept);
      // The price fields are made before the calculation label, so _calc can still be null here.
      if (_calc) _calc->set_text(_m.calculation_text());
      _bar();
    });
    return f;
  };
  _start = price_field("Start", M::START_FIELD, _m.start_price(), true);
  _buyout = price_field("Buyout", M::BUYOUT_FIELD, _m.buyout_price(), false);
  label(into, "DurationLabel", M::DURATION, "MLabel");
  _durations = into.add_child<MTabs>(MTabs::Kind::SEGMENTED);
  _durations->set_name("Durations");
  std::vector<Dict> items;
  for (const std::string& text : M::duration_texts()) items.push_back(Dict{{"text", text}});
  _durations->set_items(items, _m.hours_index());
  _durations->changed.connect(this, [this](const int& i) {
    _m.set_hours_index(i);
    _bar();
  });
  _calc = label(into, "Calculation", _m.calculation_text(), "MLabel");
  _calc->set_autowrap_mode(engine::text::Autowrap::Word);
  _calc->add_theme_color_override("font_color", T::TEXT_300);
}

void AuctionScreen::_mine(engine::VBoxContainer& into) {
  _say(into);
  if (const auto s = _m.state()) {
    _list_state(into, *s);
    return;
  }
  _grid = _rows_grid(*scroll_of(into), M::columns(drawn_width()));
}

// Also called alone from the sale form's handlers, so it must hide a bar that is no longer wanted
// as well as show a new one.
void AuctionScreen::_bar() {
  const M::Bar b = _m.bar();
  if (!b.visible) {
    hide_bar();
    return;
  }
  // Each button by its label, which bar_button finds.
  Bar bar(*this);
  for (const M::Button& m : b.buttons) {
    const MButton::Variant v = m.look == M::Button::Look::PRIMARY  ? MButton::Variant::PRIMARY
                               : m.look == M::Button::Look::DANGER ? MButton::Variant::DANGER
                                                                   : MButton::Variant::SECONDARY;
    const M::Action a = m.action;
    // The button leads to press, so the confirmation comes before anything is sent. The action is
    // copied because b ends with this call.
    bar.add(m.label, m.label, v, [this, a] { press(a); }, m.enabled);
  }
  bar.show(b.text);
}

MConfirm* AuctionScreen::confirm_modal() const { return _confirm.get(); }

}  // namespace client
