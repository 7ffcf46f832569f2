#pragma once
// The touch shop of an NPC: "Comprar" and "Vender" over the offer or the
// bag as rows, the item card beside them when wide (or "Detalhes" in the
// action bar when narrow, as in the right panel), the quantity picker and
// the confirmation of a precious sale. Rules in ShopScreenModel; this view
// builds the kit controls, forwards the presses, runs the timers and
// rebuilds on a change.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/screens/npc/common/npc_screen.h"
#include "client/ui/mobile/screens/npc/loja/shop_screen_model.h"
#include "engine/core/signal.h"

namespace engine {
class GridContainer;
class Label;
class VBoxContainer;
}  // namespace engine

namespace client {

class MButton;
class MCoin;
class MConfirm;
class MItemCard;
class MQuantity;
class MRow;
class MState;
class MTabs;
class ItemCardModal;

// What the shop asks of the game: the shop presenter and the inventory's
// bag, gold, level and worn items.
class ShopLink : public NpcPurseLink {
 public:
  virtual void open(const std::string& npc) = 0;
  virtual void buy(const std::string& template_id, int qty) = 0;
  virtual void sell(const std::string& item_id, int qty) = 0;
  virtual int level() const = 0;
  virtual engine::Dict equipped() const = 0;

  engine::Signal<engine::Dict> state_changed;
  engine::Signal<engine::Dict> result;
};

class ShopScreen : public NpcScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Loja/loja_screen";

  explicit ShopScreen(std::unique_ptr<ShopLink> link);
  ~ShopScreen() override;
  std::string_view get_class() const override { return "ShopScreen"; }

  void open_with(const engine::Dict& args) override;
  void select(int index);
  void set_mode(ShopScreenModel::Mode m);
  void press_primary();
  void open_details();

  const ShopScreenModel& model() const { return _m; }
  MTabs* modes() const { return _modes; }
  const std::vector<MRow*>& rows() const { return _rows; }
  engine::GridContainer* grid() const { return _grid; }
  MState* state() const { return _state; }
  engine::Label* message_label() const { return _message; }
  engine::Control* side() const { return _side; }
  MItemCard* side_card() const { return _card; }
  MCoin* coin() const { return _coin; }
  MButton* primary_button() const { return _primary; }
  MButton* details_button() const { return _details; }
  MQuantity* quantity_modal() const;
  MConfirm* confirm_modal() const;
  ItemCardModal* card_modal() const;

 protected:
  void _enter_tree() override;
  void _redraw() override;

 private:
  void _build();
  void _open_shop();
  void _list(engine::VBoxContainer& into, float width);
  void _bar();
  void _confirm_and_send(int64_t qty);
  void _send(int64_t qty);
  void _arm_load(int seq);
  void _arm_request(int seq);

  std::unique_ptr<ShopLink> _link;
  ShopScreenModel _m;
  MTabs* _modes = nullptr;
  MState* _state = nullptr;
  engine::GridContainer* _grid = nullptr;
  engine::Label* _message = nullptr;
  engine::Control* _side = nullptr;
  MItemCard* _card = nullptr;
  MCoin* _coin = nullptr;
  MButton* _primary = nullptr;
  MButton* _details = nullptr;
  std::vector<MRow*> _rows;
  OpenModal<MQuantity> _quantity;
  OpenModal<MConfirm> _confirm;
  OpenModal<ItemCardModal> _card_modal;
};

}  // namespace client
