#pragma once
// A trade with another player in the right panel: both offers side by
// side with their gold, the bag as a strip to offer from, the gold
// picker, confirm and cancel; every way out while trading asks first.
// Rules in TradeScreenModel; this view builds, forwards and rebuilds.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/screens/npc/common/npc_screen.h"
#include "client/ui/mobile/screens/npc/troca/trade_screen_model.h"
#include "engine/core/signal.h"

namespace engine {
class HBoxContainer;
class HFlowContainer;
class Label;
class VBoxContainer;
}  // namespace engine

namespace client {

class MButton;
class MConfirm;
class MQuantity;
class MSlot;
class MState;

// What the trade asks of the game: the trade presenter, and the bag and
// gold of the inventory presenter.
class TradeLink : public NpcBagLink {
 public:
  virtual bool active() const = 0;
  virtual std::string partner_user() const = 0;
  virtual std::string partner_char() const = 0;
  virtual int64_t gold() const = 0;
  virtual void offer(const std::string& item_id, int qty) = 0;
  virtual void take_back(const std::string& item_id) = 0;
  virtual void set_gold(int64_t copper) = 0;
  virtual void confirm() = 0;
  virtual void cancel() = 0;

  engine::Signal<std::string, std::string> started;
  engine::Signal<engine::Dict, engine::Dict, bool, bool> state_changed;
  engine::Signal<int64_t, int64_t> gold_changed;
  engine::Signal<bool, std::string> finished;
};

class TradeScreen : public NpcScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Troca/troca_screen";

  explicit TradeScreen(std::unique_ptr<TradeLink> link);
  ~TradeScreen() override;
  std::string_view get_class() const override { return "TradeScreen"; }

  void open_with(const engine::Dict& args) override;
  void close() override;
  void press_confirm();
  void open_gold();

  const TradeScreenModel& model() const { return _m; }
  const std::vector<MSlot*>& my_slots() const { return _mine; }
  const std::vector<MSlot*>& their_slots() const { return _theirs; }
  const std::vector<MSlot*>& strip_slots() const { return _strip; }
  // A side's column: its title, offer and gold row.
  engine::Control* side_column(bool mine) const { return mine ? _mine_col : _their_col; }
  MState* state() const { return _state; }
  MButton* primary_button() const { return _primary; }
  MButton* zero_button() const { return _zero; }
  MButton* gold_button() const { return _gold; }
  engine::Label* their_accepted_label() const { return _their_accepted; }
  // The bar's line when it does not fit beside the bar's buttons.
  engine::Label* bar_line() const { return _bar_line; }
  MConfirm* question() const;
  MQuantity* gold_picker() const;

 protected:
  void _enter_tree() override;
  void _redraw() override;

 private:
  void _clear();
  engine::VBoxContainer* _side(engine::Node& parent, bool mine);
  void _fit_sides(const engine::HBoxContainer& sides);
  void _fit_bar_line();
  void _finished(bool ok, const std::string& reason);

  std::unique_ptr<TradeLink> _link;
  TradeScreenModel _m;
  MState* _state = nullptr;
  MButton* _primary = nullptr;
  MButton* _zero = nullptr;
  MButton* _gold = nullptr;
  engine::Label* _their_accepted = nullptr;
  engine::Label* _bar_line = nullptr;
  engine::Control* _mine_col = nullptr;
  engine::Control* _their_col = nullptr;
  engine::HFlowContainer* _mine_gold = nullptr;
  engine::HFlowContainer* _their_gold = nullptr;
  std::vector<MSlot*> _mine, _theirs, _strip;
  OpenModal<MConfirm> _question;
  OpenModal<MQuantity> _picker;
};

}  // namespace client
