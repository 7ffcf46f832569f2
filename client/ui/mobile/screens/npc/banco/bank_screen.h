#pragma once
// A bank on the touch screen: at a banker the "Guardar" and "Sacar" tabs
// over a grid of six columns with the gold column beside it; for the
// account's stash the bank and the bag side by side in five columns. Rules
// in BankScreenModel; this view builds, forwards and rebuilds.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/screens/npc/banco/bank_screen_model.h"
#include "client/ui/mobile/screens/npc/common/npc_screen.h"
#include "engine/core/signal.h"

namespace engine {
class Label;
}  // namespace engine

namespace client {

class MButton;
class MQuantity;
class MSlot;
class MState;
class MTabs;

// What the bank asks of the game: the bank presenter and the bag.
class BankLink : public NpcBagLink {
 public:
  virtual void open(const std::string& npc) = 0;
  virtual void deposit(const std::string& id, int qty) = 0;
  virtual void withdraw(const std::string& id, int qty) = 0;
  virtual void deposit_gold(int64_t copper) = 0;
  virtual void withdraw_gold(int64_t copper) = 0;

  engine::Signal<engine::Dict, int, int64_t, int64_t> state_changed;
  engine::Signal<std::string> error;
};

class BankScreen : public NpcScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Banco/banco_screen";

  explicit BankScreen(std::unique_ptr<BankLink> link);
  ~BankScreen() override;
  std::string_view get_class() const override { return "BankScreen"; }

  void open_with(const engine::Dict& args) override;

  const BankScreenModel& model() const { return _m; }
  const std::vector<MSlot*>& bank_slots() const { return _bank_slots; }
  const std::vector<MSlot*>& bag_slots() const { return _bag_slots; }
  MTabs* tabs() const { return _tabs; }
  MState* state() const { return _state; }
  engine::Label* slots_label() const { return _slots; }
  engine::Label* message_label() const { return _message; }
  engine::Control* side() const { return _side; }
  MButton* gold_button(bool deposit) const { return deposit ? _gold_in : _gold_out; }
  MQuantity* gold_picker() const;

 protected:
  void _enter_tree() override;
  void _redraw() override;

 private:
  void _bar();
  void _grid(engine::Node& parent, bool bank, int cols);
  void _say(engine::Node& into);
  MButton* _gold_button(engine::Node& parent, bool deposit);
  void _ask_gold(bool deposit);

  std::unique_ptr<BankLink> _link;
  BankScreenModel _m;
  engine::Label* _slots = nullptr;
  engine::Label* _message = nullptr;
  engine::Control* _side = nullptr;
  MTabs* _tabs = nullptr;
  MState* _state = nullptr;
  MButton* _gold_in = nullptr;
  MButton* _gold_out = nullptr;
  std::vector<MSlot*> _bank_slots, _bag_slots;
  OpenModal<MQuantity> _picker;
};

}  // namespace client
