#include "client/windows/trade/trade_window.h"

#include "client/hud/hud_manager.h"
#include "client/hud/items/item_grid.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/spin_box.h"

namespace client {

using namespace engine;

TradeWindow::TradeWindow(NetRequests* net) : DraggableWindow(NODE_NAME), _net(net ? *net : _forward) {}

ItemGrid* TradeWindow::grid(trade::Grid g) const {
  switch (g) {
    case trade::Grid::MyOffer: return _my_grid;
    case trade::Grid::PartnerOffer: return _partner_grid;
    case trade::Grid::Inventory: return _bag_grid;
  }
  return nullptr;
}

void TradeWindow::_ready() {
  title_bar_path = "Margin/VBox/TitleBar";
  // Looked at once: the grids keep their minimum heights for the window's life.
  if (get_tree()) _screen_h = Gui::of(*get_tree()).viewport_rect().size.y;
  min_window_size = {620, 600};
  set_custom_minimum_size(min_window_size);
  set_size({640, 680});
  _build();
  if (auto* auth = services::get<AuthManager>()) {
    _model.on_inventory(auth->get_inventory());
    auth->inventory_updated.connect(this, [this](const Dict& items) { on_inventory(items); });
    auth->trade_start_received.connect(this, [this](const std::string& u, const std::string& c) { on_start(u, c); });
    auth->trade_state_received.connect(this, [this](const Dict& m, const Dict& p, const bool& ma, const bool& pa) {
      on_state(m, p, ma, pa);
    });
    auth->trade_completed.connect(this, [this](const Dict& items) { on_completed(items); });
    auth->trade_cancelled.connect(this, [this](const std::string& r) { on_cancelled(r); });
    auth->trade_error.connect(this, [this](const std::string& r) { on_error(r); });
  }
  if (auto* net = services::get<NetworkClient>()) {
    net->trade_gold_received.connect(this, [this](const int64_t& m, const int64_t& p) { on_gold(m, p); });
    net->trade_gold_completed.connect(this, [this](const int64_t& r, const int64_t& s) { on_gold_completed(r, s); });
  }
  if (auto* hud = services::get<HUDManager>()) {
    set_bag_gold(hud->gold);
    hud->gold_changed.connect(this, [this](const int64_t& g) { set_bag_gold(g); });
  }
  DraggableWindow::_ready();
  _show_offers();
  _show_gold();
  _show_message();
}

void TradeWindow::_build() {
  WindowBody body = HudWidgets::window_body(this, trade::TITLE);
  // The message line shares the partner's row, so the window fits above the hotbar.
  auto* top = body.body->add_child<HBoxContainer>("Top");
  _partner = top->add_child(UiKit::label(_model.partner_line(), "HeaderLabel"));
  _partner->set_name("Partner");
  _message = top->add_child(UiKit::label("", "BodyLabel"));
  _message->set_name("Message");
  _message->set_h_size_flags(SIZE_EXPAND_FILL);
  _message->set_horizontal_alignment(HAlignment::Right);
  _message->set_autowrap_mode(text::Autowrap::Word);
  _message->hide();

  auto* columns = body.body->add_child<HBoxContainer>("Offers");
  columns->add_theme_constant_override("separation", 12);
  auto column = [&](const char* name, const char* caption, trade::Grid g, ItemGrid*& grid, Label*& status,
                    Label*& gold) {
    auto* col = columns->add_child<VBoxContainer>(name);
    col->set_h_size_flags(SIZE_EXPAND_FILL);
    col->add_child(UiKit::label(caption, "BodyLabel"))->add_theme_color_override("font_color", Palette::GOLD);
    const trade::GridSpec spec = trade::grid_spec(g, _screen_h);
    auto grid_node = std::make_unique<ItemGrid>(std::string(name) + "Grid");
    grid_node->columns = spec.columns;
    grid_node->min_slots = spec.min_slots;
    grid_node->slot_px = int(spec.slot);
    grid_node->set_custom_minimum_size({spec.slot * spec.columns + 4.f * (spec.columns - 1) + 2, trade::grid_min_height(spec)});
    grid = col->add_child(std::move(grid_node));
    auto* line = col->add_child<HBoxContainer>("Lines");
    status = line->add_child(UiKit::label("", "BodyLabel"));
    status->set_name("Status");
    status->set_h_size_flags(SIZE_EXPAND_FILL);
    gold = line->add_child(UiKit::label("", "BodyLabel"));
    gold->set_name("Gold");
    gold->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  };
  column("Mine", trade::MY_COLUMN, trade::Grid::MyOffer, _my_grid, _my_status, _my_gold);
  column("Theirs", trade::PARTNER_COLUMN, trade::Grid::PartnerOffer, _partner_grid, _partner_status, _partner_gold);

  const trade::GridSpec bag = trade::grid_spec(trade::Grid::Inventory, _screen_h);
  auto bag_grid = std::make_unique<ItemGrid>("BagGrid");
  bag_grid->columns = bag.columns;
  bag_grid->min_slots = bag.min_slots;
  bag_grid->slot_px = int(bag.slot);
  bag_grid->set_custom_minimum_size({0, trade::grid_min_height(bag)});
  bag_grid->set_v_size_flags(SIZE_EXPAND_FILL);
  _bag_grid = body.body->add_child(std::move(bag_grid));

  _bag_grid->item_activated.connect(this, [this](const int& i, const Dict&) { _model.activate_inventory(i); });
  _my_grid->item_activated.connect(this, [this](const int& i, const Dict&) { _model.activate_offer(i); });

  auto* coin_row = body.body->add_child<HBoxContainer>("CoinRow");
  coin_row->add_child(UiKit::label("Ouro (cobre)", "BodyLabel"));
  _amount = coin_row->add_child<SpinBox>("Amount");
  _amount->set_min(0);
  _amount->set_max(0);
  _amount->set_step(1);
  _amount->set_h_size_flags(SIZE_EXPAND_FILL);
  auto offer = UiKit::button(trade::OFFER_GOLD, "GoldButton");
  offer->set_name("OfferGold");
  _offer_gold = coin_row->add_child(std::move(offer));
  _offer_gold->pressed.connect(this, [this] { _model.offer_gold(int64_t(_amount->get_value())); });

  auto* buttons = body.body->add_child<HBoxContainer>("Buttons");
  buttons->add_theme_constant_override("separation", 12);
  auto accept = UiKit::button(trade::ACCEPT, "PrimaryButton");
  accept->set_name("Accept");
  accept->set_h_size_flags(SIZE_EXPAND_FILL);
  _accept = buttons->add_child(std::move(accept));
  _accept->pressed.connect(this, [this] { _model.accept(); });
  auto cancel = UiKit::button(trade::CANCEL, "DangerButton");
  cancel->set_name("Cancel");
  cancel->set_h_size_flags(SIZE_EXPAND_FILL);
  _cancel = buttons->add_child(std::move(cancel));
  _cancel->pressed.connect(this, [this] {
    _model.cancel();
    _show_offers();
    _show_gold();
    _show_message();
    DraggableWindow::_close();
  });

}

void TradeWindow::_show_offers() {
  if (!_partner) return;
  _partner->set_text(_model.partner_line());
  _my_grid->set_items(_model.my_items());
  _partner_grid->set_items(_model.partner_items());
  _bag_grid->set_items(_model.inventory());
  const trade::Status mine = trade::status_line(true, _model.my_accepted());
  const trade::Status theirs = trade::status_line(false, _model.partner_accepted());
  _my_status->set_text(mine.text);
  _my_status->add_theme_color_override("font_color", mine.color);
  _partner_status->set_text(theirs.text);
  _partner_status->add_theme_color_override("font_color", theirs.color);
  _accept->set_text(_model.accept_caption());
  _accept->set_disabled(!_model.accept_enabled());
}

void TradeWindow::_show_gold() {
  if (!_my_gold) return;
  _my_gold->set_text(_model.gold_line(true));
  _partner_gold->set_text(_model.gold_line(false));
}

void TradeWindow::_show_message() {
  if (!_message) return;
  if (_model.message().empty()) {
    _message->hide();
    return;
  }
  _message->set_text(_model.message());
  _message->add_theme_color_override("font_color", _model.message_color());
  _message->set_modulate(Color(1, 1, 1, _model.message_alpha()));
  _message->show();
}

void TradeWindow::_process(double delta) {
  const bool fading = !_model.message().empty() && _model.message_alpha() < 1;
  if (_model.tick(delta)) {
    DraggableWindow::_close();
    return;
  }
  if (fading && _message) _message->set_modulate(Color(1, 1, 1, _model.message_alpha()));
}

void TradeWindow::_close() {
  if (_model.state() == trade::State::Trading) {
    _model.cancel();
    _show_offers();
    _show_gold();
    _show_message();
  }
  DraggableWindow::_close();
}

void TradeWindow::toggle_window() {
  if (is_visible())
    _close();
  else
    open();
}

void TradeWindow::open_for_partner(const std::string& partner_user, const std::string& partner_char) {
  _model.open_for_partner(partner_user, partner_char);
  _show_offers();
  _show_gold();
  _show_message();
  set_position({});  // centred again by open()
  open();
}

void TradeWindow::on_start(const std::string& partner_user, const std::string& partner_char) {
  const trade::Effect e = _model.on_start(partner_user, partner_char, is_visible());
  _show_offers();
  _show_gold();
  _show_message();
  if (e == trade::Effect::Open) open();
}

void TradeWindow::on_state(const Dict& mine, const Dict& partner, bool my_accepted, bool partner_accepted) {
  _model.on_state(mine, partner, my_accepted, partner_accepted);
  if (_model.skipped() > 0) log_warning("[TradeWindow] itens que não são registros ignorados na troca");
  _show_offers();
}

void TradeWindow::on_gold(int64_t mine, int64_t partner) {
  _model.on_gold(mine, partner);
  _show_gold();
}

void TradeWindow::on_completed(const Dict& received) {
  _model.on_completed(received);
  _show_offers();
  _show_gold();
  _show_message();
}

void TradeWindow::on_gold_completed(int64_t received, int64_t sent) {
  _model.on_gold_completed(received, sent);
  _show_message();
}

void TradeWindow::on_cancelled(const std::string& reason) {
  const trade::Effect e = _model.on_cancelled(reason);
  _show_offers();
  _show_gold();
  _show_message();
  if (e == trade::Effect::Close) DraggableWindow::_close();
}

void TradeWindow::on_error(const std::string& reason) {
  _model.on_error(reason);
  _show_message();
}

void TradeWindow::on_inventory(const Dict& items) {
  _model.on_inventory(items);
  if (_bag_grid) _bag_grid->set_items(_model.inventory());
}

void TradeWindow::set_bag_gold(int64_t copper) {
  if (_amount) _amount->set_max(double(std::max<int64_t>(copper, 0)));
}

}  // namespace client
