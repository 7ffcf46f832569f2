/*
 * Edits and paints multi-line text on top of the shared editing model. Input changes the model,
 * then _user_changed marks the layout stale, asks for a redraw and emits text_changed; _layout
 * rebuilds the lines when they are next needed. Clicks, drawing and the line count read that one
 * cached layout, whose lines hold start and end positions in the model's UTF-32 text. Code that
 * changes the text, font or wrap mode must therefore set _dirty, while _layout notices a new width
 * by itself.
 */
#include "engine/ui/text_edit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"
#include "engine/text/font.h"

namespace engine {

TextEdit::TextEdit(std::string name) : TextFieldBase(std::move(name), true) {
  set_clip_contents(true);
  focus_entered.connect(this, [this] { queue_redraw(); });
  focus_exited.connect(this, [this] {
    // The selection ends with the focus, so coming back to the field does not restore it.
    _model.deselect();
    queue_redraw();
  });
}

void TextEdit::insert_text_at_caret(std::string_view text) {
  if (!_editable) return;
  const std::string before = _model.text();
  _model.insert(text);
  // The text is compared because an insert may leave it as it was, for example an empty one; that
  // emits nothing.
  if (_model.text() != before) _user_changed();
}

void TextEdit::set_wrap_mode(text::Autowrap mode) {
  _wrap = mode;
  _dirty = true;
  queue_redraw();
}
void TextEdit::_resized() {
  _dirty = true;
  queue_redraw();
}

void TextEdit::_user_changed() {
  _dirty = true;
  queue_redraw();
  text_changed.emit();
}

Rect2 TextEdit::_content_rect() const {
  const Rect2 rect({}, get_size());
  StyleBoxPtr s = _frame_style();
  return s ? s->content_rect(rect) : rect;
}

const text::TextLayout& TextEdit::_layout() const {
  const float w = _content_rect().size.x;
  // The width is checked besides the flag because the frame's margins can change it without a
  // resize, as when the field becomes read-only and takes another style.
  if (_dirty || w != _laid_width) {
    _dirty = false;
    _laid_width = w;
    text::LayoutOptions opt;
    // Wrapping gets a width of at least 1, so a field narrower than its margins does not pass the
    // 0 used for no wrapping.
    opt.width = _wrap == text::Autowrap::Off ? 0.0f : std::max(1.0f, w);
    opt.autowrap = _wrap;
    text::layout_text(*_font.get(*this, "font", "font_size"), _model.text32(), opt, _lay);
  }
  return _lay;
}

int TextEdit::get_line_count() const { return static_cast<int>(_layout().lines.size()); }

void TextEdit::_gui_input(InputEvent& e) {
  if (e.type == InputType::MouseButton && e.button == MOUSE_LEFT && e.pressed) {
    accept_event();
    if (!has_focus()) grab_focus();
    // Caret to the nearest place on the line under the pointer.
    const auto& lay = _layout();
    const auto& font = _font.get(*this, "font", "font_size");
    const Rect2 c = _content_rect();
    // The same line step as in _draw; the two must match for a click to land on the line the
    // player sees.
    const float lh = lay.line_height + get_theme_constant("line_spacing");
    if (!lay.lines.empty() && lh > 0) {
      int li = std::clamp(static_cast<int>((e.local_y - c.position.y) / lh), 0, static_cast<int>(lay.lines.size()) - 1);
      const auto& line = lay.lines[li];
      float x = c.position.x;
      // Stays at the line's end when the pointer is right of every character's middle.
      int col = line.end;
      for (int i = line.start; i < line.end; ++i) {
        float a = font->advance(_model.text32()[i]);
        // The middle of a character decides the side: for one 10 wide starting at x 30, a click at
        // 34 puts the caret before it, while 36 moves on to the next.
        if (e.local_x < x + a * 0.5f) {
          col = i;
          break;
        }
        x += a;
      }
      _model.set_caret(col);
    }
    queue_redraw();
    return;
  }
  if (!has_focus()) return;
  if (e.type == InputType::Text) {
    accept_event();
    insert_text_at_caret(e.text);
    return;
  }
  if (e.type != InputType::Key || !e.pressed) return;
  switch (_edit_key(e)) {
    case LineEditModel::KeyResult::Submit:
      accept_event();
      queue_redraw();
      return;
    case LineEditModel::KeyResult::Ignored: break;
    // Changed and Moved end here, as _edit_key has already accepted the event.
    default: return;
  }
  // The key is only swallowed here; the character is inserted by the Text branch above.
  if (_types_text(e)) accept_event();
}

Vector2 TextEdit::_get_minimum_size() const {
  StyleBoxPtr s = get_theme_stylebox("normal");
  Vector2 sm = s ? s->get_minimum_size() : Vector2();
  // One line high whatever the text, so typing more lines does not make the field grow.
  return {sm.x, std::ceil(_font.get(*this, "font", "font_size")->line_height()) + sm.y};
}

void TextEdit::_draw(DrawList& list) {
  const Rect2 rect({}, get_size());
  if (StyleBoxPtr style = _frame_style()) style->draw(list, rect);
  const Rect2 c = _content_rect();
  const auto& font = _font.get(*this, "font", "font_size");
  const auto& lay = _layout();
  const float lh = lay.line_height + get_theme_constant("line_spacing");
  const std::u32string& t = _model.text32();
  if (t.empty() && !_placeholder.empty()) {
    Color pc = has_theme_color("font_placeholder_color") ? get_theme_color("font_placeholder_color")
                                                         : Color(1, 1, 1, 0.6f);
    list.draw_text(font, Vector2(c.position.x, c.position.y + lay.ascent), _placeholder, font->size(), pc);
  }
  const Color fc = has_theme_color("font_color") ? get_theme_color("font_color") : Color::white();
  const bool focused = has_focus();
  for (size_t li = 0; li < lay.lines.size(); ++li) {
    const auto& line = lay.lines[li];
    const float top = c.position.y + li * lh;
    // Lines run downwards, so once one starts below the content the rest do too. One that is
    // partly inside is still drawn.
    if (top > c.end().y) break;
    if (focused && _model.has_selection()) {
      // The selection is cut to this line: 3 to 12 on a line spanning 5 to 10 highlights 5 to 10.
      // On a line it does not touch, a is not below b and nothing is drawn.
      int a = std::max(line.start, _model.selection_from()), b = std::min(line.end, _model.selection_to());
      if (a < b) {
        float x0 = font->string_width(std::u32string_view(t).substr(line.start, a - line.start));
        float x1 = font->string_width(std::u32string_view(t).substr(line.start, b - line.start));
        Color sc = has_theme_color("selection_color") ? get_theme_color("selection_color") : Color(0.3f, 0.5f, 1, 0.5f);
        list.draw_rect(Rect2(c.position.x + x0, top, x1 - x0, lay.line_height), sc);
      }
    }
    list.draw_text(font, Vector2(c.position.x, top + lay.ascent),
                   utf8_encode(std::u32string_view(t).substr(line.start, line.end - line.start)), font->size(), fc);
  }
  if (focused && _editable) {
    // The caret sits on the last line that starts at or before it.
    int caret = _model.caret();
    size_t li = 0;
    for (size_t k = 0; k < lay.lines.size(); ++k)
      if (lay.lines[k].start <= caret) li = k;
    float x = 0, top = c.position.y;
    if (!lay.lines.empty()) {
      const auto& line = lay.lines[li];
      // A caret beyond the line's end but before the next line's start is held at the end.
      x = font->string_width(std::u32string_view(t).substr(line.start, std::max(0, std::min(caret, line.end) - line.start)));
      top += li * lh;
    }
    Color cc = has_theme_color("caret_color") ? get_theme_color("caret_color") : Color::white();
    list.draw_rect(Rect2(std::floor(c.position.x + x), top, 1, font->line_height()), cc);
  }
  if (focused)
    if (StyleBoxPtr f = get_theme_stylebox("focus")) f->draw(list, rect);
}

}  // namespace engine
