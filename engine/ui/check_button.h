#pragma once
#include "engine/ui/button.h"

namespace engine {

// A toggle button drawn as a switch at the right. Theme (type
// "CheckButton", base "Button"): icons checked, unchecked,
// checked_disabled, unchecked_disabled.
class CheckButton : public Button {
 public:
  explicit CheckButton(std::string name = {}, std::string text = {});
  std::string_view get_class() const override { return "CheckButton"; }

 protected:
  std::shared_ptr<Texture> _current_icon() const override;
};

}  // namespace engine
