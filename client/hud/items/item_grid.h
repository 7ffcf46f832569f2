#pragma once
// A scrollable grid of item slots over a list of server item dictionaries,
// with a selection, a signal for a selected and one for an activated
// (double-pressed) item, and the shared item tooltip on hover. It shows at
// least `min_slots` slots and grows by whole rows.
#include <vector>

#include "client/hud/items/char_slot.h"
#include "engine/core/signal.h"
#include "engine/core/dict_value.h"
#include "engine/ui/scroll_container.h"

namespace engine {
class GridContainer;
}

namespace client {

class ItemGrid : public engine::ScrollContainer, public CharSlotOwner {
 public:
  static constexpr int SEPARATION = 4;

  explicit ItemGrid(std::string name = "ItemGrid");
  std::string_view get_class() const override { return "ItemGrid"; }

  // Settings, given before the grid enters the tree.
  int columns = 6;
  int slot_px = 44;
  int min_slots = 30;

  // The slot count a list needs: at least `min_slots`, whole rows.
  static int slot_count(int items, int columns, int min_slots);

  void set_items(const engine::Dict& items);
  void clear_selection();
  int selected() const { return _selected; }
  const std::vector<CharSlot*>& slots() const { return _slots; }

  void grid_click(CharSlot& slot, bool double_press) override;
  void show_slot_tooltip(CharSlot& slot) override;
  void hide_tooltip() override;

  engine::Signal<int, engine::Dict> item_selected;
  engine::Signal<int, engine::Dict> item_activated;

  void _ready() override;
  void _exit_tree() override;

 private:
  int item_count() const { return static_cast<int>(_items.size()); }
  void rebuild_slots(int count);
  void refresh_marks();

  engine::Dict _items = engine::Dict::array();
  std::vector<CharSlot*> _slots;
  engine::GridContainer* _grid = nullptr;
  int _selected = -1;
};

}  // namespace client
