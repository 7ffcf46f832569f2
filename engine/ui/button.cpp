#include "engine/ui/button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/ui/text_fit.h"

namespace engine {

Button::Button(std::string name, std::string text) : BaseButton(std::move(name)), _text(std::move(text)) {}

void Button::_changed() {
  update_minimum_size();
  queue_redraw();
}

void Button::set_text(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  _changed();
}
void Button::set_button_icon(std::shared_ptr<Texture> icon) {
  _icon = std::move(icon);
  _changed();
}
void Button::set_icon_alignment(HAlignment a) {
  _icon_align = a;
  queue_redraw();
}
void Button::set_text_alignment(HAlignment a) {
  _text_align = a;
  queue_redraw();
}
void Button::set_icon_max_width(int px) {
  _icon_max_width = std::max(0, px);
  _changed();
}
int Button::get_icon_max_width() const {
  return _icon_max_width > 0 ? _icon_max_width : std::max(0, get_theme_constant("icon_max_width"));
}
void Button::set_expand_icon(bool on) {
  _expand_icon = on;
  _changed();
}
void Button::set_flat(bool on) {
  _flat = on;
  queue_redraw();
}
void Button::set_clip_text(bool on) {
  _clip_text = on;
  _changed();
}
void Button::set_text_overrun_behavior(TextOverrun o) {
  _overrun = o;
  _changed();
}
void Button::_theme_changed() {
  _font.reset();
  _changed();
}

static const char* style_name(ButtonDrawMode m) {
  switch (m) {
    case ButtonDrawMode::Normal: return "normal";
    case ButtonDrawMode::Hover: return "hover";
    case ButtonDrawMode::Pressed: return "pressed";
    case ButtonDrawMode::HoverPressed: return "hover_pressed";
    case ButtonDrawMode::Disabled: return "disabled";
  }
  return "normal";
}

StyleBoxPtr Button::get_current_style() const {
  const ButtonDrawMode m = get_draw_mode();
  if (m == ButtonDrawMode::HoverPressed && !has_theme_stylebox("hover_pressed")) return get_theme_stylebox("pressed");
  return get_theme_stylebox(style_name(m));
}

// `prefix` "font" or "icon"; falls back to the normal colour, then `fallback`.
static Color state_color(const Control& c, ButtonDrawMode m, bool focused, const std::string& prefix,
                         const std::string& normal_name, Color fallback) {
  auto pick = [&](const std::string& name) -> std::optional<Color> {
    if (c.has_theme_color(name)) return c.get_theme_color(name);
    return std::nullopt;
  };
  std::optional<Color> out;
  switch (m) {
    case ButtonDrawMode::Normal:
      if (focused) out = pick(prefix + "_focus_color");
      break;
    case ButtonDrawMode::Hover: out = pick(prefix + "_hover_color"); break;
    case ButtonDrawMode::Pressed: out = pick(prefix + "_pressed_color"); break;
    case ButtonDrawMode::HoverPressed:
      out = pick(prefix + "_hover_pressed_color");
      if (!out) out = pick(prefix + "_pressed_color");
      break;
    case ButtonDrawMode::Disabled: out = pick(prefix + "_disabled_color"); break;
  }
  if (!out) out = pick(normal_name);
  return out.value_or(fallback);
}

Color Button::get_current_font_color() const {
  return state_color(*this, get_draw_mode(), has_focus(), "font", "font_color", Color::white());
}
Color Button::get_current_icon_color() const {
  return state_color(*this, get_draw_mode(), has_focus(), "icon", "icon_normal_color", Color::white());
}

Vector2 Button::_icon_draw_size(float content_height) const {
  auto icon = _current_icon();
  if (!icon) return {};
  Vector2 s = icon->size();
  if (_expand_icon && content_height > 0 && s.y > 0) s = Vector2(s.x * content_height / s.y, content_height);
  const int max_w = get_icon_max_width();
  if (max_w > 0 && s.x > max_w && s.x > 0) s = Vector2(float(max_w), s.y * max_w / s.x);
  return s;
}

Vector2 Button::_get_minimum_size() const {
  StyleBoxPtr style = get_theme_stylebox("normal");
  Vector2 sm = style ? style->get_minimum_size() : Vector2();
  const auto& font = get_font();
  float tw = _text.empty() || _clip_text || _overrun != TextOverrun::None ? 0.0f
                                                                           : std::ceil(font->string_width_utf8(_text));
  float th = _text.empty() ? 0.0f : std::ceil(font->line_height());
  Vector2 icon = _expand_icon ? Vector2() : _icon_draw_size(0);
  float w = tw + icon.x;
  if (tw > 0 && icon.x > 0) w += get_theme_constant("h_separation");
  float h = std::max(th, icon.y);
  return {w + sm.x + _reserved_right(), h + sm.y};
}

Rect2 Button::get_icon_rect() const {
  if (!_current_icon()) return {};
  StyleBoxPtr style = get_theme_stylebox("normal");
  Rect2 rect({}, get_size());
  Rect2 content = style ? style->content_rect(rect) : rect;
  content.size.x -= _reserved_right();
  Vector2 s = _icon_draw_size(content.size.y);
  float x = content.position.x;
  if (_icon_align == HAlignment::Center) x += (content.size.x - s.x) * 0.5f;
  if (_icon_align == HAlignment::Right) x = content.end().x - s.x;
  float y = content.position.y + (content.size.y - s.y) * 0.5f;
  return Rect2(std::floor(x), std::floor(y), s.x, s.y);
}

void Button::_draw(DrawList& list) {
  const Rect2 rect({}, get_size());
  StyleBoxPtr style = get_current_style();
  if (!_flat && style) style->draw(list, rect);
  StyleBoxPtr layout_style = style ? style : get_theme_stylebox("normal");
  Rect2 content = layout_style ? layout_style->content_rect(rect) : rect;
  content.size.x -= _reserved_right();

  Rect2 text_rect = content;
  if (auto icon = _current_icon()) {
    Rect2 ir = get_icon_rect();
    list.draw_texture_rect(icon, ir, false, get_current_icon_color());
    if (!_text.empty() && _icon_align != HAlignment::Center) {
      float used = ir.size.x + get_theme_constant("h_separation");
      text_rect.size.x -= used;
      if (_icon_align == HAlignment::Left) text_rect.position.x += used;
    }
  }
  _drawn_text.clear();
  if (!_text.empty()) {
    const auto& font = get_font();
    float w = 0;
    const bool cut = _clip_text || _overrun != TextOverrun::None;
    _drawn_text = fit_text_line(*font, utf8_decode(_text), cut ? text_rect.size.x : 0, _overrun, &w);
    float x = text_rect.position.x;
    if (_text_align == HAlignment::Center) x += (text_rect.size.x - w) * 0.5f;
    if (_text_align == HAlignment::Right) x = text_rect.end().x - w;
    float y = text_rect.position.y + (text_rect.size.y - font->line_height()) * 0.5f + font->ascent();
    list.draw_text(font, Vector2(std::floor(x), std::floor(y)), _drawn_text, font->size(), get_current_font_color(),
                   std::max(0, get_theme_constant("outline_size")), get_theme_color("font_outline_color"));
  }
  if (has_focus()) {
    if (StyleBoxPtr focus = get_theme_stylebox("focus")) focus->draw(list, rect);
  }
}

}  // namespace engine
