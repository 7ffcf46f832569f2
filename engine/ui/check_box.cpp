/*
 * A toggle whose icon is looked up in the theme from its group, pressed and disabled state at each
 * request.
 */
#include "engine/ui/check_box.h"

namespace engine {

CheckBox::CheckBox(std::string name, std::string text) : Button(std::move(name), std::move(text)) {
  static const bool registered = (Theme::set_class_base("CheckBox", "Button"), true);
  (void)registered;
  set_toggle_mode(true);
  set_text_alignment(HAlignment::Left);
}

std::shared_ptr<Texture> CheckBox::_current_icon() const {
  std::string name = get_button_group() ? "radio_" : "";
  name += is_pressed() ? "checked" : "unchecked";
  // The disabled icon is optional; without one the normal icon stays.
  if (is_disabled() && has_theme_icon(name + "_disabled")) name += "_disabled";
  if (auto icon = get_theme_icon(name)) return icon;
  return get_button_icon();
}

}  // namespace engine
