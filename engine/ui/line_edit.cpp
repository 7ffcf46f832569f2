/*
 * Runs a one-line text field: it turns pointer, key, text and clipboard input into changes of
 * _model, which holds the text, caret and selection. Typed and pasted text both pass through
 * _typed, which reports changes and rejected characters by signal. Measuring and drawing use the
 * string from _shown32, which has one code point for each in the model, so columns mean the same
 * in both. Drawing also updates _scroll, which _column_at then uses to map a pointer position to a
 * column.
 */
#include "engine/ui/line_edit.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_stdinc.h>

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/core/utf8.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace engine {

LineEdit::LineEdit(std::string name) : TextFieldBase(std::move(name), false) {
  focus_entered.connect(this, [this] { _on_focus_entered(); });
  focus_exited.connect(this, [this] { _on_focus_exited(); });
}

// Takes the same path as typing, so it does nothing in a read-only field, and it emits
// text_changed.
void LineEdit::insert_text_at_caret(std::string_view text) { _typed(text); }

void LineEdit::set_secret(bool on) {
  _secret = on;
  queue_redraw();
}
void LineEdit::set_secret_character(std::string ch) {
  // An empty string falls back to the bullet, because _shown32 takes the first code point of the
  // decoded mask and needs one to exist.
  _secret_char = ch.empty() ? std::string("\u2022") : first_char(ch);
  queue_redraw();
}
void LineEdit::set_max_length(int code_points) {
  _model.set_max_length(code_points);
  queue_redraw();
}
void LineEdit::set_clear_button_enabled(bool on) {
  _clear_button = on;
  update_minimum_size();
  queue_redraw();
}
void LineEdit::set_alignment(HAlignment a) {
  _align = a;
  queue_redraw();
}
void LineEdit::select(int from, int to) {
  _model.select(from, to);
  queue_redraw();
}
void LineEdit::deselect() {
  _model.deselect();
  queue_redraw();
}
CursorShape LineEdit::get_cursor_shape(Vector2 local) const {
  if (_clear_button && get_clear_button_rect().has_point(local)) return CursorShape::Arrow;
  return Control::get_cursor_shape(local);
}

void LineEdit::_on_focus_entered() {
  if (_select_all_on_focus) _model.select_all();
  // The Gui gives focus on press before the press reaches us: remember the
  // frame so that press does not undo the selection.
  _focus_frame = get_tree() ? get_tree()->process_frames() + 1 : 0;
  if (_editable && _vk_enabled) platform().show_virtual_keyboard(_vk);
  queue_redraw();
}

// Ending the drag here keeps later pointer motion from selecting again in a field that has lost
// focus.
void LineEdit::_on_focus_exited() {
  _model.deselect();
  _selecting = false;
  if (_vk_enabled) platform().hide_virtual_keyboard();
  queue_redraw();
}

// Call this after the model has changed, since listeners are handed the text as it stands now.
void LineEdit::_user_changed() {
  queue_redraw();
  text_changed.emit(_model.text());
}

void LineEdit::_typed(std::string_view text) {
  if (!_editable) return;
  // The selection is left out because the insertion replaces it. With 5 code points, 2 of them
  // selected, before is 3; if the length is 6 after inserting "abcdef", 3 were taken and "def" is
  // reported as rejected.
  const int before = _model.length() - (_model.selection_to() - _model.selection_from());
  const std::string before_text = _model.text();
  std::u32string add = utf8_decode(text);
  const bool changed = _model.insert(text);
  const int inserted = _model.length() - before;
  // Replacing a selection with identical text is not reported as a change.
  if (changed && _model.text() != before_text) _user_changed();
  if (inserted < static_cast<int>(add.size()) && _model.max_length() > 0) {
    std::u32string dropped = add.substr(std::max(0, inserted));
    // Control characters are removed from the report, so a shortfall made up of them alone emits
    // nothing.
    std::erase_if(dropped, [](char32_t c) { return c < 0x20 || c == 0x7F; });
    if (!dropped.empty()) text_change_rejected.emit(utf8_encode(dropped));
  }
}

// The mask is repeated once per code point, so caret and selection columns can be used on the
// result unchanged.
std::u32string LineEdit::_shown32() const {
  if (!_secret) return _model.text32();
  const char32_t mask = utf8_decode(_secret_char).front();
  return std::u32string(_model.text32().size(), mask);
}

std::string LineEdit::get_displayed_text() const { return utf8_encode(_shown32()); }

Rect2 LineEdit::_content_rect() const {
  const Rect2 rect({}, get_size());
  StyleBoxPtr style = _frame_style();
  Rect2 content = style ? style->content_rect(rect) : rect;
  // The button's width is reserved even while the field is empty and no button is drawn, so the
  // text does not shift when the first character arrives.
  if (_clear_button) content.size.x -= get_clear_button_rect().size.x;
  return content;
}

Rect2 LineEdit::get_clear_button_rect() const {
  if (!_clear_button) return {};
  auto icon = get_theme_icon("clear");
  const auto& font = _font.get(*this, "font", "font_size");
  Vector2 s = icon ? icon->size() : Vector2(std::ceil(font->line_height()), std::ceil(font->line_height()));
  const Rect2 rect({}, get_size());
  StyleBoxPtr style = get_theme_stylebox("normal");
  float right = style ? style->get_margin(SIDE_RIGHT) : 0;
  // Placed against the right margin and centred vertically: in a field of 200 by 30 with margin 6,
  // a 16 pixel icon lands at x 178, y 7.
  return Rect2(rect.size.x - right - s.x, std::floor((rect.size.y - s.y) * 0.5f), s.x, s.y);
}

float LineEdit::_x_of(const std::u32string& shown, int column) const {
  const auto& font = _font.get(*this, "font", "font_size");
  return font->string_width(std::u32string_view(shown).substr(0, std::clamp<size_t>(column, 0, shown.size())));
}

// Finds the gap between characters nearest to the pointer. The origin follows the scroll and
// alignment used in _draw, so change both together.
int LineEdit::_column_at(float local_x) const {
  const std::u32string shown = _shown32();
  const auto& font = _font.get(*this, "font", "font_size");
  const Rect2 content = _content_rect();
  const float total = font->string_width(shown);
  float origin = content.position.x - _scroll;
  if (_align == HAlignment::Center && total < content.size.x) origin += (content.size.x - total) * 0.5f;
  if (_align == HAlignment::Right && total < content.size.x) origin += content.size.x - total;
  float x = origin;
  for (size_t i = 0; i < shown.size(); ++i) {
    float a = font->advance(shown[i]);
    // The middle of each glyph decides: with glyphs 10 wide starting at 0, x 14 gives column 1 and
    // x 16 gives column 2.
    if (local_x < x + a * 0.5f) return static_cast<int>(i);
    x += a;
  }
  return static_cast<int>(shown.size());
}

// Pointer input is handled before the focus check, since a press is what may bring the focus; text
// and keys need it already.
void LineEdit::_gui_input(InputEvent& e) {
  if (e.type == InputType::MouseButton && e.button == MOUSE_LEFT) {
    accept_event();
    if (!e.pressed) {
      _selecting = false;
      return;
    }
    const Vector2 local(e.local_x, e.local_y);
    // Clearing returns before the focus code, so this press neither takes the focus nor moves the
    // caret.
    if (_clear_button && !_model.text32().empty() && get_clear_button_rect().has_point(local) && _editable) {
      _model.set_text("");
      _user_changed();
      return;
    }
    const bool had_focus = has_focus();
    if (!had_focus) grab_focus();
    // The stored frame is one higher than the real one, so that 0 can mean none. Focus gained in
    // frame 41 stores 42, and a press in that same frame matches 41 + 1. It is reset afterwards,
    // so the next press places the caret.
    const bool focused_now = !had_focus || (get_tree() && _focus_frame == get_tree()->process_frames() + 1);
    _focus_frame = 0;
    if (focused_now && _select_all_on_focus) {
      _model.select_all();
      queue_redraw();
      return;
    }
    const int col = _column_at(local.x);
    if (e.double_click) {
      _model.select_all();
    } else if (e.mods.shift) {
      // Shift extends from the end of the selection opposite the caret. With 2 to 5 selected and
      // the caret at 5, a click at column 8 selects from 2 to 8; with no selection the caret is
      // the fixed end.
      _model.select(_model.has_selection() ? (_model.caret() == _model.selection_to() ? _model.selection_from()
                                                                                       : _model.selection_to())
                                           : _model.caret(),
                    col);
    } else {
      // A plain press drops the selection start here, and motion then selects between this column
      // and the pointer.
      _model.set_caret(col);
      _selecting = true;
      _select_from = col;
    }
    queue_redraw();
    return;
  }
  // The mask is checked as well as the flag, so motion without the button held does not extend the
  // selection.
  if (e.type == InputType::MouseMotion && _selecting && (e.button_mask & 1)) {
    _model.select(_select_from, _column_at(e.local_x));
    queue_redraw();
    accept_event();
    return;
  }
  if (!has_focus()) return;
  if (e.type == InputType::Text) {
    accept_event();
    _typed(e.text);
    return;
  }
  if (e.type != InputType::Key || !e.pressed) return;
  // Handled ahead of _edit_key and accepted even when nothing is copied or pasted, so the keys do
  // not bubble to a parent. Combinations that include Alt go on to _edit_key.
  if (e.mods.ctrl && !e.mods.alt && (e.keycode == SDLK_c || e.keycode == SDLK_x || e.keycode == SDLK_v)) {
    accept_event();
    _clipboard_key(e.keycode);
    return;
  }
  switch (_edit_key(e)) {
    case LineEditModel::KeyResult::Submit:
      accept_event();
      text_submitted.emit(_model.text());
      return;
    // Ignored keys go on to the check below, which accepts printable keys and Up or Down, so that
    // a parent does not act on them while the user is typing.
    case LineEditModel::KeyResult::Ignored: break;
    default: return;
  }
  // Printable keys type through Text events.
  if (_types_text(e) || e.keycode == SDLK_UP || e.keycode == SDLK_DOWN) accept_event();
}

void LineEdit::_clipboard_key(int keycode) {
  if (keycode == SDLK_v) {
    if (!_editable || !SDL_HasClipboardText()) return;
    // SDL hands over a buffer that the caller must release with SDL_free, so the text is copied
    // first. Pasting through _typed applies the same limits as typing.
    char* raw = SDL_GetClipboardText();
    std::string pasted = raw ? raw : "";
    SDL_free(raw);
    _typed(pasted);
    return;
  }
  // A secret never leaves the field, not even through the clipboard.
  if (_secret || !_model.has_selection()) return;
  SDL_SetClipboardText(_model.selected_text().c_str());
  // Cutting copies before it deletes. In a read-only field it only copies.
  if (keycode == SDLK_x && _editable && _model.delete_selection()) _user_changed();
}

Vector2 LineEdit::_get_minimum_size() const {
  StyleBoxPtr style = get_theme_stylebox("normal");
  Vector2 sm = style ? style->get_minimum_size() : Vector2();
  const auto& font = _font.get(*this, "font", "font_size");
  int chars = has_theme_constant("minimum_character_width") ? get_theme_constant("minimum_character_width") : 4;
  // The width comes from a character count and not from the text, so typing never resizes the
  // field. An M 11.2 wide and 4 characters give 45.
  float w = std::ceil(font->advance(U'M') * std::max(0, chars));
  if (_clear_button) w += get_clear_button_rect().size.x;
  return {w + sm.x, std::ceil(font->line_height()) + sm.y};
}

// Returns a half-open range of columns, with half a pixel of tolerance on both sides. With glyphs
// 10 wide, a box from 0 to 35 and origin -12, glyphs 0 and 1 start left of the box and glyph 4
// would end at 38, so the result is 2 to 4.
std::pair<int, int> LineEdit::_visible_span(const std::u32string& shown, float origin, const Rect2& content) const {
  // Only whole glyphs inside the content box are drawn: text wider than
  // the field never spills over its border or the panel around it.
  const float left = content.position.x - 0.5f, right = content.position.x + content.size.x + 0.5f;
  const int n = static_cast<int>(shown.size());
  int first = 0;
  while (first < n && origin + _x_of(shown, first) < left) ++first;
  int last = first;
  while (last < n && origin + _x_of(shown, last + 1) <= right) ++last;
  return {first, last};
}

void LineEdit::_draw(DrawList& list) {
  const Rect2 rect({}, get_size());
  StyleBoxPtr style = _frame_style();
  if (style) style->draw(list, rect);
  // The focus look goes under the text and caret, so a filled one can
  // never hide what is typed.
  if (has_focus())
    if (StyleBoxPtr f = get_theme_stylebox("focus")) f->draw(list, rect);
  const Rect2 content = _content_rect();
  const auto& font = _font.get(*this, "font", "font_size");
  const std::u32string shown = _shown32();
  const bool focused = has_focus();
  const float baseline_y = std::floor(content.position.y + (content.size.y - font->line_height()) * 0.5f + font->ascent());

  // Keep the caret inside the box.
  const float total = font->string_width(shown);
  const float caret_x = _x_of(shown, _model.caret());
  if (total <= content.size.x) {
    _scroll = 0;
  } else {
    // Scrolls just far enough to show the caret: at 150 in a box 100 wide the scroll becomes 51,
    // which puts the caret on the last pixel.
    if (caret_x - _scroll > content.size.x - 1) _scroll = caret_x - content.size.x + 1;
    if (caret_x - _scroll < 0) _scroll = caret_x;
    // Pulls the scroll back after text was deleted, so no needless gap stays at the right. The
    // extra pixel leaves room for a caret behind the last character.
    _scroll = std::clamp(_scroll, 0.0f, std::max(0.0f, total - content.size.x + 1));
  }
  float origin = content.position.x - _scroll;
  if (total < content.size.x) {
    if (_align == HAlignment::Center) origin += std::floor((content.size.x - total) * 0.5f);
    if (_align == HAlignment::Right) origin += content.size.x - total;
  }

  if (shown.empty()) {
    if (!_placeholder.empty()) {
      Color pc = has_theme_color("font_placeholder_color") ? get_theme_color("font_placeholder_color")
                                                           : get_theme_color("font_color").with_alpha(0.6f);
      const std::u32string hint = utf8_decode(_placeholder);
      const auto [first, last] = _visible_span(hint, origin, content);
      list.draw_text(font, Vector2(origin + _x_of(hint, first), baseline_y), utf8_encode(hint.substr(first, last - first)),
                     font->size(), pc);
    }
  } else {
    if (focused && _model.has_selection()) {
      // Both ends are limited to the content box, as a selection may reach into text that is
      // scrolled out of view. It is drawn before the text, which stays readable on top.
      float x0 = std::max(content.position.x, origin + _x_of(shown, _model.selection_from()));
      float x1 = std::min(content.position.x + content.size.x, origin + _x_of(shown, _model.selection_to()));
      Color sc = has_theme_color("selection_color") ? get_theme_color("selection_color") : Color(0.3f, 0.5f, 1, 0.5f);
      list.draw_rect(Rect2(x0, baseline_y - font->ascent(), x1 - x0, font->line_height()), sc);
    }
    Color fc = !_editable && has_theme_color("font_uneditable_color") ? get_theme_color("font_uneditable_color")
               : has_theme_color("font_color")                        ? get_theme_color("font_color")
                                                                      : Color::white();
    const auto [first, last] = _visible_span(shown, origin, content);
    list.draw_text(font, Vector2(origin + _x_of(shown, first), baseline_y), utf8_encode(shown.substr(first, last - first)),
                   font->size(), fc);
  }
  // A read-only field can have focus and a selection but shows no caret.
  if (focused && _editable) {
    Color cc = has_theme_color("caret_color") ? get_theme_color("caret_color") : Color::white();
    float cw = std::max(1, has_theme_constant("caret_width") ? get_theme_constant("caret_width") : 1);
    list.draw_rect(Rect2(std::floor(origin + caret_x), baseline_y - font->ascent(), cw, font->line_height()), cc);
  }
  if (_clear_button && !shown.empty()) {
    Rect2 cr = get_clear_button_rect();
    Color cc = has_theme_color("clear_button_color") ? get_theme_color("clear_button_color") : Color::white();
    if (auto icon = get_theme_icon("clear")) {
      list.draw_texture_rect(icon, cr, false, cc);
    } else {
      // A drawn cross when the theme has no icon.
      Rect2 r = cr.grow(-cr.size.x * 0.25f);
      // The cross runs along the diagonals of the inset box: a 16 pixel button inset by 4 on each
      // side leaves 8.
      list.draw_line(r.position, r.end(), cc, 1.5f);
      list.draw_line(Vector2(r.end().x, r.position.y), Vector2(r.position.x, r.end().y), cc, 1.5f);
    }
  }
}

}  // namespace engine
