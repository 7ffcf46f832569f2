/*
 * Builds the shop's widgets and connects them to a ShopModel, which holds the state that they
 * show. Clicks and server signals go to the model first, and then _refresh repaints the whole
 * window or _fill_detail just the detail pane. Opening takes a round trip: open_for sends a
 * request, and the window appears when on_state receives the answer. The widgets must exist before
 * a handler runs, so _ready builds them before it connects the signals.
 */
#include "client/windows/merchant/shop_window.h"

#include "client/hud/item_icons.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "client/windows/merchant/merchant_row.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/h_separator.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/spin_box.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;

namespace {
// Without an AuthManager the bag counts as empty, so a state can still be shown.
Dict bag_now() {
  auto* auth = services::get<AuthManager>();
  return auth ? auth->get_inventory() : Dict::array();
}
}  // namespace

ShopWindow::ShopWindow(bool compact) : DraggableWindow(NODE_NAME), _compact(compact) {}

void ShopWindow::_ready() {
  title_bar_path = "Margin/VBox/TitleBar";
  can_minimize = false;
  min_window_size = {_compact ? 560.0f : 720.0f, 460};
  set_custom_minimum_size(min_window_size);
  set_size(min_window_size);
  _build();
  // Both services are optional: if one is missing, its signals are not connected and the window
  // still builds.
  if (auto* net = services::get<NetworkClient>()) {
    net->shop_state_received.connect(this, [this](const Dict& d) { on_state(d); });
    net->shop_result_received.connect(this, [this](const Dict& d) { on_result(d); });
  }
  if (auto* auth = services::get<AuthManager>())
    auth->inventory_updated.connect(this, [this](const Dict& items) { on_bag(items); });
  DraggableWindow::_ready();
  // Fills the new widgets from the model's starting values, so captions and the empty text are
  // there before a state arrives.
  _refresh();
}

void ShopWindow::_build() {
  WindowBody body = HudWidgets::window_body(this, "Loja");
  if (!_title) _title = body.title;
  if (body.close) body.close->set_theme_type_variation("DangerButton");
  auto* tabs = body.body->add_child<HBoxContainer>("Tabs");
  const char* captions[2] = {"Comprar", "Vender"};
  for (int i = 0; i < 2; ++i) {
    auto b = UiKit::button(captions[i], "PrimaryButton");
    b->set_name(i == 0 ? "BuyTab" : "SellTab");
    _tabs[i] = tabs->add_child(std::move(b));
    // The index is captured by value, as the loop variable is gone when the button is pressed.
    _tabs[i]->pressed.connect(this, [this, i] { _set_mode(i == 0 ? shop::Mode::Buy : shop::Mode::Sell); });
  }
  body.body->add_child(UiKit::separator());
  auto* columns = body.body->add_child<HBoxContainer>("Columns");
  columns->set_v_size_flags(SIZE_EXPAND_FILL);
  auto* scroll = columns->add_child<ScrollContainer>("List");
  scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  scroll->set_h_size_flags(SIZE_EXPAND_FILL);
  _list = scroll->add_child<VBoxContainer>("Rows");
  _list->set_h_size_flags(SIZE_EXPAND_FILL);
  _empty = _list->add_child(UiKit::label("", "BodyLabel", 0, HAlignment::Center));
  _empty->set_name("Empty");
  _empty->set_h_size_flags(SIZE_EXPAND_FILL);

  auto* detail = columns->add_child<VBoxContainer>("Detail");
  detail->set_custom_minimum_size({_compact ? 220.0f : 280.0f, 0});
  _icon = detail->add_child(UiKit::icon(nullptr, 48));
  _icon->set_name("DetailIcon");
  _name = detail->add_child(UiKit::label("", "HeaderLabel"));
  _name->set_name("DetailName");
  _name->set_autowrap_mode(text::Autowrap::Word);
  _rarity = detail->add_child(UiKit::label("", "SmallLabel"));
  _rarity->set_name("Rarity");
  _desc = detail->add_child<RichTextLabel>("Description");
  _desc->set_fit_content(true);
  _desc->set_autowrap_mode(text::Autowrap::Word);
  _desc->set_v_size_flags(SIZE_EXPAND_FILL);
  // The compact form hides these widgets but still creates them, so _fill_detail can write to them
  // without null checks.
  if (_compact) {
    _icon->hide();
    _rarity->hide();
    _desc->hide();
  }
  _price = detail->add_child(UiKit::label("", "BodyLabel"));
  _price->set_name("Price");
  _price->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  auto* qty_row = detail->add_child<HBoxContainer>("QuantityRow");
  if (!_compact) qty_row->add_child(UiKit::label("Quantidade", "BodyLabel"));
  // Adds a button that changes the quantity by a fixed step. It is called once before and once
  // after the spin box is made, which puts minus on its left and plus on its right.
  auto step = [this, qty_row](const char* text, int by) {
    auto b = UiKit::button(text, "PrimaryButton");
    b->set_name(by < 0 ? "Minus" : "Plus");
    qty_row->add_child(std::move(b))->pressed.connect(this, [this, by] {
      _model.step_quantity(by);
      _fill_detail();
    });
  };
  if (_compact) step("−", -1);
  _qty = qty_row->add_child<SpinBox>("Quantity");
  _qty->set_min(1);
  // Starts with the single value 1; _fill_detail widens the range to the model's maximum.
  _qty->set_max(1);
  _qty->set_h_size_flags(SIZE_EXPAND_FILL);
  _qty->value_changed.connect(this, [this](double v) {
    // Ignores changes that _fill_detail makes itself; without this the field would feed its own
    // update back into the model and start another fill.
    if (_syncing) return;
    _model.set_quantity(int64_t(v));
    _fill_detail();
  });
  if (_compact) step("+", 1);
  auto all = UiKit::button("Tudo", "PrimaryButton");
  all->set_name("AllButton");
  _all = qty_row->add_child(std::move(all));
  _all->pressed.connect(this, [this] {
    _model.all_pressed();
    _fill_detail();
  });
  auto action = UiKit::button("Comprar", "GoldButton");
  action->set_name("ActionButton");
  _action = detail->add_child(std::move(action));
  // Nothing is repainted here, because gold, message and rows change when the server's answer or a
  // new bag arrives.
  _action->pressed.connect(this, [this] { _model.action_pressed(); });
  _gold = detail->add_child(UiKit::label("", "BodyLabel"));
  _gold->set_name("Gold");
  _gold->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  _gold->set_autowrap_mode(text::Autowrap::Word);
  _message = detail->add_child(UiKit::label("", "BodyLabel"));
  _message->set_name("Message");
  _message->set_autowrap_mode(text::Autowrap::Word);
  _message->hide();
}

void ShopWindow::open_for(const std::string& npc_id) { _model.open_for(npc_id); }

void ShopWindow::on_state(const Dict& state) {
  // The visibility is read before the model takes the state, and the repaint comes before open, so
  // a hidden window shows up already filled.
  const bool open_now = _model.on_state(state, bag_now(), is_visible());
  _refresh();
  if (open_now) open();
}

void ShopWindow::on_result(const Dict& result) {
  // A successful opening gives no message and ends here, since the shop_state is what fills and
  // opens the window.
  if (!_model.on_result(result)) return;
  _show_message();
  // A refused opening changes neither gold nor rows in the model, so showing its reason is enough.
  if (engine::get_str(result, "action") == "shop_open") return;
  _gold->set_text(_model.gold_label());
  // A successful sale clears the selection and rebuilds the model's rows, so the list is painted
  // again. While a row stays selected, the list and the chosen quantity are left alone.
  if (_model.selected() < 0) _refresh();
}

void ShopWindow::on_bag(const Dict& bag) {
  if (_model.on_bag(bag, is_visible())) _refresh();
}

void ShopWindow::_set_mode(shop::Mode m) {
  // The model has just dropped its message, so this hides the line left from the other tab.
  _model.set_mode(m);
  _show_message();
  _refresh();
}

void ShopWindow::_select(int i) {
  _model.select(i);
  // Compares with the model's selection rather than with i, because the model ignores an index out
  // of range and keeps the old one.
  for (size_t k = 0; k < _rows.size(); ++k) _rows[k]->set_selected(int(k) == _model.selected());
  _fill_detail();
}

void ShopWindow::_refresh() {
  // Before _build has run there are no widgets to fill, and the model's state waits for the
  // refresh in _ready.
  if (!_list) return;
  const bool buy = _model.mode() == shop::Mode::Buy;
  _tabs[0]->set_theme_type_variation(buy ? "GoldButton" : "PrimaryButton");
  _tabs[1]->set_theme_type_variation(buy ? "PrimaryButton" : "GoldButton");
  if (_title) _title->set_text(_model.title());
  _gold->set_text(_model.gold_label());
  const auto& rows = _model.rows();
  // Rows are kept and filled again; extra ones hide.
  while (_rows.size() < rows.size()) {
    auto* r = _list->add_child<MerchantRow>("Row" + std::to_string(_rows.size()));
    // The index is set once and stays right, as a row keeps its place in _rows and only its
    // content changes. With 5 rows made and 3 needed, rows 3 and 4 hide and can serve again later.
    r->index = int(_rows.size());
    r->pressed.connect(this, [this, r] { _select(r->index); });
    _rows.push_back(r);
  }
  for (size_t i = 0; i < _rows.size(); ++i) {
    MerchantRow* r = _rows[i];
    r->set_visible(i < rows.size());
    if (i >= rows.size()) continue;
    r->set_item(rows[i].item);
    r->set_name_line(rows[i].name, rows[i].name_color, _compact ? 2 : 1);
    r->set_line(0, rows[i].price, Palette::GOLD_BRIGHT);
    // The shop uses one small line, and the empty text hides the second.
    r->set_line(1, "", Palette::TEXT);
    r->set_selected(int(i) == _model.selected());
  }
  _empty->set_text(_model.empty_text());
  _empty->set_visible(rows.empty());
  _fill_detail();
  fit_to_content();
}

void ShopWindow::_fill_detail() {
  // Takes one finished record from the model, so that price, button caption and enabled state
  // belong to the same selection and quantity.
  const shop::Detail d = _model.detail();
  _icon->set_texture(d.selected ? item_icons::for_item(d.item) : nullptr);
  _name->set_text(d.name);
  _name->add_theme_color_override("font_color", d.name_color);
  _rarity->set_text(d.rarity_line);
  _desc->set_text(d.description);
  _price->set_text(d.price_line);
  _action->set_text(d.action_label);
  _action->set_disabled(!d.action_enabled);
  // The field shows the model's quantity without answering itself.
  _syncing = true;
  // The maximum goes in before the value so that the value meets its new bound. Both calls stand
  // inside the guard, since either may fire value_changed.
  _qty->set_max(_model.max_quantity());
  _qty->set_value(_model.quantity());
  _syncing = false;
}

void ShopWindow::_show_message() {
  const auto& m = _model.message();
  // The line hides when there is no message or its text is empty; the check for a message comes
  // first, so an empty optional is not read.
  _message->set_visible(m && !m->text.empty());
  if (!m) return;
  _message->set_text(m->text);
  _message->add_theme_color_override("font_color", m->ok ? Palette::SUCCESS_GREEN : Palette::NEGATIVE);
}

}  // namespace client
