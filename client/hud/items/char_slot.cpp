#include "client/hud/items/char_slot.h"

#include "client/game/game_item.h"
#include "client/hud/item_icons.h"
#include "client/tokens/palette.h"
#include "engine/core/clock.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/theme.h"

namespace client {

CharSlot::CharSlot(std::string slot_kind, int slot_index, CharSlotOwner* owner)
    : engine::PanelContainer("Slot" + std::to_string(slot_index)),
      _slot_kind(std::move(slot_kind)),
      _slot_index(slot_index),
      _owner(owner) {
  static const bool registered = (engine::Theme::set_class_base("CharSlot", "PanelContainer"), true);
  (void)registered;
  set_theme_type_variation("SlotPanel");
  set_mouse_filter(engine::MouseFilter::Stop);
  _icon = add_child<engine::TextureRect>("Icon");
  _icon->set_expand_mode(engine::ExpandMode::IgnoreSize);
  _icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
  _icon->set_mouse_filter(engine::MouseFilter::Ignore);
  _count = add_child<engine::Label>("Count");
  _count->set_horizontal_alignment(engine::HAlignment::Right);
  _count->set_vertical_alignment(engine::VAlignment::Bottom);
  _count->set_mouse_filter(engine::MouseFilter::Ignore);
  // The count sits over the icon and never widens the slot.
  _count->set_clip_text(true);
  _count->add_theme_font_size_override("font_size", COUNT_FONT_SIZE);
  _count->hide();
  mouse_entered.connect(this, [this] {
    if (_owner && has_item()) _owner->show_slot_tooltip(*this);
  });
  mouse_exited.connect(this, [this] {
    if (_owner) _owner->hide_tooltip();
  });
}

void CharSlot::set_item(const engine::Dict& item) {
  if (!item.is_object()) {
    clear();
    return;
  }
  _item = item;
  _icon->set_texture(item_icons::for_item(item));
  const GameItem record = GameItem::from_dict(item);
  _count->set_text("x" + std::to_string(record.quantity));
  _count->set_visible(record.quantity > 1);
  apply_look();
}

void CharSlot::clear() {
  _item = engine::Dict();
  _icon->set_texture(nullptr);
  _count->hide();
  apply_look();
}

void CharSlot::set_mark(engine::StyleBoxPtr look) {
  _mark = std::move(look);
  apply_look();
}

void CharSlot::apply_look() {
  if (_mark) {
    add_theme_stylebox_override("panel", _mark);
    return;
  }
  const GameItem record = GameItem::from_dict(_item);
  if (!has_item() || record.get_rarity_enum() == RaritySystem::Tier::COMMON) {
    remove_theme_override(engine::ThemeDataType::StyleBox, "panel");
    return;
  }
  auto border = std::make_shared<engine::StyleBoxFlat>();
  border->set_bg_color(Palette::BG_SLOT);
  border->set_border_width_all(RARITY_BORDER);
  border->set_border_color(record.get_rarity_color());
  add_theme_stylebox_override("panel", border);
}

void CharSlot::_gui_input(engine::InputEvent& event) {
  if (!event.is_mouse_press(engine::MOUSE_LEFT)) return;
  event.accept();
  const auto now = static_cast<int64_t>(engine::clock().ticks_msec());
  const bool double_press = _last_press_ms >= 0 && now - _last_press_ms <= static_cast<int64_t>(DOUBLE_PRESS_MS);
  // A double press completes a pair: the next press starts a new one.
  _last_press_ms = double_press ? -1 : now;
  if (_owner) _owner->grid_click(*this, double_press);
}

engine::DragData CharSlot::_get_drag_data(engine::Vector2) {
  if (_slot_kind != "inventory" || !has_item()) return {};
  auto preview = std::make_unique<engine::TextureRect>("DragPreview");
  preview->set_texture(_icon ? _icon->get_texture() : nullptr);
  preview->set_custom_minimum_size({40, 40});
  preview->set_size({40, 40});
  set_drag_preview(std::move(preview));
  engine::DragData d;
  d.source = engine::Ref<engine::Object>(this);
  return d;
}

}  // namespace client
