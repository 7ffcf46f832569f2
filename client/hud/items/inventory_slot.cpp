/*
 * Shows one bag square from an optional item and a count, and turns presses, menu choices and
 * drags into signals. set_item and clear change the stored pair and then call refresh, which alone
 * sets the colours, the style and the count text. Input changes no item here: the signals carry
 * slot pointers and the receiver decides what happens, so a drop leaves both slots as they were
 * until set_item or clear is called on them.
 */
#include "client/hud/items/inventory_slot.h"

#include "client/hud/items/rarity.h"
#include "client/tokens/palette.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/popup_menu.h"
#include "engine/ui/theme.h"

namespace client {

InventorySlot::InventorySlot(int slot_index, std::string name)
    : engine::PanelContainer(name.empty() ? "InventorySlot" + std::to_string(slot_index) : std::move(name)),
      _slot_index(slot_index) {
  // The static's initialiser runs once, with the first slot built, so the theme registration is
  // not repeated for later slots.
  static const bool registered = (engine::Theme::set_class_base("InventorySlot", "PanelContainer"), true);
  (void)registered;
  set_mouse_filter(engine::MouseFilter::Stop);
  auto* face = add_child<engine::Control>("Face");
  // The face and its children ignore the mouse, so presses and drags land on the slot itself.
  face->set_mouse_filter(engine::MouseFilter::Ignore);
  _border = face->add_child<engine::ColorRect>("Border");
  _border->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  _border->set_mouse_filter(engine::MouseFilter::Ignore);
  _icon = face->add_child<engine::ColorRect>("Icon");
  _icon->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  // The inset uncovers a rim of the border rectangle, which was added first and lies behind. Right
  // and bottom offsets count from the far edges, hence the minus: a face 48 wide leaves an icon 42
  // wide.
  _icon->set_offset(engine::SIDE_LEFT, BORDER);
  _icon->set_offset(engine::SIDE_TOP, BORDER);
  _icon->set_offset(engine::SIDE_RIGHT, -BORDER);
  _icon->set_offset(engine::SIDE_BOTTOM, -BORDER);
  _icon->set_mouse_filter(engine::MouseFilter::Ignore);
  _count_label = face->add_child<engine::Label>("Count");
  _count_label->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  _count_label->set_offset(engine::SIDE_RIGHT, -BORDER - 1);
  _count_label->set_horizontal_alignment(engine::HAlignment::Right);
  _count_label->set_vertical_alignment(engine::VAlignment::Bottom);
  _count_label->set_mouse_filter(engine::MouseFilter::Ignore);
  refresh();
}

void InventorySlot::set_item(const ItemData& item, int amount) {
  _item = item;
  _count = amount;
  refresh();
}

void InventorySlot::clear() {
  _item.reset();
  _count = 0;
  refresh();
}

void InventorySlot::refresh() {
  if (_item) {
    const engine::Color tier = Rarity::color(_item->rarity);
    set_theme_type_variation("SlotPanel");
    _icon->set_color(tier);
    _border->set_color(tier);
    _border->show();
    _count_label->set_text(std::to_string(_count));
    // The text is set even for a single item, but the label appears only from 2 up.
    _count_label->set_visible(_count > 1);
  } else {
    set_theme_type_variation("SlotPanelDisabled");
    _icon->set_color(Palette::BG_DEEPEST);
    _border->hide();
    _count_label->hide();
  }
}

void InventorySlot::_gui_input(engine::InputEvent& event) {
  // A left press is reported for an empty slot too; a right press needs an item and is otherwise
  // left unaccepted.
  if (event.is_mouse_press(engine::MOUSE_LEFT)) {
    event.accept();
    slot_clicked.emit(this);
  } else if (event.is_mouse_press(engine::MOUSE_RIGHT) && _item) {
    event.accept();
    open_menu(engine::Gui::of(*get_tree()).pointer_position());
  }
}

void InventorySlot::open_menu(engine::Vector2 at) {
  // _menu still points at an earlier menu from which nothing was chosen, so that one is discarded
  // before it is replaced.
  if (_menu) _menu->queue_free();
  _menu = add_child<engine::PopupMenu>("ContextMenu");
  _menu->add_item("Usar", USE);
  _menu->add_item("Dropar", DROP);
  _menu->id_pressed.connect(this, [this](int id) {
    if (id == USE) slot_used.emit(this);
    if (id == DROP) slot_dropped.emit(this);
    // This runs inside the menu's own signal, so the menu is queued for deletion rather than
    // destroyed while still emitting.
    if (_menu) _menu->queue_free();  // discarded after the choice
    _menu = nullptr;
  });
  _menu->popup_at(at);
}

engine::DragData InventorySlot::_get_drag_data(engine::Vector2) {
  // The empty DragData has no source, which _can_drop_data refuses.
  if (!_item) return {};
  auto preview = std::make_unique<engine::ColorRect>("DragPreview", Rarity::color(_item->rarity));
  preview->set_custom_minimum_size({DRAG_SIZE, DRAG_SIZE});
  preview->set_size({DRAG_SIZE, DRAG_SIZE});
  set_drag_preview(std::move(preview));
  engine::DragData d;
  d.source = engine::Ref<engine::Object>(this);
  return d;
}

bool InventorySlot::_can_drop_data(engine::Vector2, const engine::DragData& data) const {
  // The source's type is the whole test: this very slot and empty slots pass as well, so a
  // slot_dragged receiver can get the same slot as both from and to.
  return dynamic_cast<InventorySlot*>(data.source.get()) != nullptr;
}

void InventorySlot::_drop_data(engine::Vector2, const engine::DragData& data) {
  if (auto* from = dynamic_cast<InventorySlot*>(data.source.get())) slot_dragged.emit(from, this);
}

}  // namespace client
