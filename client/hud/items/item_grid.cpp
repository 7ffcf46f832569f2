/*
 * Shows an array of item dictionaries as a scrolling grid of slots and keeps the index of the
 * selected one. Before _ready, set_items only stores the list; _ready then builds the slots and
 * applies it. Later calls rebuild the slots only when the needed number changes, and refresh_marks
 * brings items and selection onto them. A slot and its list entry are linked by index alone.
 */
#include "client/hud/items/item_grid.h"

#include <algorithm>

#include "client/hud/items/item_tooltip.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/theme.h"

namespace client {

ItemGrid::ItemGrid(std::string name) : engine::ScrollContainer(std::move(name)) {
  static const bool registered = (engine::Theme::set_class_base("ItemGrid", "ScrollContainer"), true);
  (void)registered;
  set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
}

int ItemGrid::slot_count(int items, int columns, int min_slots) {
  columns = std::max(1, columns);
  // Rounds up to whole rows: 31 items in 6 columns give 36 / 6 = 6 rows, so 36 slots. No items
  // give 0 rows, and min_slots decides.
  const int rows = (std::max(0, items) + columns - 1) / columns;
  return std::max(min_slots, rows * columns);
}

void ItemGrid::_ready() {
  _grid = add_child<engine::GridContainer>("Grid");
  _grid->set_columns(columns);
  _grid->add_theme_constant_override("h_separation", SEPARATION);
  _grid->add_theme_constant_override("v_separation", SEPARATION);
  _grid->set_h_size_flags(engine::SIZE_EXPAND | engine::SIZE_SHRINK_CENTER);
  rebuild_slots(slot_count(item_count(), columns, min_slots));
  set_items(_items);
}

void ItemGrid::_exit_tree() {
  // The tooltip is shared and sits on the tree's root, so it would stay on screen after the grid
  // has left.
  item_tooltip::hide_now();
  engine::ScrollContainer::_exit_tree();
}

void ItemGrid::rebuild_slots(int count) {
  // Pointers taken earlier from slots() do not survive a rebuild.
  for (CharSlot* s : _slots) s->free();
  _slots.clear();
  for (int i = 0; i < count; ++i) {
    auto* slot = _grid->add_child(std::make_unique<CharSlot>("grid", i, this));
    slot->set_custom_minimum_size({static_cast<float>(slot_px), static_cast<float>(slot_px)});
    _slots.push_back(slot);
  }
}

void ItemGrid::set_items(const engine::Dict& items) {
  _items = items.is_array() ? items : engine::Dict::array();
  if (!_grid) return;  // shown once built
  const int needed = slot_count(item_count(), columns, min_slots);
  if (needed != static_cast<int>(_slots.size())) rebuild_slots(needed);
  // The selection is a position, not an item: a new list of the same length keeps it on whatever
  // now stands there. No signal tells of the reset.
  if (_selected >= item_count()) _selected = -1;
  refresh_marks();
}

void ItemGrid::clear_selection() {
  _selected = -1;
  refresh_marks();
}

void ItemGrid::refresh_marks() {
  engine::StyleBoxPtr selected_look;
  for (CharSlot* slot : _slots) {
    const int i = slot->slot_index();
    // An entry that is not an object leaves its slot empty, and later items keep their own
    // positions.
    if (i >= item_count() || !_items[i].is_object()) {
      slot->set_mark(nullptr);
      slot->clear();
      continue;
    }
    if (i == _selected) {
      if (!selected_look) {
        engine::StyleBoxPtr theme_look = get_theme_stylebox("panel", "SlotPanelSelected");
        // The slot gets a copy, so the theme's own style box is not handed out.
        selected_look = theme_look ? theme_look->duplicate() : nullptr;
      }
      slot->set_item(_items[i]);
      slot->set_mark(selected_look);
    } else {
      slot->set_mark(nullptr);
      slot->set_item(_items[i]);
    }
  }
}

void ItemGrid::grid_click(CharSlot& slot, bool double_press) {
  const int i = slot.slot_index();
  if (i >= item_count() || !_items[i].is_object()) return;  // empty or skipped
  _selected = i;
  refresh_marks();
  // Copied first, because an item_selected receiver may call set_items and replace the list before
  // item_activated goes out.
  const engine::Dict item = _items[i];
  item_selected.emit(i, item);
  if (double_press) item_activated.emit(i, item);
}

void ItemGrid::show_slot_tooltip(CharSlot& slot) { item_tooltip::show_for(this, slot.item_dict(), slot.get_global_rect()); }

void ItemGrid::hide_tooltip() { item_tooltip::hide_now(); }

}  // namespace client
