/*
 * Keeps a button's look, drawn size and touch area in step with its variant and height. Both
 * setters store their value and run _apply, which rewrites the theme variation, minimum size and
 * font size from the two fields together. The touch area is worked out from the current size on
 * request, so _apply and _resized only announce that it may have changed.
 */
#include "client/ui/mobile/kit/m_button.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/kit_classes.h"
#include "client/ui/mobile/kit/touch_area.h"
#include "client/ui/shared/theme/mobile_theme.h"

namespace client {

MButton::MButton(std::string text, Variant variant, Height height)
    : engine::Button("MButton", std::move(text)), _variant(variant), _height(height) {
  ensure_kit_classes();
  set_focus_mode(engine::FocusMode::All);
  _apply();
}

void MButton::set_variant(Variant v) {
  _variant = v;
  _apply();
}

void MButton::set_height(Height h) {
  _height = h;
  _apply();
}

int MButton::visual_h(Height h) {
  switch (h) {
    case Height::SM: return UITokens::BTN_SM;
    case Height::LG: return UITokens::BTN_LG;
    case Height::MD: break;
  }
  return UITokens::BTN_MD;
}

int MButton::visual_h() const { return visual_h(_height); }

void MButton::_apply() {
  // The enum value is the index, so Variant and VARIATIONS must keep the same order.
  set_theme_type_variation(VARIATIONS[size_t(_variant)]);
  const float h = float(visual_h());
  float w = 0;
  // Icon buttons are square, and a large primary button gets a least width; the rest have no
  // minimum width here.
  if (_variant == Variant::ICON) w = h;
  else if (_variant == Variant::PRIMARY && _height == Height::LG) w = PRIMARY_MIN_W;
  set_custom_minimum_size({w, h});
  if (_height == Height::SM)
    add_theme_font_size_override("font_size", MobileTheme::SIZE_LABEL);
  else
    remove_theme_override(engine::ThemeDataType::FontSize, "font_size");
  _pick_area_changed();
}

void MButton::_resized() {
  engine::Button::_resized();
  _pick_area_changed();
}

bool MButton::_has_point(engine::Vector2 local) const { return _point_area().has_point(local); }

engine::Rect2 MButton::_point_area() const { return touch_area::grown(get_size()); }

}  // namespace client
