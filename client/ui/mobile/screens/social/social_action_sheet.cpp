/*
 * Turns a heading and a list of records into a modal column of buttons, and a press into one index
 * signal. make() stores the data, _build() lays out the buttons from it later, and pick() reports
 * the choice. An entry's index is the same in the records, the items, the buttons and the signal.
 */
#include "client/ui/mobile/screens/social/social_action_sheet.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace client {

using T = UITokens;

ActionSheetItem ActionSheetItem::from(const engine::Dict& record) {
  return {engine::get_str(record, "text"), engine::get_bool(record, "danger"), engine::get_bool(record, "disabled")};
}

SocialActionSheet::SocialActionSheet() {
  set_name("SocialActionSheet");
  panel_width = MobileTheme::CONFIRM_W_MIN;
}

std::unique_ptr<SocialActionSheet> SocialActionSheet::make(std::string heading, const engine::Dict& items) {
  auto s = std::make_unique<SocialActionSheet>();
  s->_heading = std::move(heading);
  // Records that are not an array leave the list empty, and the sheet then shows just its heading
  // and the close button.
  if (items.is_array())
    for (const auto& it : items) s->_items.push_back(ActionSheetItem::from(it));
  return s;
}

void SocialActionSheet::_build(engine::VBoxContainer& body) {
  panel()->set_custom_minimum_size({float(panel_width), 0});
  body.add_theme_constant_override("separation", T::SPACE_2);
  _heading_label = body.add_child<engine::Label>("Heading", engine::utf8_upper(_heading));
  _heading_label->set_theme_type_variation("MSection");
  _heading_label->set_clip_text(true);
  _heading_label->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  _heading_label->set_custom_minimum_size({1, 0});
  for (size_t i = 0; i < _items.size(); ++i) {
    const ActionSheetItem& it = _items[i];
    auto* b = body.add_child<MButton>(it.text, it.danger ? MButton::Variant::DANGER : MButton::Variant::SECONDARY);
    b->set_name("Entry" + std::to_string(i));
    b->set_custom_minimum_size({0, float(T::TOUCH_MIN)});
    b->set_text_alignment(engine::HAlignment::Left);
    b->set_disabled(it.disabled);
    // The index is captured by value, because the handler runs long after the loop has ended.
    b->pressed.connect(this, [this, i] { pick(int(i)); });
    _buttons.push_back(b);
  }
  _close = body.add_child<MButton>(CLOSE, MButton::Variant::SECONDARY);
  _close->set_name("Close");
  _close->pressed.connect(this, [this] { close(); });
}

void SocialActionSheet::pick(int index) {
  // The range is tested before the item is read: with three entries, 3 and -1 both stop here.
  if (is_closing() || index < 0 || size_t(index) >= _items.size() || _items[size_t(index)].disabled) return;
  // close() may end the sheet's life, so the reference is tested again before the signal member is
  // touched.
  engine::Ref<SocialActionSheet> self(this);
  close();
  if (self) picked.emit(index);
}

}  // namespace client
