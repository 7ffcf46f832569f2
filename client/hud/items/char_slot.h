#pragma once
// An item slot: the item's icon (greyed when the hero's class may not use
// it), its stack count, the "E" badge and a rarity border. Three kinds: a
// grid slot only reports its left presses to its owner; bag ("inventory")
// and equipment slots turn gestures into equip, unequip and use requests,
// chat links and quick-use assignments (rules in char_slot_model.h), and
// never change their own contents: the server's answer redraws them.
#include <cstdint>
#include <string>

#include "client/hud/items/char_slot_model.h"
#include "engine/core/dict_value.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box.h"

namespace engine {
class Label;
class PopupMenu;
class Texture;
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
  SlotKind kind() const { return _kind; }
  const std::string& slot_key() const { return _slot_key; }
  void set_slot_key(std::string key) { _slot_key = std::move(key); }
  int slot_index() const { return _slot_index; }
  CharSlotOwner* panel() const { return _owner; }
  const engine::Dict& item_dict() const { return _item; }
  bool has_item() const { return _item.is_object() && !_item.empty(); }

  // Icon, "x%d" above one, rarity border; a non-dictionary empties the slot.
  void set_item(const engine::Dict& item);
  void clear();
  // A faint picture of what belongs here, shown while the slot is empty.
  void set_slot_icon(std::shared_ptr<engine::Texture> picture);
  void set_equipped_indicator(bool on);
  // The double-press action and the menu's rows, as a press would run them.
  void run_action();
  void open_menu(engine::Vector2 at);
  void choose(int menu_id);
  void emit_link();
  // A look drawn in place of the slot's own (the owner's selection mark);
  // null gives the item's look back.
  void set_mark(engine::StyleBoxPtr look);

  const engine::TextureRect* icon() const { return _icon; }
  const engine::Label* count_label() const { return _count; }
  const engine::Label* badge() const { return _badge; }
  engine::PopupMenu* menu() const { return _menu; }

  void _gui_input(engine::InputEvent& event) override;
  engine::DragData _get_drag_data(engine::Vector2 local) override;
  bool _can_drop_data(engine::Vector2 local, const engine::DragData& data) const override;
  void _drop_data(engine::Vector2 local, const engine::DragData& data) override;

 private:
  void apply_look();

  void equip(const std::string& target);
  void unequip(const std::string& key);

  std::string _slot_kind;
  SlotKind _kind;
  std::string _slot_key;
  SlotGestures _gestures;
  engine::Label* _badge = nullptr;
  engine::PopupMenu* _menu = nullptr;
  std::shared_ptr<engine::Texture> _placeholder;
  int _slot_index;
  CharSlotOwner* _owner;
  engine::Dict _item;
  engine::StyleBoxPtr _mark;
  engine::TextureRect* _icon = nullptr;
  engine::Label* _count = nullptr;
};

}  // namespace client
