#pragma once
// The touch bag: the worn items around the portrait, the bag as a grid of
// slots under the filter chips, gold and occupancy in the top bar; a tap
// opens the item's card with what fits it (equip, unequip, use, quick
// slot, chat link, discard). Rules in BagModel and DiscardFlow; this view
// builds the kit controls, forwards the presses and rebuilds on a change.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/character/mochila/bag_model.h"
#include "client/ui/mobile/screens/character/mochila/discard_flow.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/wait.h"

namespace engine {
class GridContainer;
class HBoxContainer;
class Label;
class ScrollContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

class ItemCardModal;
class MCoin;
class MConfirm;
class MPortrait;
class MQuantity;
class MSlot;
class MState;
class MTabs;
class QuickSlotModal;

// What the bag asks of the game: the inventory presenter's reads, requests
// and change signals, and the hero's record for the portrait.
class BagLink : public engine::Object {
 public:
  virtual void start() = 0;
  virtual engine::Dict items() const = 0;
  virtual engine::Dict equipped() const = 0;
  virtual int64_t gold() const = 0;
  virtual int level() const = 0;
  virtual engine::Dict character() const = 0;
  virtual void equip(const std::string& id, const std::string& slot) = 0;
  virtual void unequip(const std::string& slot) = 0;
  virtual void use(const std::string& id) = 0;
  virtual void link(const std::string& id) = 0;
  virtual bool can_quick(const engine::Dict& item) const = 0;
  virtual bool assign_quick(int index, const engine::Dict& item) = 0;
  virtual std::string discard(const std::string& id, int qty, const std::string& request_id) = 0;

  engine::Signal<engine::Dict> inventory_changed;
  engine::Signal<engine::Dict> equipped_changed;
  engine::Signal<int64_t> gold_changed;
  engine::Signal<bool, std::string, std::string, int> discard_result;
};

class BagScreen : public MScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Mochila/mochila_screen";

  explicit BagScreen(std::unique_ptr<BagLink> link);
  ~BagScreen() override;
  std::string_view get_class() const override { return "BagScreen"; }

  // Before entering the tree: no presenter start, no portrait, and a
  // discard that answers itself "equipped".
  bool preview = false;

  void open_with(const engine::Dict& args) override;

  // The presenter's change signals, also raised by previews.
  void set_items(const engine::Dict& items);
  void set_equipped(const engine::Dict& by_slot);
  void set_gold(int64_t copper);
  void on_discard_result(bool ok, const std::string& reason, const std::string& item_id, int qty);

  void select(const std::string& id, const std::string& slot);
  void on_action(const std::string& id);
  void ask_discard();
  void confirm_discard(const engine::Dict& item, int qty);

  const BagModel& model() const { return _m; }
  const DiscardFlow& discard_flow() const { return _flow; }
  MTabs* chips() const { return _chips; }
  engine::GridContainer* bag_grid() const { return _grid; }
  MSlot* worn_slot(const std::string& key) const;
  const std::vector<MSlot*>& bag_slots() const { return _bag_slots; }
  MState* empty_state() const { return _empty; }
  engine::Label* status_label() const { return _status; }
  engine::Label* level_label() const { return _level; }
  engine::Label* occupancy_label() const { return _occupancy; }
  MCoin* coin() const { return _coin; }
  MPortrait* portrait() const { return _portrait; }
  ItemCardModal* card_modal() const;
  MQuantity* quantity_modal() const;
  MConfirm* confirm_modal() const;
  QuickSlotModal* quick_modal() const;

 protected:
  void _enter_tree() override;
  void _resized() override;

 private:
  void _build();
  void _refresh();
  void _fit_columns();
  void _open_card();
  void _send_discard(const std::string& id, int qty);
  void _arm_timeout(double seconds);
  std::unique_ptr<MSlot> _slot(const std::string& key);

  std::unique_ptr<BagLink> _link;
  BagModel _m;
  DiscardFlow _flow;
  bool _built = false;
  engine::WaitHandle _timeout;
  engine::ScrollContainer* _scroll = nullptr;
  engine::VBoxContainer* _col = nullptr;
  MTabs* _chips = nullptr;
  engine::GridContainer* _grid = nullptr;
  engine::GridContainer* _extra = nullptr;
  MState* _empty = nullptr;
  engine::Label* _status = nullptr;
  engine::Label* _level = nullptr;
  engine::Label* _occupancy = nullptr;
  MCoin* _coin = nullptr;
  MPortrait* _portrait = nullptr;
  std::vector<std::pair<std::string, MSlot*>> _worn;
  std::vector<MSlot*> _bag_slots;
  OpenModal<ItemCardModal> _cards;
  OpenModal<MQuantity> _quantities;
  OpenModal<MConfirm> _confirms;
  OpenModal<QuickSlotModal> _quick_picks;
};

}  // namespace client
