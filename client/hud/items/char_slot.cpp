/*
 * Shows one item, or a placeholder when empty, and turns presses, menus and drags on it into
 * equip, use, unequip and chat-link requests. The item dictionary _item is the state that the rest
 * derives from; set_item and clear replace it and then refresh the look. Input passes through
 * _gestures, which decides what a press means, and slot_rules decides which action, menu or drop
 * fits the slot's kind and item. Grid slots differ: they hand their clicks to the owner and take
 * no part in starting drags.
 */
#include "client/hud/items/char_slot.h"

#include "client/game/game_item.h"
#include "client/game/item_session.h"
#include "client/hud/hud_manager.h"
#include "client/hud/item_icons.h"
#include "client/hud/items/quick_use_bar.h"
#include "client/hud/ui_scale_manager.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/popup_menu.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/theme.h"

namespace client {

namespace {

// Tint for an item that the hero's class cannot use.
constexpr engine::Color GREYED{0.38f, 0.38f, 0.4f, 0.85f};
constexpr engine::Color PLACEHOLDER{1, 1, 1, 0.45f};

// Without a session this returns a shared empty object, so callers can read fields such as "class"
// without testing for null.
const engine::Dict& hero() {
  static const engine::Dict none = engine::Dict::object();
  const ItemSession* s = ItemSession::current();
  return s ? s->current_character() : none;
}

void notify(const slot_rules::Notice& n) {
  if (auto* hub = engine::services::get<HUDManager>()) hub->notify(n.text, n.color);
}

// Gives null while the slot is outside the scene tree as well as when no bar is registered;
// callers test for it.
QuickUseBar* quick_bar(engine::Node& from) {
  engine::SceneTree* tree = from.get_tree();
  return tree ? engine::services::get<QuickUseBar>() : nullptr;
}

}  // namespace

// _kind is worked out from the member _slot_kind because the parameter has been moved from by
// then, so _slot_kind has to be declared before _kind in the class. The owner may be null;
// tooltips and grid clicks then do nothing.
CharSlot::CharSlot(std::string slot_kind, int slot_index, CharSlotOwner* owner)
    : engine::PanelContainer("Slot" + std::to_string(slot_index)),
      _slot_kind(std::move(slot_kind)),
      _kind(slot_rules::kind_from_word(_slot_kind)),
      _slot_index(slot_index),
      _owner(owner) {
  // The static's initialiser registers the theme base once, with the first slot built, before any
  // slot asks for its theme.
  static const bool registered = (engine::Theme::set_class_base("CharSlot", "PanelContainer"), true);
  (void)registered;
  set_theme_type_variation("SlotPanel");
  set_mouse_filter(engine::MouseFilter::Stop);
  _icon = add_child<engine::TextureRect>("Icon");
  _icon->set_expand_mode(engine::ExpandMode::IgnoreSize);
  _icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
  // The icon, count and badge all ignore the mouse, so hovering and pressing anywhere on them
  // reaches the slot itself.
  _icon->set_mouse_filter(engine::MouseFilter::Ignore);
  _count = add_child<engine::Label>("Count");
  _count->set_horizontal_alignment(engine::HAlignment::Right);
  _count->set_vertical_alignment(engine::VAlignment::Bottom);
  _count->set_mouse_filter(engine::MouseFilter::Ignore);
  // The count sits over the icon and never widens the slot.
  _count->set_clip_text(true);
  _count->add_theme_font_size_override("font_size", COUNT_FONT_SIZE);
  _count->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  _count->add_theme_constant_override("outline_size", 2);
  _count->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0, 0.9f));
  _count->hide();
  _badge = add_child<engine::Label>("EquippedBadge", "E");
  _badge->set_horizontal_alignment(engine::HAlignment::Left);
  _badge->set_vertical_alignment(engine::VAlignment::Top);
  _badge->set_mouse_filter(engine::MouseFilter::Ignore);
  _badge->add_theme_font_size_override("font_size", COUNT_FONT_SIZE);
  _badge->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  _badge->add_theme_constant_override("outline_size", 2);
  _badge->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0, 0.9f));
  _badge->hide();
  mouse_entered.connect(this, [this] {
    if (_owner && has_item()) _owner->show_slot_tooltip(*this);
  });
  // Hides without asking for an item, since the slot may have been emptied while the pointer was
  // over it.
  mouse_exited.connect(this, [this] {
    if (_owner) _owner->hide_tooltip();
  });
}

// An empty or non-object dictionary clears the slot. The equipped badge is not touched when one
// item replaces another, so the caller has to set it for the new item; clear does hide it.
void CharSlot::set_item(const engine::Dict& item) {
  if (!item.is_object() || item.empty()) {
    clear();
    return;
  }
  _item = item;
  const GameItem record = GameItem::from_dict(item);
  std::shared_ptr<engine::Texture> tex = item_icons::for_item(item);
  // If the icon rules give nothing, a fallback picture is tried. When that file is missing too,
  // the icon stays blank but the slot still counts as filled.
  if (!tex) {
    const std::string path = slot_rules::fallback_icon(record);
    if (engine::vfs::exists(path)) tex = engine::texture_cache().get(path, engine::TextureFilter::Nearest);
  }
  _icon->set_texture(tex);
  _icon->set_modulate(record.class_ok(engine::get_str(hero(), "class")) ? engine::Color::white() : GREYED);
  const std::string count = slot_rules::quantity_text(record.quantity);
  _count->set_text(count);
  _count->set_visible(!count.empty());
  // Has to come after _item is set, because the border is derived from it.
  apply_look();
}

// The item goes first, since apply_look reads it to drop the rarity border. A mark set with
// set_mark survives clearing.
void CharSlot::clear() {
  _item = engine::Dict();
  _icon->set_texture(_placeholder);
  _icon->set_modulate(PLACEHOLDER);
  _count->hide();
  _badge->hide();
  apply_look();
}

// While an item is shown the picture is only stored, and it appears at the next clear.
void CharSlot::set_slot_icon(std::shared_ptr<engine::Texture> picture) {
  _placeholder = std::move(picture);
  if (!has_item()) {
    _icon->set_texture(_placeholder);
    _icon->set_modulate(PLACEHOLDER);
  }
}

void CharSlot::set_equipped_indicator(bool on) { _badge->set_visible(on); }

// A null look removes the mark and brings back the border that the item calls for.
void CharSlot::set_mark(engine::StyleBoxPtr look) {
  _mark = std::move(look);
  apply_look();
}

// A mark outranks the rarity border, and that outranks the theme's own panel.
void CharSlot::apply_look() {
  if (_mark) {
    add_theme_stylebox_override("panel", _mark);
    return;
  }
  const GameItem record = GameItem::from_dict(_item);
  if (!has_item() || record.get_rarity_enum() == RaritySystem::Tier::COMMON) {
    // Without this removal, an emptied slot or a common item would keep the border of the item
    // shown before.
    remove_theme_override(engine::ThemeDataType::StyleBox, "panel");
    return;
  }
  auto border = std::make_shared<engine::StyleBoxFlat>();
  border->set_bg_color(Palette::BG_SLOT);
  border->set_border_width_all(RARITY_BORDER);
  border->set_border_color(record.get_rarity_color());
  add_theme_stylebox_override("panel", border);
}

void CharSlot::emit_link() {
  if (!has_item()) return;
  if (auto* hub = engine::services::get<HUDManager>()) hub->chat_link_requested.emit(engine::get_id_str(_item, "id"));
}

// A wrong class is refused here with a notice, before a request is sent. The closing notice
// follows the request at once and does not wait for an outcome.
void CharSlot::equip(const std::string& target) {
  const GameItem record = GameItem::from_dict(_item);
  if (auto refusal = slot_rules::class_refusal(record, engine::get_str(hero(), "class"))) {
    notify(slot_rules::Notice{*refusal, Palette::NEGATIVE});
    return;
  }
  if (auto* auth = engine::services::get<AuthManager>()) auth->equip_item(engine::get_id_str(_item, "id"), target);
  notify(slot_rules::equipping_notice(record));
}

void CharSlot::unequip(const std::string& key) {
  if (auto* auth = engine::services::get<AuthManager>()) auth->unequip_item(key);
}

void CharSlot::run_action() {
  switch (slot_rules::double_press_action(_kind, _item)) {
    case slot_rules::Action::EQUIP: {
      // Without an AuthManager the worn list stays an empty array, so equip_target still gets a
      // list to look at when it picks the target.
      engine::Dict worn = engine::Dict::array();
      if (auto* auth = engine::services::get<AuthManager>()) worn = auth->get_equipped();
      equip(slot_rules::equip_target(GameItem::from_dict(_item), hero(), worn));
      break;
    }
    case slot_rules::Action::USE:
      if (auto* auth = engine::services::get<AuthManager>()) auth->use_item(engine::get_id_str(_item, "id"));
      notify(slot_rules::using_notice(GameItem::from_dict(_item)));
      break;
    case slot_rules::Action::UNEQUIP: unequip(_slot_key); break;
    case slot_rules::Action::NONE: break;
  }
}

void CharSlot::open_menu(engine::Vector2 at) {
  QuickUseBar* bar = quick_bar(*this);
  // The quick-use entries are asked for only when a bar exists and the item has a quick-use kind.
  const auto rows = slot_rules::context_menu(_kind, _item, bar && !QuickUseBar::quick_kind(_item).empty());
  if (rows.empty()) return;
  // A menu closed without a choice is still held here, so it is released before a new one is built
  // for the current item.
  if (_menu) _menu->queue_free();
  _menu = add_child<engine::PopupMenu>("ContextMenu");
  for (const auto& r : rows) {
    if (r.id == slot_rules::MENU_SEPARATOR)
      _menu->add_separator();
    else
      _menu->add_item(r.text, r.id);
  }
  _menu->id_pressed.connect(this, [this](const int& id) {
    // The choice runs first and the menu goes afterwards. Its release is queued because this
    // handler is running from the menu's own signal.
    choose(id);
    if (_menu) _menu->queue_free();  // discarded after the choice
    _menu = nullptr;
  });
  _menu->popup_at(at);
}

void CharSlot::choose(int id) {
  switch (id) {
    case slot_rules::MENU_FIRST: run_action(); break;
    case slot_rules::MENU_LINK: emit_link(); break;
    case slot_rules::MENU_QUICK_F1:
    case slot_rules::MENU_QUICK_F2:
      // The place is the distance from MENU_QUICK_F1, so F1 gives 0; F2 gives 1 as long as its id
      // directly follows.
      if (QuickUseBar* bar = quick_bar(*this)) bar->assign_slot(id - slot_rules::MENU_QUICK_F1, _item);
      break;
    default: break;  // "Detalhes": the hover tooltip already shows them
  }
}

void CharSlot::_gui_input(engine::InputEvent& event) {
  const bool left = event.is_mouse_press(engine::MOUSE_LEFT);
  const bool right = event.is_mouse_press(engine::MOUSE_RIGHT);
  // Releases are handled first because left and right below are true for presses only. Letting go
  // is reported to _gestures, which also runs the long press; grid slots skip this.
  if (event.type == engine::InputType::MouseButton && !event.pressed && _kind != SlotKind::GRID) {
    _gestures.release(has_item());
    return;
  }
  if (!left && !right) return;
  SlotGestures::Press p;
  p.button = left ? SlotGestures::Button::LEFT : SlotGestures::Button::RIGHT;
  p.shift = event.mods.shift;
  p.compact = UIScaleManager::is_touch_compact();
  // A grid slot is reported as having no item, whatever it holds.
  const auto out = _gestures.press(_kind, has_item() && _kind != SlotKind::GRID, p,
                                   engine::clock().ticks_msec());
  if (out.link) {
    emit_link();
    event.accept();
  }
  if (out.arm_long_press) {
    // The timer is not cancelled, so the token lets _gestures judge at the end whether this press
    // still counts. The slot may have been freed or emptied by then, which is why both the
    // reference and the item are checked again.
    const uint64_t token = *out.arm_long_press;
    engine::Ref<CharSlot> self(this);
    engine::WaitAny(this).timeout(SlotGestures::LONG_PRESS_S).then([self, token](const engine::WaitResult&) {
      CharSlot* s = self.get();
      if (s && s->_gestures.long_press_fired(token, s->has_item())) s->emit_link();
    });
  }
  // Returns right after the owner's call, so a grid click leads to no action or menu of the slot's
  // own.
  if (out.grid_click) {
    event.accept();
    if (_owner) _owner->grid_click(*this, out.double_press);
    return;
  }
  if (out.action) {
    event.accept();
    run_action();
  }
  if (out.menu) {
    event.accept();
    open_menu(engine::Gui::of(*get_tree()).pointer_position());
  }
  // A left press on a filled slot is consumed even if nothing came of it yet, as with the first
  // press of a double press. On an empty slot it stays unhandled.
  if (left && has_item()) event.accept();
}

engine::DragData CharSlot::_get_drag_data(engine::Vector2) {
  // Empty drag data means that no drag starts.
  if (_kind == SlotKind::GRID || !has_item()) return {};
  // The preview is a separate control, given away to the drag; the slot keeps its own icon in
  // place. The data carries a reference to the slot, not a copy of the item, so the drop reads
  // what the slot holds at that moment.
  auto preview = std::make_unique<engine::TextureRect>("DragPreview");
  preview->set_texture(_icon ? _icon->get_texture() : nullptr);
  preview->set_custom_minimum_size({40, 40});
  preview->set_size({40, 40});
  preview->set_modulate(engine::Color(1, 1, 1, 0.8f));
  set_drag_preview(std::move(preview));
  engine::DragData d;
  d.source = engine::Ref<engine::Object>(this);
  return d;
}

bool CharSlot::_can_drop_data(engine::Vector2, const engine::DragData& data) const {
  // A drag that comes from something other than a CharSlot gives null here and is refused.
  const auto* from = dynamic_cast<const CharSlot*>(data.source.get());
  return from && slot_rules::drop_allowed(from->kind(), from->item_dict(), _kind);
}

void CharSlot::_drop_data(engine::Vector2, const engine::DragData& data) {
  auto* from = dynamic_cast<CharSlot*>(data.source.get());
  // Asked again at the drop, because the source slot may have changed since the hover test.
  if (!from || !slot_rules::drop_allowed(from->kind(), from->item_dict(), _kind)) return;
  if (_kind == SlotKind::EQUIPMENT) {
    const GameItem record = GameItem::from_dict(from->item_dict());
    if (auto refusal = slot_rules::class_refusal(record, engine::get_str(hero(), "class"))) {
      notify(slot_rules::Notice{*refusal, Palette::NEGATIVE});
      return;
    }
    // The slot dropped on names the target, so equip_target is not consulted as it is for a double
    // press.
    if (auto* auth = engine::services::get<AuthManager>())
      auth->equip_item(engine::get_id_str(from->item_dict(), "id"), _slot_key);
    if (_owner) notify(slot_rules::equipping_notice(record));
  } else {
    // The key is the source slot's, as that is where the item is worn. This branch does not check
    // the source's kind and relies on drop_allowed for it.
    unequip(from->slot_key());
  }
}

}  // namespace client
