#pragma once
// A merchant's shop without widgets: the offers and the bag as rows, the
// selection, the quantity's bounds, the price line and action label, and
// the answers' texts. The window opens only when a state arrives.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

class NetRequests;

namespace shop {

struct Offer {
  std::string template_id;
  int64_t price = 0;
  engine::Dict item = engine::Dict::object();
};
std::optional<Offer> offer_of(const engine::Dict& record);

// The description's markup with every inline image that does not name a
// file under the game's "assets/" folder left out (absolute paths, "..").
std::string safe_description(std::string_view bbcode);

// "Não foi possível (%s)." for a code without a row.
std::string reason_text(std::string_view code);

struct Row {
  std::string name;
  engine::Color name_color;
  std::string price;  // "—" for 0
  int64_t unit_price = 0;
  engine::Dict item = engine::Dict::object();  // the icon's record
};

struct Detail {
  bool selected = false;
  engine::Dict item = engine::Dict::object();  // the icon's record
  std::string name, rarity_line, description;
  engine::Color name_color;
  std::string price_line, action_label;
  bool action_enabled = false;
};

struct Message {
  std::string text;
  bool ok = false;
};

enum class Mode { Buy, Sell };

class ShopModel {
 public:
  explicit ShopModel(NetRequests& net) : _net(net) {}

  void open_for(const std::string& npc_id);
  // "shop_state": true when the window, hidden until now, is to open.
  bool on_state(const engine::Dict& state, const engine::Dict& bag, bool visible);
  // "shop_result": the message line's new text, if any.
  std::optional<Message> on_result(const engine::Dict& result);
  // True when the list is to be rebuilt (visible in sell mode).
  bool on_bag(const engine::Dict& bag, bool visible);

  void set_mode(Mode m);
  void select(int index);
  void set_quantity(int64_t v);
  void all_pressed() { set_quantity(max_quantity()); }
  void step_quantity(int by) { set_quantity(int64_t(_qty) + by); }
  void action_pressed();

  Mode mode() const { return _mode; }
  int selected() const { return _selected; }
  int quantity() const { return _qty; }
  int max_quantity() const;
  const std::string& npc_id() const { return _npc; }
  const std::string& title() const { return _title; }
  int64_t gold() const { return _gold; }
  std::string gold_label() const;
  const std::vector<Row>& rows() const { return _rows; }
  std::string empty_text() const { return _mode == Mode::Buy ? "Nada à venda." : "Sua bolsa está vazia."; }
  Detail detail() const;
  const std::optional<Message>& message() const { return _message; }
  int rows_version() const { return _rows_version; }

 private:
  void refresh();
  const engine::Dict* entry(int i) const;

  NetRequests& _net;
  std::string _npc, _title = "Loja";
  std::vector<Offer> _offers;
  engine::Dict _bag = engine::Dict::array();
  int64_t _gold = 0;
  Mode _mode = Mode::Buy;
  int _selected = -1;
  int _qty = 1;
  std::vector<Row> _rows;
  std::optional<Message> _message;
  int _rows_version = 0;
};

}  // namespace shop
}  // namespace client
