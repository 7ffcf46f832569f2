#include "client/ui/mobile/hud/status/tap_frame.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/status/status_rules.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "engine/core/input_event.h"

namespace client {

MTapFrame::MTapFrame() : _gesture({MobileTheme::LONG_PRESS_S, MobileTheme::TAP_MOVE_CANCEL, 0.4}) {
  set_theme_type_variation("MHudGlass");
  set_custom_minimum_size({float(MobileTheme::HUD_FRAME_W), float(UITokens::HUD_FRAME_H)});
  set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
  // Not clipping: a clipping control is picked only inside its own rectangle,
  // which would cut off the band; its labels keep inside by their ellipsis.
  set_mouse_filter(engine::MouseFilter::Stop);
  set_process(false);
}

engine::Rect2 MTapFrame::_point_area() const { return StatusRules::touch_area(engine::Rect2({}, get_size())); }

bool MTapFrame::_has_point(engine::Vector2 local) const { return _point_area().has_point(local); }

void MTapFrame::_gui_input(engine::InputEvent& e) {
  using engine::InputType;
  const engine::Vector2 p(e.local_x, e.local_y);
  const bool primary = (e.type == InputType::MouseButton && e.button == engine::MOUSE_LEFT) ||
                       (e.type == InputType::Touch && e.finger == 0);
  if (primary) {
    accept_event();
    if (e.pressed) {
      if (_gesture.is_pressed() && !_gesture.is_cancelled()) return;  // the finger and the mouse SDL makes of it
      _gesture.press(p);
      set_process(true);
      return;
    }
    // A release without a press here does nothing.
    if (!_gesture.is_pressed()) return;
    set_process(false);
    if (_gesture.release(p) == engine::GestureHelper::Event::Tap) tapped.emit();
    return;
  }
  if (_gesture.is_pressed() && (e.type == InputType::MouseMotion || (e.type == InputType::TouchDrag && e.finger == 0))) {
    accept_event();
    _gesture.move(p);
    if (_gesture.is_cancelled()) set_process(false);
  }
}

void MTapFrame::_process(double) {
  // Fired while the finger is still down; the release after it is nothing.
  if (_gesture.update() == engine::GestureHelper::Event::LongPress) {
    set_process(false);
    long_pressed.emit();
  }
}

}  // namespace client
