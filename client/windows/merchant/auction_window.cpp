/*
 * Draws the auction house on top of an AuctionModel, with buying, selling and the player's own
 * listings as three pages of which the tabs show one. Widget signals either store a value in the
 * model or make it send a request; none of them edits a list. Server messages enter through
 * on_message, which passes them to the model and redraws only the lists whose version moved,
 * reusing pooled rows. Bag updates take a separate path through on_bag to the item picker. _ready
 * builds the widgets and has to run before open_for, which writes to them.
 */
#include "client/windows/merchant/auction_window.h"

#include <algorithm>

#include "client/hud/hud_manager.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "client/ui_kit/ui_sounds.h"
#include "client/windows/merchant/merchant_row.h"
#include "client/windows/merchant/shop_window.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/spin_box.h"

namespace client {

using namespace engine;

namespace {
// The position in this array is shared: captions, _tabs, _pages and the page names in _build
// follow the same order, so a reordering has to touch them all.
const char* TAB_KEYS[3] = {"buy", "sell", "mine"};
constexpr float BUYOUT_W = 140;  // the spacer of a row without a buyout keeps the bid buttons aligned
// Without a HUDManager the amount is 0, and without an AuthManager the bag below is an empty
// array, so callers need no null checks.
int64_t hud_gold() {
  auto* hud = services::get<HUDManager>();
  return hud ? hud->gold : 0;
}
Dict bag_now() {
  auto* auth = services::get<AuthManager>();
  return auth ? auth->get_inventory() : Dict::array();
}
}  // namespace

// The model keeps a reference to _net, so _net has to outlive it.
AuctionWindow::AuctionWindow(bool compact) : DraggableWindow(NODE_NAME), _compact(compact), _model(_net, compact) {}

void AuctionWindow::_ready() {
  title_bar_path = "Margin/VBox/TitleBar";
  can_minimize = false;
  auto_scroll = false;
  min_window_size = MIN_SIZE;
  // Wide enough for a row's lines and buttons side by side where the screen
  // allows; the rows wrap their lines below that.
  const float screen_w = get_tree() ? engine::Gui::of(*get_tree()).viewport_rect().size.x : MIN_SIZE.x;
  // Screen width less 48, held between MIN_SIZE.x and PREFERRED_W. Outside a tree screen_w equals
  // MIN_SIZE.x, so the window starts at its minimum width.
  const Vector2 start{std::clamp(screen_w - 48, MIN_SIZE.x, PREFERRED_W), MIN_SIZE.y};
  set_custom_minimum_size(start);
  set_size(start);
  _build();
  // The bag is read once by hand because the inventory signal connected below reports only later
  // updates.
  _model.set_bag(bag_now());
  _fill_sell();
  if (auto* net = services::get<NetworkClient>())
    net->auction_message_received.connect(this, [this](const std::string& t, const Dict& d) { on_message(t, d); });
  if (auto* auth = services::get<AuthManager>())
    auth->inventory_updated.connect(this, [this](const Dict& items) { on_bag(items); });
  // Runs last, when the settings above are in place and the widgets exist.
  DraggableWindow::_ready();
}

void AuctionWindow::_build() {
  WindowBody body = HudWidgets::window_body(this, TITLE);
  if (body.close) body.close->set_theme_type_variation("DangerButton");
  auto* tabs = body.body->add_child<HBoxContainer>("Tabs");
  const char* captions[3] = {"Comprar", "Vender", "Meus"};
  for (int i = 0; i < 3; ++i) {
    auto b = UiKit::button(captions[i], "PrimaryButton", _compact ? 52 : UiKit::MOUSE_MIN);
    // Gives the names "buyTab", "sellTab" and "mineTab".
    b->set_name(std::string(TAB_KEYS[i]) + "Tab");
    _tabs[size_t(i)] = tabs->add_child(std::move(b));
    _tabs[size_t(i)]->pressed.connect(this, [this, i] { _choose_tab(TAB_KEYS[i]); });
  }
  _message = body.body->add_child(UiKit::label("", "BodyLabel"));
  _message->set_name("Message");
  _message->set_autowrap_mode(text::Autowrap::Word);
  // Stays hidden until _show has a text to put in it.
  _message->hide();
  const char* names[3] = {"BuyPage", "SellPage", "MinePage"};
  for (size_t i = 0; i < 3; ++i) {
    auto* p = body.body->add_child<VBoxContainer>(names[i]);
    p->set_v_size_flags(SIZE_EXPAND_FILL);
    _pages[i] = p;
  }
  _build_buy(_pages[0]);
  _build_sell(_pages[1]);
  auto* scroll = _pages[2]->add_child<ScrollContainer>("Scroll");
  scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  scroll->set_v_size_flags(SIZE_EXPAND_FILL);
  scroll->set_custom_minimum_size({0, _compact ? 200.0f : 280.0f});
  _mine = scroll->add_child<VBoxContainer>("Rows");
  _mine->set_h_size_flags(SIZE_EXPAND_FILL);
  _mine_empty = _mine->add_child(UiKit::label(auction::AuctionModel::EMPTY_MINE, "BodyLabel"));
  _mine_empty->set_name("Empty");
  auto* footer = body.body->add_child<HBoxContainer>("Footer");
  footer->set_alignment(BoxAlignment::End);
  _gold = footer->add_child(UiKit::label("", "BodyLabel"));
  _gold->set_name("Gold");
  _gold->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  // Only the buy page starts visible, which agrees with the model's initial "buy" tab.
  for (size_t i = 0; i < 3; ++i) _pages[i]->set_visible(i == 0);
}

// Changing a filter only stores it in the model. A search goes out on Enter, on the button or from
// the pager.
void AuctionWindow::_build_buy(Control* page) {
  auto* row = page->add_child<HBoxContainer>("SearchRow");
  _category = row->add_child<OptionButton>("Category");
  _category->set_custom_minimum_size({150, 0});
  for (const auto& c : auction::CATS) _category->add_item(c.label);
  _category->select(int(_model.filters.category));
  // The items were added in CATS order, so the index fits the model's filter directly. A negative
  // index becomes 0 first, as a cast of -1 to size_t would give a huge number.
  _category->item_selected.connect(this, [this](int i) { _model.filters.category = size_t(std::max(i, 0)); });
  _search = row->add_child(UiKit::line_edit("Nome do item"));
  _search->set_name("SearchField");
  _search->set_h_size_flags(SIZE_EXPAND_FILL);
  // Enter searches here instead of going to the chat.
  _search->set_meta("acts_on_enter", true);
  _search->text_changed.connect(this, [this](const std::string& t) { _model.filters.text = t; });
  _search->text_submitted.connect(this, [this](const std::string& t) {
    _model.filters.text = t;
    _model.search_pressed();
  });
  _sort = row->add_child<OptionButton>("Sort");
  _sort->set_custom_minimum_size({190, 0});
  for (const auto& s : auction::SORTS) _sort->add_item(s.label);
  _sort->select(int(_model.filters.sort));
  _sort->item_selected.connect(this, [this](int i) { _model.filters.sort = size_t(std::max(i, 0)); });
  auto go = UiKit::button("Buscar", "PrimaryButton");
  go->set_name("SearchButton");
  row->add_child(std::move(go))->pressed.connect(this, [this] {
    _model.filters.text = _search->get_text();
    _model.search_pressed();
  });
  auto* scroll = page->add_child<ScrollContainer>("Scroll");
  scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  scroll->set_v_size_flags(SIZE_EXPAND_FILL);
  scroll->set_custom_minimum_size({0, _compact ? 200.0f : 280.0f});
  _results = scroll->add_child<VBoxContainer>("Rows");
  _results->set_h_size_flags(SIZE_EXPAND_FILL);
  _results_empty = _results->add_child(UiKit::label(auction::AuctionModel::EMPTY_RESULTS, "BodyLabel"));
  _results_empty->set_name("Empty");
  auto* pager = page->add_child<HBoxContainer>("Pager");
  pager->set_alignment(BoxAlignment::Center);
  auto prev = UiKit::button("<", "PrimaryButton");
  prev->set_name("Prev");
  // The model limits the page at both ends, so pressing "<" on the first page simply asks for page
  // 0 again. The label changes only when results arrive, not on the press.
  pager->add_child(std::move(prev))->pressed.connect(this, [this] { _model.prev_page(); });
  _page = pager->add_child(UiKit::label("1/1", "BodyLabel"));
  _page->set_name("PageLabel");
  auto next = UiKit::button(">", "PrimaryButton");
  next->set_name("Next");
  pager->add_child(std::move(next))->pressed.connect(this, [this] { _model.next_page(); });
}

void AuctionWindow::_build_sell(Control* page) {
  auto* form = page->add_child<GridContainer>("Form");
  // With two columns a caption and its field make one line, so each caption() call has to come
  // directly before the field it names.
  form->set_columns(2);
  auto caption = [form](const char* text) { form->add_child(UiKit::label(text, "BodyLabel")); };
  // Sets the bounds before the value, so the value is applied to its final range. Callers connect
  // value_changed afterwards, which keeps this first set_value from reaching their handlers.
  auto spin = [this, form](const char* name, double lo, double hi, double value) {
    auto* s = form->add_child<SpinBox>(name);
    s->set_min(lo);
    s->set_max(hi);
    s->set_value(value);
    s->set_h_size_flags(SIZE_EXPAND_FILL);
    return s;
  };
  caption("Item");
  _item = form->add_child<OptionButton>("Item");
  _item->set_h_size_flags(SIZE_EXPAND_FILL);
  _item->item_selected.connect(this, [this](int i) { _model.set_sell_index(size_t(std::max(i, 0))); });
  caption("Quantidade");
  _qty = spin("Quantity", auction::QTY_MIN, auction::QTY_MAX, _model.quantity());
  // The calculator is not refreshed here because the quantity plays no part in calculate().
  _qty->value_changed.connect(this, [this](double v) { _model.set_quantity(int64_t(v)); });
  caption("Preço inicial (cobre)");
  _start = spin("StartPrice", double(auction::START_MIN), double(auction::PRICE_MAX), double(_model.start_price()));
  // The handler uses _calc, which is created further down. That works because the starting value
  // was set before this connection, so the handler has nothing to react to while the form is being
  // built.
  _start->value_changed.connect(this, [this](double v) {
    _model.set_start_price(int64_t(v));
    _calc->set_text(_model.calculation().text);
  });
  caption("Compra já (cobre, 0 = sem)");
  _buyout = spin("Buyout", 0, double(auction::PRICE_MAX), double(_model.buyout_price()));
  _buyout->value_changed.connect(this, [this](double v) {
    _model.set_buyout(int64_t(v));
    _calc->set_text(_model.calculation().text);
  });
  caption("Duração");
  _hours = form->add_child<OptionButton>("Hours");
  for (int h : auction::HOURS) _hours->add_item(auction::hours_label(h));
  _hours->select(int(_model.hours_index()));
  _hours->item_selected.connect(this, [this](int i) { _model.set_hours_index(size_t(std::max(i, 0))); });
  auto list = UiKit::button("Anunciar", "GoldButton");
  list->set_name("ListButton");
  _list_button = page->add_child(std::move(list));
  // list_pressed returns a message only when the bag has nothing to sell. Otherwise _show gets
  // none and does nothing, and the outcome appears when the "auction_result" arrives.
  _list_button->pressed.connect(this, [this] { _show(_model.list_pressed()); });
  _calc = page->add_child(UiKit::label(_model.calculation().text, "BodyLabel"));
  _calc->set_name("Calculator");
  _calc->set_autowrap_mode(text::Autowrap::Word);
  _calc->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
}

void AuctionWindow::open_for(const std::string& npc_id) {
  // Any visible shop window is hidden before this one opens, so the two are not on screen
  // together.
  if (SceneTree* tree = get_tree())
    for (DraggableWindow* w : DraggableWindow::all(*tree))
      if (auto* shop = dynamic_cast<ShopWindow*>(w); shop && shop->is_visible()) shop->hide();
  open();
  // Comes before _show_tab, which reads the gold label that this call may fill. Results from an
  // earlier opening stay on show until the new search is answered.
  _model.open_for(npc_id, hud_gold());
  _show_tab("buy");
}

void AuctionWindow::_choose_tab(const std::string& tab) {
  // The bag has to be refreshed before _show_tab, which fills the item picker from the model's
  // entries.
  if (tab == "sell") _model.set_bag(bag_now());
  _model.choose_tab(tab, hud_gold());
  _show_tab(tab);
}

// Exactly one page matches a key from TAB_KEYS; any other text would hide all three.
void AuctionWindow::_show_tab(const std::string& tab) {
  for (size_t i = 0; i < 3; ++i) {
    const bool on = tab == TAB_KEYS[i];
    _tabs[i]->set_theme_type_variation(on ? "GoldButton" : "PrimaryButton");
    _pages[i]->set_visible(on);
  }
  if (tab == "sell") _fill_sell();
  _gold->set_text(_model.gold_label());
}

void AuctionWindow::_show(const std::optional<auction::Message>& m) {
  // No message leaves the previous text in place rather than clearing it.
  if (!m) return;
  UiSounds::play(m->ok ? "notify" : "error");
  if (auto* hud = services::get<HUDManager>()) hud->notify(m->text, m->ok ? Palette::SUCCESS_GREEN : Palette::NEGATIVE);
  _message->set_text(m->text);
  _message->add_theme_color_override("font_color", m->ok ? Palette::SUCCESS_GREEN : Palette::NEGATIVE);
  _message->set_visible(!m->text.empty());
}

void AuctionWindow::on_message(const std::string& type, const Dict& data) {
  // The versions are noted before the model handles the message, and a difference afterwards shows
  // which list was replaced. An "auction_result" moves neither; the lists follow when the model's
  // repeated requests are answered.
  const int results = _model.results_version(), mine = _model.mine_version();
  _show(_model.on_message(type, data));
  if (_model.results_version() != results) _fill_results();
  if (_model.mine_version() != mine) _fill_mine();
  _gold->set_text(_model.gold_label());
}

void AuctionWindow::on_bag(const Dict& bag) {
  // set_bag puts the model's selection back to 0 and _fill_sell selects the first item, so both
  // stay in step. An update that comes while the sell page is open therefore also drops the
  // player's choice.
  _model.set_bag(bag);
  _fill_sell();
}

// The pool grows until index i exists and is never shrunk here. With two rows present, asking for
// index 2 adds "Row2"; asking for 0 or 1 returns a row made earlier.
MerchantRow* AuctionWindow::_row(std::vector<MerchantRow*>& pool, VBoxContainer* list, size_t i) {
  while (pool.size() <= i) pool.push_back(list->add_child<MerchantRow>("Row" + std::to_string(pool.size())));
  return pool[i];
}

void AuctionWindow::_fill_row(MerchantRow* r, const auction::Row& row, const auction::Listing& l) {
  r->set_visible(true);
  r->set_item(l.item);
  r->set_name_line(row.name_line, row.name_color);
  r->set_line(0, row.price_line, Palette::GOLD_BRIGHT);
  r->set_line(1, row.info_line, Palette::TEXT_DIM);
  // Rows are filled again only from server messages, never from their own
  // buttons, so the old buttons go at once (their names stay free).
  while (r->buttons()->get_child_count() > 0) r->buttons()->get_child(r->buttons()->get_child_count() - 1)->free();
  for (const auction::RowButton& b : row.buttons) {
    if (b.kind == auction::ButtonKind::Spacer) {
      auto* gap = r->buttons()->add_child<Control>("Spacer");
      gap->set_custom_minimum_size({BUYOUT_W, 0});
      continue;
    }
    const char* style = b.kind == auction::ButtonKind::Buyout   ? "GoldButton"
                        : b.kind == auction::ButtonKind::Cancel ? "DangerButton"
                                                                : "PrimaryButton";
    // The button's handler keeps its own copy, because the next message replaces the model's
    // vector and a reference into it would dangle while the button still exists.
    const auction::Listing copy = l;
    const auction::ButtonKind kind = b.kind;
    auto button = UiKit::button(b.label, style, _compact ? 52 : UiKit::MOUSE_MIN);
    // The fixed width applies only outside the compact layout, the same case in which buy_row adds
    // a spacer of this width.
    if (!_compact && kind == auction::ButtonKind::Buyout) button->set_custom_minimum_size({BUYOUT_W, UiKit::MOUSE_MIN});
    button->set_tooltip_text(b.tooltip);
    // In practice this affects Cancel on a listing with bids, the one button that mine_row or
    // buy_row can create disabled.
    button->set_disabled(!b.enabled);
    button->set_name(kind == auction::ButtonKind::Bid ? "BidButton" : kind == auction::ButtonKind::Buyout ? "BuyoutButton" : "CancelButton");
    r->buttons()->add_child(std::move(button))->pressed.connect(this, [this, copy, kind] {
      if (kind == auction::ButtonKind::Bid) _model.bid(copy);
      if (kind == auction::ButtonKind::Buyout) _model.buyout(copy);
      if (kind == auction::ButtonKind::Cancel) _model.cancel(copy);
    });
  }
}

void AuctionWindow::_fill_results() {
  const auto& list = _model.results();
  for (size_t i = 0; i < list.size(); ++i) _fill_row(_row(_result_rows, _results, i), auction::buy_row(list[i], _compact), list[i]);
  // Surplus rows are hidden, not removed: going from 10 listings to 4 hides rows 4 to 9, and a
  // later, longer list fills them again.
  for (size_t i = list.size(); i < _result_rows.size(); ++i) _result_rows[i]->hide();
  _results_empty->set_visible(list.empty());
  _page->set_text(_model.page_label());
  fit_to_content();
}

void AuctionWindow::_fill_mine() {
  const auto& list = _model.my_listings();
  for (size_t i = 0; i < list.size(); ++i) _fill_row(_row(_mine_rows, _mine, i), auction::mine_row(list[i], _compact), list[i]);
  for (size_t i = list.size(); i < _mine_rows.size(); ++i) _mine_rows[i]->hide();
  const auto& bids = _model.my_bids();
  // Bid lines form a second pool beside the listing rows, grown to the largest count seen so far.
  while (_bid_lines.size() < bids.size()) {
    Label* l = _mine->add_child(UiKit::label("", "BodyLabel"));
    l->set_name("Bid" + std::to_string(_bid_lines.size()));
    _bid_lines.push_back(l);
  }
  for (size_t i = 0; i < _bid_lines.size(); ++i) {
    _bid_lines[i]->set_visible(i < bids.size());
    if (i < bids.size()) _bid_lines[i]->set_text(auction::bid_line(bids[i]));
  }
  // The empty text needs both lists to be empty, since a player may have bids without any listing.
  _mine_empty->set_visible(list.empty() && bids.empty());
  fit_to_content();
}

void AuctionWindow::_fill_sell() {
  // Does nothing while the picker has not been built yet.
  if (!_item) return;
  _item->clear();
  // Items go in the order of sell_entries, so the picker's index can be handed to set_sell_index
  // unchanged.
  for (const auto& e : _model.sell_entries()) _item->add_item(e.label);
  if (!_model.sell_entries().empty()) _item->select(0);
}

}  // namespace client
