/*
 * Declares a draggable window that joins a ShopModel to the widgets showing it. The window owns
 * both the model and the request forwarder the model is built with, so the two live exactly as
 * long as it does. Payloads enter as dictionaries through the on_ methods, while open_for takes
 * only an NPC id. Widget pointers start null and the accessors hand them out raw, so a caller has
 * to allow for null until they are assigned.
 */
#pragma once
// A merchant's shop: the buy and sell tabs, the rows and the detail column.
// Rules and texts in ShopModel; this builds, forwards and paints. Opened by
// a state from the server only.
#include <vector>

#include "client/net/forward_requests.h"
#include "client/ui_kit/draggable_window.h"
#include "client/windows/merchant/shop_model.h"

namespace engine {
class Button;
class Label;
class RichTextLabel;
class SpinBox;
class TextureRect;
class VBoxContainer;
}  // namespace engine

namespace client {

class MerchantRow;

class ShopWindow : public DraggableWindow {
 public:
  static constexpr const char* NODE_NAME = "ShopWindow";

  explicit ShopWindow(bool compact = false);
  std::string_view get_class() const override { return "ShopWindow"; }

  void open_for(const std::string& npc_id);
  void on_state(const engine::Dict& state);
  void on_result(const engine::Dict& result);
  void on_bag(const engine::Dict& bag);

  shop::ShopModel& model() { return _model; }
  // Index 0 of _tabs is the buy tab and index 1 the sell tab; code that fills the array has to
  // keep that order.
  engine::Button* buy_tab() const { return _tabs[0]; }
  engine::Button* sell_tab() const { return _tabs[1]; }
  engine::Button* action_button() const { return _action; }
  engine::Button* all_button() const { return _all; }
  engine::SpinBox* quantity_field() const { return _qty; }
  engine::Label* price_label() const { return _price; }
  engine::Label* gold_label() const { return _gold; }
  engine::Label* message_label() const { return _message; }
  engine::Label* title_label() const { return _title; }
  const std::vector<MerchantRow*>& rows() const { return _rows; }

  void _ready() override;

 private:
  void _build();
  void _refresh();
  void _fill_detail();
  void _set_mode(shop::Mode m);
  void _select(int i);
  void _show_message();

  ForwardRequests _net;
  // Built from _net, so it must stay declared below it: members are initialised in declaration
  // order and destroyed in reverse.
  shop::ShopModel _model{_net};
  bool _compact;
  bool _syncing = false;
  engine::Label* _title = nullptr;
  engine::Button* _tabs[2] = {nullptr, nullptr};
  engine::VBoxContainer* _list = nullptr;
  engine::Label* _empty = nullptr;
  std::vector<MerchantRow*> _rows;
  engine::TextureRect* _icon = nullptr;
  engine::Label* _name = nullptr;
  engine::Label* _rarity = nullptr;
  engine::RichTextLabel* _desc = nullptr;
  engine::Label* _price = nullptr;
  engine::SpinBox* _qty = nullptr;
  engine::Button* _all = nullptr;
  engine::Button* _action = nullptr;
  engine::Label* _gold = nullptr;
  engine::Label* _message = nullptr;
};

}  // namespace client
