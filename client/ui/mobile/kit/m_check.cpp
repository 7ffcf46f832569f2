/*
 * Picks an image and an opacity from the pressed and disabled states and draws them in the
 * rectangle the toggle row hands over. The choice is made in static look functions that need no
 * control, and current_look feeds them the live state at each draw.
 */
#include "client/ui/mobile/kit/m_check.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui_kit/kit_textures.h"

namespace client {

using T = UITokens;

MCheck::MCheck(std::string text, bool radio) : MToggleRow(std::move(text)), _radio(radio) {}

void MCheck::set_radio(bool on) {
  _radio = on;
  queue_redraw();
}

MCheck::Look MCheck::look(bool radio, bool on, bool disabled) {
  const std::string kind = radio ? "radio_" : "check_";
  // A disabled radio button that is on gives "radio_on.png", faded; one that is off gives
  // "radio_disabled.png" at full strength.
  if (on) return {kind + "on.png", disabled ? T::OPACITY_DISABLED : 1.0f};
  return {kind + (disabled ? "disabled.png" : "off.png"), 1.0f};
}

void MCheck::_draw_control(engine::DrawList& list, engine::Rect2 rect) {
  const Look l = current_look();
  _draw_sprite(list, KitTextures::get(DIR + l.image), rect, engine::Color(1, 1, 1, l.alpha));
}

// The layout is applied here because control_size() resolves to this class's override only after
// the base constructor has finished.
MSwitch::MSwitch(std::string text) : MToggleRow(std::move(text)) { _apply_layout(); }

engine::Vector2 MSwitch::control_size() const { return {float(T::SWITCH_W), float(T::SWITCH_H)}; }

MCheck::Look MSwitch::look(bool on, bool disabled) {
  return {on ? "switch_on.png" : "switch_off.png", disabled ? T::OPACITY_DISABLED : 1.0f};
}

void MSwitch::_draw_control(engine::DrawList& list, engine::Rect2 rect) {
  const MCheck::Look l = current_look();
  _draw_sprite(list, KitTextures::get(std::string(MCheck::DIR) + l.image), rect, engine::Color(1, 1, 1, l.alpha));
}

}  // namespace client
