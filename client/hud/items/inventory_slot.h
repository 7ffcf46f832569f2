#pragma once
// A slot of the local bag window: a square in the item's tier colour, its
// count above one and a tier-coloured border; a left press, a context menu
// ("Usar", "Dropar") and drag and drop between slots, reported as signals.
#include <optional>

#include "client/hud/items/item_data.h"
#include "engine/core/signal.h"
#include "engine/ui/panel_container.h"

namespace engine {
class ColorRect;
class Label;
class PopupMenu;
}  // namespace engine

namespace client {

class InventorySlot : public engine::PanelContainer {
 public:
  static constexpr float BORDER = 3;
  static constexpr float DRAG_SIZE = 40;
  enum Choice { USE = 0, DROP = 1 };

  explicit InventorySlot(int slot_index = -1, std::string name = {});
  std::string_view get_class() const override { return "InventorySlot"; }

  int slot_index() const { return _slot_index; }
  const std::optional<ItemData>& item() const { return _item; }
  int count() const { return _count; }

  void set_item(const ItemData& item, int amount = 1);
  void clear();

  const engine::ColorRect* icon() const { return _icon; }
  const engine::ColorRect* border() const { return _border; }
  const engine::Label* count_label() const { return _count_label; }
  engine::PopupMenu* context_menu() const { return _menu; }

  engine::Signal<InventorySlot*> slot_clicked;
  engine::Signal<InventorySlot*, InventorySlot*> slot_dragged;  // from, to
  engine::Signal<InventorySlot*> slot_used;
  engine::Signal<InventorySlot*> slot_dropped;

  void _gui_input(engine::InputEvent& event) override;
  engine::DragData _get_drag_data(engine::Vector2 local) override;
  bool _can_drop_data(engine::Vector2 local, const engine::DragData& data) const override;
  void _drop_data(engine::Vector2 local, const engine::DragData& data) override;

 private:
  void refresh();
  void open_menu(engine::Vector2 at);

  int _slot_index;
  std::optional<ItemData> _item;
  int _count = 0;
  engine::ColorRect* _border = nullptr;
  engine::ColorRect* _icon = nullptr;
  engine::Label* _count_label = nullptr;
  engine::PopupMenu* _menu = nullptr;
};

}  // namespace client
