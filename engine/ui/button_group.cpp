/*
 * Lists the buttons of one group and finds the pressed toggle; reads skip references that have
 * gone empty, while adding or removing erases them.
 */
#include "engine/ui/button_group.h"

#include <algorithm>

#include "engine/ui/base_button.h"

namespace engine {

std::vector<BaseButton*> ButtonGroup::get_buttons() const {
  std::vector<BaseButton*> out;
  for (const auto& r : _buttons)
    if (BaseButton* b = r.get()) out.push_back(b);
  return out;
}

BaseButton* ButtonGroup::get_pressed_button() const {
  for (BaseButton* b : get_buttons())
    if (b->is_toggle_mode() && b->is_pressed()) return b;
  return nullptr;
}

void ButtonGroup::_add(BaseButton* b) {
  // Removing first keeps a button added twice from being listed twice.
  _remove(b);
  _buttons.emplace_back(b);
}

void ButtonGroup::_remove(BaseButton* b) {
  std::erase_if(_buttons, [b](const Ref<BaseButton>& r) { return !r || r.get() == b; });
}

}  // namespace engine
