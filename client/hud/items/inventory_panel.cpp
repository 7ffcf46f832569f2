/*
 * Shows the local bag and the equipment figure, and turns slot signals into changes of an
 * InventoryModel. _ready builds and connects the widgets, so it must run before the methods that
 * draw into them. A handler finds the slot's place, changes the model, then redraws the slots
 * concerned from it: the model holds the truth and the slots mirror it. Health, mana and notices
 * go to the HUDManager service and are skipped when there is none. One tooltip serves all the bag
 * slots.
 */
#include "client/hud/items/inventory_panel.h"

#include "client/hud/hud_manager.h"
#include "client/hud/items/rarity.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/control.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"

namespace client {

InventoryPanel::InventoryPanel(std::string name) : engine::PanelContainer(std::move(name)) {
  static const bool registered = (engine::Theme::set_class_base("InventoryPanel", "PanelContainer"), true);
  (void)registered;
}

HUDManager* InventoryPanel::hud() const { return engine::services::get<HUDManager>(); }

void InventoryPanel::_ready() {
  hide();
  auto* column = add_child<engine::VBoxContainer>("Column");
  auto* row = column->add_child<engine::HBoxContainer>("Row");
  _grid = row->add_child<engine::GridContainer>("Grid");
  _grid->set_columns(InventoryModel::GRID_COLS);
  for (int i = 0; i < InventoryModel::GRID_SIZE; ++i) {
    auto* slot = _grid->add_child(std::make_unique<InventorySlot>(i));
    slot->set_custom_minimum_size({GRID_SLOT, GRID_SLOT});
    slot->slot_clicked.connect(this, [this](InventorySlot* s) { show_tooltip(s); });
    slot->mouse_entered.connect(this, [this, slot] { show_tooltip(slot); });
    slot->mouse_exited.connect(this, [this] { hide_tooltip(); });
    slot->slot_dragged.connect(this, &InventoryPanel::on_dragged);
    slot->slot_used.connect(this, &InventoryPanel::on_used);
    slot->slot_dropped.connect(this, &InventoryPanel::on_dropped);
    _grid_slots.push_back(slot);
  }
  auto* figure = row->add_child<engine::Control>("Equipment");
  figure->set_custom_minimum_size(EQUIP_AREA);
  for (int i = 0; i < InventoryModel::EQUIP_COUNT; ++i) {
    const auto& place = InventoryModel::EQUIP_PLACES[i];
    // Index -1 tells place_of that this is no bag slot; it then finds the place by the pointer
    // kept in _equip_slots.
    auto* slot = figure->add_child(std::make_unique<InventorySlot>(-1, std::string(place.name)));
    slot->set_custom_minimum_size({EQUIP_SLOT, EQUIP_SLOT});
    slot->set_position(place.at);
    slot->set_size({EQUIP_SLOT, EQUIP_SLOT});
    // Equipment slots answer drags only.
    slot->slot_dragged.connect(this, &InventoryPanel::on_dragged);
    _equip_slots[i] = slot;
  }
  _gold = column->add_child<engine::Label>("Gold");
  _tooltip = add_child<engine::PanelContainer>("Tooltip");
  _tooltip->set_as_top_level(true);
  _tooltip->set_theme_type_variation("TooltipPanel");
  // The tooltip can lie over a slot, so it must not take the pointer from it; that would end the
  // hover that shows it.
  _tooltip->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* lines = _tooltip->add_child<engine::VBoxContainer>("Lines");
  lines->set_mouse_filter(engine::MouseFilter::Ignore);
  _tip_name = lines->add_child<engine::Label>("Name");
  _tip_description = lines->add_child<engine::Label>("Description");
  _tip_rarity = lines->add_child<engine::Label>("Rarity");
  _tip_attributes = lines->add_child<engine::Label>("Attributes");
  _tooltip->hide();

  if (HUDManager* h = hud()) {
    // The signal reports later changes only, so the current amount is read first.
    set_gold(h->gold);
    h->gold_changed.connect(this, [this](int64_t g) { set_gold(g); });
    h->inventory_toggled.connect(this, [this](bool open) {
      set_visible(open);
      if (!open) hide_tooltip();
    });
  } else {
    set_gold(0);
  }
}

void InventoryPanel::set_gold(int64_t gold) { _gold->set_text("Ouro: " + std::to_string(gold)); }

int InventoryPanel::place_of(const InventorySlot* slot) const {
  if (slot->slot_index() >= 0) return slot->slot_index();
  for (int i = 0; i < InventoryModel::EQUIP_COUNT; ++i)
    if (_equip_slots[i] == slot) return InventoryModel::equip_place(i);
  // A slot that is not in this panel: on_dragged stops on -1, and the model's use and drop refuse
  // it as invalid.
  return -1;
}

void InventoryPanel::show_slot(int place) {
  // `place` must be valid, as nothing here checks it: 0..39 picks a bag slot, 43 the equipment
  // slot with index 3.
  InventorySlot* slot = place < InventoryModel::GRID_SIZE ? _grid_slots[place]
                                                          : _equip_slots[place - InventoryModel::GRID_SIZE];
  const auto& e = _model.at(place);
  if (e.empty())
    slot->clear();
  else
    slot->set_item(*e.item, e.count);
}

bool InventoryPanel::add_item(const ItemData& item, int amount) {
  if (!_model.add_item(item, amount)) return false;  // a full bag: nothing said
  // The model does not say which place took the item, so the whole bag is redrawn.
  for (int i = 0; i < InventoryModel::GRID_SIZE; ++i) show_slot(i);
  return true;
}

void InventoryPanel::equip_item(const ItemData& item) {
  if (!_model.equip_item(item)) return;
  // The model returned true, so this kind has a place and the optional is set.
  show_slot(*InventoryModel::equip_place_for(item.kind));
}

void InventoryPanel::on_dragged(InventorySlot* from, InventorySlot* to) {
  const int a = place_of(from), b = place_of(to);
  if (a < 0 || b < 0) return;
  _model.swap(a, b);
  show_slot(a);
  show_slot(b);
  hide_tooltip();
}

void InventoryPanel::on_used(InventorySlot* slot) {
  const int place = place_of(slot);
  const InventoryModel::Use use = _model.use(place);
  if (!use.done) return;
  HUDManager* h = hud();
  if (h && use.heal > 0) {
    // Capped at the maximum: 90 of 100 healed by 30 gives 100.
    h->set_health(std::min(h->current_health + use.heal, h->max_health), h->max_health);
    if (engine::SceneTree* tree = get_tree())
      if (engine::Node* scene = tree->current_scene()) h->show_heal(scene, HEAL_AT, use.heal);
  }
  if (h && use.mana > 0) h->set_mana(std::min(h->current_mana + use.mana, h->max_mana), h->max_mana);
  show_slot(place);
  // An equipped item lands in a place other than the one used, and the model does not report
  // which, so all the equipment is redrawn.
  for (int i = 0; i < InventoryModel::EQUIP_COUNT; ++i) show_slot(InventoryModel::equip_place(i));
  if (h) h->notify(use.notice, use.color);
  hide_tooltip();
}

void InventoryPanel::on_dropped(InventorySlot* slot) {
  const int place = place_of(slot);
  const InventoryModel::Use drop = _model.drop(place);
  if (!drop.done) return;
  show_slot(place);
  if (HUDManager* h = hud()) h->notify(drop.notice, drop.color);
  hide_tooltip();
}

void InventoryPanel::show_tooltip(InventorySlot* slot) {
  if (!slot->item()) {
    hide_tooltip();
    return;
  }
  const ItemData& item = *slot->item();
  _tip_name->set_text(item.display_name);
  _tip_description->set_text(item.description);
  _tip_rarity->set_text(std::string(Rarity::name_of(item.rarity)));
  _tip_rarity->add_theme_color_override("font_color", Rarity::color(item.rarity));
  _tip_attributes->set_text(item.get_attributes_text());
  _tip_attributes->set_visible(!_tip_attributes->get_text().empty());
  // Starting from zero size and sorting at once gives the size for the new text. Without this,
  // get_size below could still tell the previous item's size and the tooltip would be kept on
  // screen by the wrong numbers.
  _tooltip->set_size({0, 0});
  _tooltip->show();
  _tooltip->sort_now();
  const engine::Vector2 screen = get_tree() ? engine::Gui::of(*get_tree()).viewport_rect().size : engine::Vector2{1280, 720};
  const engine::Vector2 size = _tooltip->get_size();
  _tooltip->set_position(InventoryModel::tooltip_position(slot->get_global_position(), size, screen));
  _tooltip->set_pivot_offset(size * 0.5f);
  // A fade still running would go on writing opacity and scale against the new one.
  if (_fade) _fade->kill();
  _fade = _tooltip->create_tween();
  engine::PanelContainer* tip = _tooltip;
  _fade->tween_value<float>([tip](const float& a) { tip->set_modulate(engine::Color(1, 1, 1, a)); }, 0.0f, 1.0f, FADE_S)
      .set_trans(engine::Trans::QUAD)
      .set_ease(engine::Ease::OUT);
  _fade->parallel()
      ->tween_value<float>([tip](const float& s) { tip->set_scale({s, s}); }, FADE_FROM_SCALE, 1.0f, FADE_S)
      .set_trans(engine::Trans::QUAD)
      .set_ease(engine::Ease::OUT);
}

void InventoryPanel::hide_tooltip() {
  if (_fade) _fade->kill();
  _fade.reset();
  if (_tooltip) _tooltip->hide();
}

void InventoryPanel::_process(double) {
  if (!is_visible_in_tree() || !get_tree()) return;
  const engine::Vector2 pointer = engine::Gui::of(*get_tree()).pointer_position();
  // Hover signals do not tell of an item changing under a still pointer, so the slot below it is
  // looked up each frame.
  for (InventorySlot* slot : _grid_slots) {
    if (!slot->is_visible_in_tree() || !slot->item() || !slot->get_global_rect().has_point(pointer)) continue;
    // Shown again only when hidden or when the name differs: each show_tooltip restarts the fade,
    // and doing so every frame would hold it near transparent.
    if (!_tooltip->is_visible() || _tip_name->get_text() != slot->item()->display_name) show_tooltip(slot);
    return;
  }
  // Reached when no filled bag slot is under the pointer, such as after its item was dropped or
  // its last one used.
  if (_tooltip->is_visible()) hide_tooltip();
}

}  // namespace client
