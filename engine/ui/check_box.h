#pragma once
#include "engine/ui/button.h"

namespace engine {

// A toggle button with a box at the left. In a ButtonGroup it draws as a
// radio button. Theme (type "CheckBox", base "Button"): icons checked,
// unchecked, checked_disabled, unchecked_disabled, radio_checked,
// radio_unchecked, radio_checked_disabled, radio_unchecked_disabled.
class CheckBox : public Button {
 public:
  explicit CheckBox(std::string name = {}, std::string text = {});
  std::string_view get_class() const override { return "CheckBox"; }

 protected:
  std::shared_ptr<Texture> _current_icon() const override;
};

}  // namespace engine
