/*
 * Draws a line of text as a button and opens its address when pressed. Measuring and drawing use
 * the same themed font, so a change of text or theme updates the minimum size as well as queueing
 * a redraw. The draw mode picks the colour, which the text and its underline share.
 */
#include "engine/ui/link_button.h"

#include <cmath>

#include "engine/os/platform.h"
#include "engine/text/font.h"

namespace engine {

LinkButton::LinkButton(std::string name, std::string text) : BaseButton(std::move(name)), _text(std::move(text)) {
  set_default_cursor_shape(CursorShape::PointingHand);
  set_focus_mode(FocusMode::Click);
}

void LinkButton::set_text(std::string text) {
  _text = std::move(text);
  update_minimum_size();
  queue_redraw();
}

void LinkButton::set_underline_mode(LinkUnderline m) {
  _underline = m;
  queue_redraw();
}

void LinkButton::_theme_changed() {
  // The cached font goes before the minimum size is updated, so the new size is not measured with
  // the old theme's font.
  _font.reset();
  update_minimum_size();
  queue_redraw();
}

bool LinkButton::is_underline_drawn() const {
  switch (_underline) {
    case LinkUnderline::Always: return true;
    case LinkUnderline::OnHover: return is_hovered();
    case LinkUnderline::Never: return false;
  }
  return true;
}

Color LinkButton::get_current_font_color() const {
  // A theme may leave out the colour of a state; font_color then stands in for it.
  auto pick = [this](const char* name) { return has_theme_color(name) ? get_theme_color(name) : get_theme_color("font_color"); };
  switch (get_draw_mode()) {
    // Focus shows only in the Normal mode: a focused link under the pointer takes the hover
    // colour.
    case ButtonDrawMode::Normal: return has_focus() ? pick("font_focus_color") : pick("font_color");
    case ButtonDrawMode::Hover: return pick("font_hover_color");
    case ButtonDrawMode::Pressed:
    case ButtonDrawMode::HoverPressed: return pick("font_pressed_color");
    case ButtonDrawMode::Disabled: return pick("font_disabled_color");
  }
  return pick("font_color");
}

Vector2 LinkButton::_get_minimum_size() const {
  const auto& font = _font.get(*this, "font", "font_size");
  return {std::ceil(font->string_width_utf8(_text)), std::ceil(font->line_height())};
}

void LinkButton::_draw(DrawList& list) {
  const auto& font = _font.get(*this, "font", "font_size");
  const float w = font->string_width_utf8(_text);
  // Centres the line vertically on a whole pixel: height 30 with a line height of 21 gives 4.5,
  // floored to 4.
  const float y = std::floor((get_size().y - font->line_height()) * 0.5f);
  const Color color = get_current_font_color();
  list.draw_text(font, Vector2(0, y + font->ascent()), _text, font->size(), color);
  if (is_underline_drawn() && !_text.empty()) {
    // Measured down from the baseline, and at least one pixel below it whatever the theme says.
    const float uy = y + font->ascent() + std::max(1, get_theme_constant("underline_spacing"));
    // Thickness grows with the font but never drops below 1: size 16 gives 1, size 24 gives 2.
    const float thick = std::max(1.0f, std::round(font->size() / 16.0f));
    list.draw_rect(Rect2(0, uy, w, thick), color);
  }
}

void LinkButton::_pressed() {
  if (_uri.empty()) return;
  // The platform refuses and logs anything that is not https.
  (void)platform().open_url(_uri);
}

}  // namespace engine
