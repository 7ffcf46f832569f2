#pragma once
// An item slot of the desktop character panel, as the bag grids use it:
// the item's icon, its stack count and a rarity border; hovering asks the
// owner for the tooltip, a left press reports to the owner with a flag for
// the second press within 0.4 s. Grid slots are never dragged; bag slots
// ("inventory") carry their item to the quick-use bar.
#include <cstdint>
#include <string>

#include "engine/core/dict_value.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box.h"

namespace engine {
class Label;
class TextureRect;
}  // namespace engine

namespace client {

class CharSlot;

// What a slot asks of the window that owns it.
class CharSlotOwner {
 public:
  virtual ~CharSlotOwner() = default;
  virtual void show_slot_tooltip(CharSlot& slot) = 0;
  virtual void hide_tooltip() = 0;
  virtual void grid_click(CharSlot& slot, bool double_press) = 0;
};

class CharSlot : public engine::PanelContainer {
 public:
  static constexpr uint64_t DOUBLE_PRESS_MS = 400;
  static constexpr float RARITY_BORDER = 2;
  static constexpr int COUNT_FONT_SIZE = 12;

  // `owner` outlives the slot (it holds it).
  CharSlot(std::string slot_kind, int slot_index, CharSlotOwner* owner);
  std::string_view get_class() const override { return "CharSlot"; }

  const std::string& slot_kind() const { return _slot_kind; }
  int slot_index() const { return _slot_index; }
  CharSlotOwner* panel() const { return _owner; }
  const engine::Dict& item_dict() const { return _item; }
  bool has_item() const { return _item.is_object() && !_item.empty(); }

  // Icon, "x%d" above one, rarity border; a non-dictionary empties the slot.
  void set_item(const engine::Dict& item);
  void clear();
  // A look drawn in place of the slot's own (the owner's selection mark);
  // null gives the item's look back.
  void set_mark(engine::StyleBoxPtr look);

  const engine::TextureRect* icon() const { return _icon; }
  const engine::Label* count_label() const { return _count; }

  void _gui_input(engine::InputEvent& event) override;
  engine::DragData _get_drag_data(engine::Vector2 local) override;

 private:
  void apply_look();

  std::string _slot_kind;
  int _slot_index;
  CharSlotOwner* _owner;
  engine::Dict _item;
  engine::StyleBoxPtr _mark;
  engine::TextureRect* _icon = nullptr;
  engine::Label* _count = nullptr;
  int64_t _last_press_ms = -1;
};

}  // namespace client
