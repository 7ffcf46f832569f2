/*
 * Lays text out on demand and draws it with its style box, shadow and outline. Setters that affect
 * the layout go through _changed, which marks it dirty and asks for a new minimum size and a
 * redraw. Measuring, line queries and drawing all go through get_layout, which rebuilds only when
 * the layout is dirty or the width differs. The decoded text and the layout are rebuilt together,
 * since the line offsets index into that text.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"
#include "engine/text/font.h"

namespace engine {

Label::Label(std::string name, std::string text) : Control(std::move(name)), _text(std::move(text)) {
  set_mouse_filter(MouseFilter::Ignore);
}

void Label::_changed() {
  _layout_dirty = true;
  update_minimum_size();
  queue_redraw();
}

void Label::set_text(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  _changed();
}

std::string Label::get_displayed_text() const { return _uppercase ? utf8_upper(_text) : _text; }

// Alignment is applied while drawing, so the layout and the minimum size stay valid and a redraw
// is enough.
void Label::set_horizontal_alignment(HAlignment a) {
  _halign = a;
  queue_redraw();
}
void Label::set_vertical_alignment(VAlignment a) {
  _valign = a;
  queue_redraw();
}
void Label::set_autowrap_mode(text::Autowrap mode) {
  if (mode == _autowrap) return;
  _autowrap = mode;
  _changed();
}
void Label::set_text_overrun_behavior(TextOverrun o) {
  if (o == _overrun) return;
  _overrun = o;
  _changed();
}
void Label::set_max_width(float width) {
  width = std::max(0.0f, width);
  if (width == _max_width) return;
  _max_width = width;
  _changed();
}
void Label::set_clip_text(bool on) {
  if (on == _clip_text) return;
  _clip_text = on;
  _changed();
}
void Label::set_max_lines_visible(int lines) {
  lines = std::max(0, lines);
  if (lines == _max_lines) return;
  _max_lines = lines;
  _changed();
}
void Label::set_uppercase(bool on) {
  if (on == _uppercase) return;
  _uppercase = on;
  _changed();
}

void Label::_theme_changed() {
  // A theme that changes colours or boxes keeps the text as laid out: only
  // another font lays it out again. Held here, the old font cannot be
  // freed and its address reused by the new one.
  const std::shared_ptr<text::Font> laid = _layout_dirty ? nullptr : _font.last();
  _font.reset();
  // If the layout was already dirty, laid is null and the full path through _changed runs.
  if (laid && get_font() == laid) {
    queue_redraw();  // the minimum size is asked for again by the theme change itself
    return;
  }
  _changed();
}

void Label::_resized() {
  // Wrapped and cut text depends on the width; whole text does not.
  if (!_fits_text()) {
    _layout_dirty = true;
    // With wrapping, a narrower box can mean more lines and so a taller label; without it the
    // width leaves the minimum size alone.
    if (_autowrap != text::Autowrap::Off) update_minimum_size();
    queue_redraw();
  }
}

bool Label::_fits_text() const {
  return _autowrap == text::Autowrap::Off && _overrun == TextOverrun::None && !_clip_text;
}

const std::shared_ptr<text::Font>& Label::get_font() const { return _font.get(*this, "font", "font_size"); }

static Vector2 style_min(const StyleBoxPtr& s) { return s ? s->get_minimum_size() : Vector2(); }

void Label::_ensure_layout(float width) const {
  // Padding wider than the box gives a negative width; it becomes 0, which stands for no limit.
  if (!_fits_text() && width <= 0) width = 0;  // no room known yet: lay out unbounded
  if (!_layout_dirty && width == _layout_width) return;
  _layout_dirty = false;
  _layout_width = width;
  _shown = utf8_decode(get_displayed_text());
  text::LayoutOptions opt;
  const bool bounded = _max_width > 0.0f && _autowrap == text::Autowrap::Off;
  // The maximum width counts only without wrapping. With a maximum of 200, a label that fits its
  // text is limited to 200, while a clipping one in a box 150 wide gets 150.
  opt.width = _fits_text() ? (bounded ? _max_width : 0.0f) : (bounded && width > 0 ? std::min(width, _max_width) : width);
  opt.autowrap = _autowrap;
  opt.max_lines = _max_lines;
  // A maximum width turns the ellipsis on even when the overrun behavior is None.
  opt.ellipsis = _overrun == TextOverrun::Ellipsis || bounded;
  text::layout_text(*get_font(), _shown, opt, _layout);
}

// The width is what remains beside the style box's own minimum. The returned reference is to the
// cached member, so a later rebuild changes what it shows.
const text::TextLayout& Label::get_layout() const {
  _ensure_layout(get_size().x - style_min(get_theme_stylebox("normal")).x);
  return _layout;
}

int Label::get_line_count() const { return get_layout().total_lines; }
int Label::get_visible_line_count() const { return static_cast<int>(get_layout().lines.size()); }

float Label::get_line_height() const { return get_font()->line_height(); }

// Spacing goes between lines only: 3 lines of height 20 with spacing 4 take 60 + 8 = 68.
static float lines_height(int n, float lh, float spacing) { return n <= 0 ? 0.0f : n * lh + (n - 1) * spacing; }

Vector2 Label::_get_minimum_size() const {
  const Vector2 sm = style_min(get_theme_stylebox("normal"));
  const text::TextLayout& l = get_layout();
  const float spacing = static_cast<float>(get_theme_constant("line_spacing"));
  // Empty text still counts as one line, so the label does not collapse when its text is cleared.
  int n = std::max<int>(1, static_cast<int>(l.lines.size()));
  if (_text.empty() || _clip_text) n = 1;  // a clipping label asks for one line
  float h = lines_height(n, l.line_height, spacing);
  float w = _fits_text() ? std::ceil(l.width) : 0.0f;
  // An unwrapped label with ellipsis keeps room for at least the ellipsis itself.
  if (!_fits_text() && _overrun == TextOverrun::Ellipsis && _autowrap == text::Autowrap::Off)
    w = std::ceil(get_font()->advance(text::ELLIPSIS));
  return {w + sm.x, std::ceil(h) + sm.y};
}

std::vector<std::string> Label::get_visible_lines() const {
  std::vector<std::string> out;
  // This call must come before _shown is read, as it may rebuild both.
  const text::TextLayout& l = get_layout();
  for (const text::TextLine& line : l.lines) {
    std::string s = utf8_encode(std::u32string_view(_shown).substr(line.start, line.end - line.start));
    if (line.ellipsis) utf8_append(s, text::ELLIPSIS);
    out.push_back(std::move(s));
  }
  return out;
}

void Label::_draw(DrawList& list) {
  const Rect2 rect({}, get_size());
  StyleBoxPtr style = get_theme_stylebox("normal");
  if (style) style->draw(list, rect);
  const Rect2 content = style ? style->content_rect(rect) : rect;
  const text::TextLayout& l = get_layout();
  if (l.lines.empty() || _shown.empty()) return;

  const auto& font = get_font();
  const float spacing = static_cast<float>(get_theme_constant("line_spacing"));
  const float lh = l.line_height;
  int count = static_cast<int>(l.lines.size());
  if (_clip_text) {
    // Only whole lines that fit the box.
    int fit = static_cast<int>(std::floor((content.size.y + spacing) / (lh + spacing) + 0.001f));
    // With a height of 50, lines of 20 and spacing 4, 54 / 24 gives 2 lines. The small addition
    // keeps an exact fit from rounding down to one line less, and a box too low for a single line
    // draws none.
    count = std::clamp(fit, 0, count);
  }
  // Uses the reduced count, so vertical alignment places only the lines that are really drawn.
  const float total = lines_height(count, lh, spacing);
  float y = content.position.y;
  if (_valign == VAlignment::Center) y += std::floor((content.size.y - total) * 0.5f);
  if (_valign == VAlignment::Bottom) y += content.size.y - total;

  const Color color = has_theme_color("font_color") ? get_theme_color("font_color") : Color::white();
  const Color outline_color = get_theme_color("font_outline_color");
  const int outline = std::max(0, get_theme_constant("outline_size"));
  const Color shadow = has_theme_color("font_shadow_color") ? get_theme_color("font_shadow_color") : Color(0, 0, 0, 0);
  const Vector2 shadow_offset(static_cast<float>(get_theme_constant("shadow_offset_x")),
                              static_cast<float>(get_theme_constant("shadow_offset_y")));
  const float align = _halign == HAlignment::Left ? 0.0f : _halign == HAlignment::Center ? 0.5f : 1.0f;

  std::string line_text;
  for (int i = 0; i < count; ++i) {
    const text::TextLine& line = l.lines[i];
    int end = line.end;
    float width = line.width;
    // Lines that carry an ellipsis were already shortened by the layout and are not cut again.
    if (_clip_text && !line.ellipsis && width > content.size.x) {
      // Cut at the last code point that still fits.
      float w = 0;
      end = line.start;
      for (int k = line.start; k < line.end; ++k) {
        float a = font->advance(_shown[k]);
        if (w + a > content.size.x + 0.001f) break;
        w += a;
        end = k + 1;
      }
      width = w;
    }
    line_text = utf8_encode(std::u32string_view(_shown).substr(line.start, end - line.start));
    if (line.ellipsis) utf8_append(line_text, text::ELLIPSIS);
    const float x = content.position.x + std::floor((content.size.x - width) * align);
    const Vector2 baseline(x, y + l.ascent + i * (lh + spacing));
    // Without a theme colour the shadow has zero alpha and is skipped. It is drawn first so that
    // the text covers it.
    if (shadow.a > 0)
      list.draw_text(font, baseline + shadow_offset, line_text, font->size(), shadow, outline, shadow);
    list.draw_text(font, baseline, line_text, font->size(), color, outline, outline_color);
  }
}

}  // namespace engine
