/*
 * A toggle with its caption at the left and its theme icon at the right, picked by pressed and
 * disabled state.
 */
#include "engine/ui/check_button.h"

namespace engine {

CheckButton::CheckButton(std::string name, std::string text) : Button(std::move(name), std::move(text)) {
  static const bool registered = (Theme::set_class_base("CheckButton", "Button"), true);
  (void)registered;
  set_toggle_mode(true);
  set_text_alignment(HAlignment::Left);
  set_icon_alignment(HAlignment::Right);
}

std::shared_ptr<Texture> CheckButton::_current_icon() const {
  std::string name = is_pressed() ? "checked" : "unchecked";
  if (is_disabled() && has_theme_icon(name + "_disabled")) name += "_disabled";
  if (auto icon = get_theme_icon(name)) return icon;
  // Reached when the theme gives no icon, so the button's own one shows.
  return get_button_icon();
}

}  // namespace engine
