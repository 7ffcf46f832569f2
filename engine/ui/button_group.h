#pragma once
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {

class BaseButton;

// Toggle buttons of which at most one is pressed (radio behaviour). Share it
// as a shared_ptr between the buttons: set_button_group on each.
class ButtonGroup {
 public:
  // Pressing the pressed button again releases it (none pressed).
  void set_allow_unpress(bool on) { _allow_unpress = on; }
  bool is_allow_unpress() const { return _allow_unpress; }

  std::vector<BaseButton*> get_buttons() const;
  BaseButton* get_pressed_button() const;

  Signal<BaseButton*> pressed;  // a member was pressed

  // Used by BaseButton.
  void _add(BaseButton* b);
  void _remove(BaseButton* b);

 private:
  std::vector<Ref<BaseButton>> _buttons;
  bool _allow_unpress = false;
};

using ButtonGroupPtr = std::shared_ptr<ButtonGroup>;

}  // namespace engine
