/*
 * Shows one item card in a modal and reports which button was pressed. make() stores the records
 * and flags, and _build() later reads them to create the card and, if allowed, the discard button.
 * Both routes end in _pressed(), which emits the id and closes.
 */
#include "client/ui/mobile/screens/common/item_card_modal.h"

#include "client/hud/item_icons.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_item_card.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"

namespace client {

ItemCardModal::ItemCardModal() {
  set_name("ItemCardModal");
  panel_width = CARD_W;
}

std::unique_ptr<ItemCardModal> ItemCardModal::make(const engine::Dict& item, const engine::Dict& equipped,
                                                   const std::vector<engine::Dict>& actions, bool can_discard,
                                                   bool busy) {
  auto m = std::make_unique<ItemCardModal>();
  // Anything but an object is replaced by an empty one, so _build() can rely on the type.
  m->_item = item.is_object() ? item : engine::Dict::object();
  m->_equipped = equipped.is_object() ? equipped : engine::Dict::object();
  m->_actions = actions;
  m->_can_discard = can_discard;
  m->_busy = busy;
  return m;
}

std::unique_ptr<MButton> ItemCardModal::discard_button(bool busy, std::function<void()> on_press) {
  auto b = std::make_unique<MButton>(busy ? DISCARDING_TEXT : DISCARD_TEXT, MButton::Variant::DANGER,
                                     MButton::Height::MD);
  b->set_name("Discard");
  b->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  b->set_disabled(busy);
  // An empty callback is left unconnected, because calling an empty std::function is an error.
  if (on_press) b->pressed.connect(b.get(), [f = std::move(on_press)] { f(); });
  return b;
}

void ItemCardModal::_build(engine::VBoxContainer& body) {
  _card = body.add_child<MItemCard>();
  _card->set_data(_item, _equipped, false, _actions);
  // The card's own header reads image paths; item pictures come from the
  // icon service.
  if (MSlot* slot = _card->header_slot()) {
    const std::string spec = engine::get_str(_item, "icon_spec");
    if (!spec.empty()) slot->set_icon(item_icons::image_for_spec(spec));
  }
  _card->action_pressed.connect(this, [this](const std::string& id) { _pressed(id); });
  // _discard stays null when discarding is not allowed, so users of discard() must check it.
  if (_can_discard) _discard = body.add_child(discard_button(_busy, [this] { _pressed(DISCARD_ID); }));
}

void ItemCardModal::_pressed(const std::string& id) {
  // A press while the modal is closing is ignored, so a quick second tap does not report another
  // action.
  if (is_closing()) return;
  action_pressed.emit(id);
  close();
}

}  // namespace client
