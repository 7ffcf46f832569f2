#pragma once
// The local bag window over local item resources: 8 × 5 bag slots, a figure
// of eight equipment slots, the gold line and a fading tooltip. It lives on
// the client alone: nothing is sent; using a potion changes the HUD hub's
// local health and mana.
#include <array>
#include <vector>

#include "client/hud/items/inventory_model.h"
#include "client/hud/items/inventory_slot.h"
#include "engine/core/object.h"
#include "engine/ui/panel_container.h"

namespace engine {
class Control;
class GridContainer;
class Label;
class Tween;
}  // namespace engine

namespace client {

class HUDManager;

class InventoryPanel : public engine::PanelContainer {
 public:
  static constexpr float GRID_SLOT = 48;
  static constexpr float EQUIP_SLOT = 64;
  static constexpr engine::Vector2 EQUIP_AREA{210, 400};
  static constexpr engine::Vector2 HEAL_AT{200, 200};
  static constexpr double FADE_S = 0.16;
  static constexpr float FADE_FROM_SCALE = 0.96f;

  explicit InventoryPanel(std::string name = "InventoryPanel");
  std::string_view get_class() const override { return "InventoryPanel"; }

  bool add_item(const ItemData& item, int amount = 1);
  void equip_item(const ItemData& item);

  const InventoryModel& model() const { return _model; }
  const std::vector<InventorySlot*>& grid_slots() const { return _grid_slots; }
  const std::array<InventorySlot*, InventoryModel::EQUIP_COUNT>& equipment_slots() const { return _equip_slots; }
  const engine::Label* gold_label() const { return _gold; }
  engine::PanelContainer* tooltip() const { return _tooltip; }
  const engine::Label* tooltip_name() const { return _tip_name; }
  const engine::Label* tooltip_rarity() const { return _tip_rarity; }
  const engine::Label* tooltip_attributes() const { return _tip_attributes; }

  void _ready() override;
  void _process(double delta) override;

 private:
  int place_of(const InventorySlot* slot) const;
  void show_slot(int place);  // the slot's display from the model
  void on_dragged(InventorySlot* from, InventorySlot* to);
  void on_used(InventorySlot* slot);
  void on_dropped(InventorySlot* slot);
  void show_tooltip(InventorySlot* slot);
  void hide_tooltip();
  void set_gold(int64_t gold);
  HUDManager* hud() const;

  InventoryModel _model;
  std::vector<InventorySlot*> _grid_slots;
  std::array<InventorySlot*, InventoryModel::EQUIP_COUNT> _equip_slots{};
  engine::GridContainer* _grid = nullptr;
  engine::Label* _gold = nullptr;
  engine::PanelContainer* _tooltip = nullptr;
  engine::Label *_tip_name = nullptr, *_tip_description = nullptr, *_tip_rarity = nullptr,
                *_tip_attributes = nullptr;
  engine::Ref<engine::Tween> _fade;
};

}  // namespace client
