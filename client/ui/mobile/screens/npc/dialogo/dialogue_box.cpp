/*
 * Draws the dialogue's panel and chevron and reduces touch and mouse input to a single tap signal,
 * emitted on the press and not on the release.
 */
#include "client/ui/mobile/screens/npc/dialogo/dialogue_box.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "engine/core/input_event.h"
#include "engine/render/draw_list.h"

namespace client {

using T = UITokens;

DialogueBox::DialogueBox() : engine::PanelContainer("Box") {
  set_mouse_filter(engine::MouseFilter::Stop);
  auto box = MobileTheme::frame(T::HUD_GLASS, T::GOLD_700, 1, T::RADIUS_LG, 0);
  add_theme_stylebox_override("panel", box);
}

void DialogueBox::_gui_input(engine::InputEvent& e) {
  using engine::InputType;
  const bool finger = e.type == InputType::Touch && e.finger == 0;
  const bool mouse = e.type == InputType::MouseButton && e.button == engine::MOUSE_LEFT && !e.from_touch;
  // A mouse event made from a touch is swallowed without a tap; otherwise one touch would count
  // twice. Fingers other than the first return below unaccepted.
  const bool emulated = e.type == InputType::MouseButton && e.from_touch;
  if (!finger && !mouse && !emulated) return;
  accept_event();
  if ((finger || mouse) && e.pressed) tapped.emit();
}

DialogueChevron::DialogueChevron() : engine::Control("Chevron") {
  set_custom_minimum_size({SIDE, SIDE});
  set_mouse_filter(engine::MouseFilter::Ignore);
}

void DialogueChevron::_draw(engine::DrawList& list) {
  const engine::Vector2 s = get_size();
  const float cx = s.x * 0.5f, cy = s.y * 0.5f;
  // In the minimum 16 by 16 size the centre is (8, 8), so the line runs (3, 6), (8, 11), (13, 6).
  list.draw_polyline({{cx - 5, cy - 2}, {cx, cy + 3}, {cx + 5, cy - 2}}, T::TEXT_300, 2, true);
}

}  // namespace client
