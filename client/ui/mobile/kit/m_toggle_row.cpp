/*
 * Draws a toggle button whose control sits at one end of the row, with the caption kept clear of
 * it. _apply_layout reserves the room through empty style boxes, and control_rect places the
 * control at that same end, so both must follow _right. On each draw the base button is painted
 * first, then the control, then the focus ring around the control alone.
 */
#include "client/ui/mobile/kit/m_toggle_row.h"

#include <algorithm>
#include <cmath>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/kit_classes.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace client {

using T = UITokens;

MToggleRow::MToggleRow(std::string text) : engine::Button("MToggleRow", std::move(text)) {
  ensure_kit_classes();
  set_toggle_mode(true);
  set_focus_mode(engine::FocusMode::All);
  set_texture_filter(engine::TextureFilter::Nearest);
  set_text_alignment(engine::HAlignment::Left);
  set_custom_minimum_size({0, float(T::TOUCH_MIN)});
  set_theme_type_variation("MToggle");
  toggled.connect(this, [this](bool) { queue_redraw(); });
  focus_entered.connect(this, [this] { queue_redraw(); });
  focus_exited.connect(this, [this] { queue_redraw(); });
  _apply_layout();
}

void MToggleRow::set_control_right(bool on) {
  _right = on;
  _apply_layout();
}

engine::Vector2 MToggleRow::control_size() const { return {float(T::CHECKBOX), float(T::CHECKBOX)}; }

int MToggleRow::control_room() const { return int(std::floor(control_size().x)) + T::SPACE_2; }

// One empty box serves every button state, so the caption does not shift when the row is pressed
// or disabled. Only the control's side gets a margin; the other stays at 0.
void MToggleRow::_apply_layout() {
  auto room = std::make_shared<engine::StyleBoxEmpty>();
  room->set_content_margin_all(0);
  room->set_content_margin(_right ? engine::SIDE_RIGHT : engine::SIDE_LEFT, float(control_room()));
  for (const char* s : MobileTheme::BUTTON_STATES) add_theme_stylebox_override(s, room);
  queue_redraw();
}

engine::Rect2 MToggleRow::control_rect() const {
  const engine::Vector2 cs = control_size();
  const engine::Vector2 size = get_size();
  // The control touches the row's edge and is centred vertically on whole pixels: 20 tall in a 47
  // tall row gives 13.5, rounded to 14.
  const float x = _right ? size.x - cs.x : 0;
  const float y = (size.y - cs.y) / 2;
  return engine::Rect2(std::round(x), std::round(y), cs.x, cs.y);
}

engine::Rect2 MToggleRow::sprite_rect(engine::Vector2 image, engine::Rect2 rect) {
  // Also guards the divisions below against a zero image size.
  if (image.x <= 0 || image.y <= 0) return engine::Rect2(rect.position, {0, 0});
  // Only whole factors are used, and never less than 1. A 16 x 16 image in a 40 x 40 rectangle
  // fits 2.5 times, is drawn at 32 x 32 and starts 4 in; a 48 x 48 one stays at 48 and overhangs
  // by 4 on each side.
  const float fit = std::floor(std::min(rect.size.x / image.x, rect.size.y / image.y));
  const float scale = std::max(1.0f, fit);
  const engine::Vector2 drawn = image * scale;
  const engine::Vector2 at = rect.position + (rect.size - drawn) * 0.5f;
  return engine::Rect2({std::round(at.x), std::round(at.y)}, drawn);
}

engine::Color MToggleRow::_c(engine::Color c) const {
  // Multiplies the alpha, not replaces it, so a colour that was already translucent stays fainter
  // than an opaque one when disabled.
  return is_disabled() ? c.with_alpha(c.a * T::OPACITY_DISABLED) : c;
}

void MToggleRow::_draw_sprite(engine::DrawList& list, const std::shared_ptr<engine::Texture>& image,
                              engine::Rect2 rect, engine::Color tint) {
  if (!image) return;
  list.draw_texture_rect(image, sprite_rect(engine::Vector2(float(image->width()), float(image->height())), rect),
                         false, tint);
}

void MToggleRow::_draw(engine::DrawList& list) {
  engine::Button::_draw(list);
  const engine::Rect2 r = control_rect();
  _draw_control(list, r);
  if (!has_focus()) return;
  // Growing by the gap plus the ring's own width leaves room for both around the control.
  const float g = FOCUS_RING_GAP + FOCUS_RING_W;
  const engine::Rect2 ring(r.position - engine::Vector2(g, g), r.size + engine::Vector2(2 * g, 2 * g));
  list.draw_rect(ring, T::GOLD_300, false, FOCUS_RING_W);
}

}  // namespace client
