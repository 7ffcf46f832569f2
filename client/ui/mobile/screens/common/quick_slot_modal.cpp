/*
 * Fills the modal body with a title, the two key buttons side by side and a full-width cancel
 * button. A key press only emits its index through picked, while cancel closes the modal directly.
 */
#include "client/ui/mobile/screens/common/quick_slot_modal.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"

namespace client {

QuickSlotModal::QuickSlotModal() {
  set_name("QuickSlotModal");
  panel_width = MobileTheme::QUANTITY_W;
}

void QuickSlotModal::_build(engine::VBoxContainer& body) {
  auto* title = body.add_child<engine::Label>("Title");
  title->set_text(TITLE);
  title->set_theme_type_variation("MHeading");
  auto* row = body.add_child<engine::HBoxContainer>("Keys");
  row->add_theme_constant_override("separation", UITokens::SPACE_2);
  for (int i = 0; i < 2; ++i) {
    auto* b = row->add_child<MButton>(KEYS[i], MButton::Variant::SECONDARY, MButton::Height::MD);
    b->set_name(KEYS[i]);
    b->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    // The index is captured by value because the loop variable is gone by the time of a press: F1
    // emits 0 and F2 emits 1.
    b->pressed.connect(this, [this, i] { picked.emit(i); });
    _keys[i] = b;
  }
  _cancel = body.add_child<MButton>(CANCEL, MButton::Variant::SECONDARY, MButton::Height::MD);
  _cancel->set_name("Cancel");
  _cancel->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _cancel->pressed.connect(this, [this] { close(); });
}

}  // namespace client
