#pragma once
// "Troca": a trade between two players, both offers, the bag, the coin row
// and the accept and cancel buttons. Rules and texts in TradeModel; this
// builds, forwards the player's presses and shows what the server sent.
#include "client/net/forward_requests.h"
#include "client/ui_kit/draggable_window.h"
#include "client/windows/trade/trade_model.h"

namespace engine {
class Button;
class Label;
class SpinBox;
}  // namespace engine

namespace client {

class ItemGrid;

class TradeWindow : public DraggableWindow {
 public:
  static constexpr const char* NODE_NAME = "TradeWindow";

  // Requests go to the installed network client, or to `net` (tests).
  explicit TradeWindow(NetRequests* net = nullptr);
  std::string_view get_class() const override { return "TradeWindow"; }

  void open_for_partner(const std::string& partner_user, const std::string& partner_char);
  void toggle_window();

  // The server's answers (connected in _ready; public for previews and tests).
  void on_start(const std::string& partner_user, const std::string& partner_char);
  void on_state(const engine::Dict& mine, const engine::Dict& partner, bool my_accepted, bool partner_accepted);
  void on_gold(int64_t mine, int64_t partner);
  void on_completed(const engine::Dict& received);
  void on_gold_completed(int64_t received, int64_t sent);
  void on_cancelled(const std::string& reason);
  void on_error(const std::string& reason);
  void on_inventory(const engine::Dict& items);
  void set_bag_gold(int64_t copper);

  trade::TradeModel& model() { return _model; }
  engine::Label* partner_label() const { return _partner; }
  engine::Label* status_label(bool mine) const { return mine ? _my_status : _partner_status; }
  engine::Label* gold_label(bool mine) const { return mine ? _my_gold : _partner_gold; }
  engine::Label* message_label() const { return _message; }
  engine::Button* accept_button() const { return _accept; }
  engine::Button* cancel_button() const { return _cancel; }
  engine::Button* offer_gold_button() const { return _offer_gold; }
  engine::SpinBox* amount_field() const { return _amount; }
  ItemGrid* grid(trade::Grid g) const;

  void _ready() override;
  void _process(double delta) override;
  // The window base's close while trading cancels it as the button does.
  void _close() override;

 private:
  void _build();
  void _show_offers();
  void _show_gold();
  void _show_message();

  ForwardRequests _forward;
  NetRequests& _net;
  trade::TradeModel _model{_net};
  float _screen_h = 720;
  engine::Label* _partner = nullptr;
  engine::Label* _my_status = nullptr;
  engine::Label* _partner_status = nullptr;
  engine::Label* _my_gold = nullptr;
  engine::Label* _partner_gold = nullptr;
  engine::Label* _message = nullptr;
  engine::Button* _accept = nullptr;
  engine::Button* _cancel = nullptr;
  engine::Button* _offer_gold = nullptr;
  engine::SpinBox* _amount = nullptr;
  ItemGrid* _my_grid = nullptr;
  ItemGrid* _partner_grid = nullptr;
  ItemGrid* _bag_grid = nullptr;
};

}  // namespace client
