#pragma once
#include <string>
#include <utility>

#include "engine/os/platform.h"
#include "engine/ui/alignment.h"
#include "engine/ui/text_field_base.h"

namespace engine {

// A one-line text field. Keys edit it while it has the focus (see
// LineEditModel for the editing keys); typed text, accents and IME
// compositions arrive as Text events. Only the player's edits emit
// text_changed: set_text and clear never do.
//
// Secret mode draws one secret character per code point; the text itself
// never goes into the draw list, nor to the clipboard (Ctrl+C/X do nothing;
// Ctrl+V pastes).
//
// Theme (type "LineEdit"): styles normal, focus, read_only; colours
// font_color, font_placeholder_color, font_uneditable_color,
// selection_color, caret_color, clear_button_color; constants
// caret_width, minimum_character_width; icon clear; font, font_size.
class LineEdit : public TextFieldBase {
 public:
  explicit LineEdit(std::string name = {});
  std::string_view get_class() const override { return "LineEdit"; }

  // set_text (the base's) leaves the caret where it is when the text is the
  // current one.

  // As if typed at the caret (emits text_changed when something changed).
  void insert_text_at_caret(std::string_view text);

  void set_secret(bool on);
  bool is_secret() const { return _secret; }
  void set_secret_character(std::string ch);  // its first code point; "" restores "•"
  const std::string& get_secret_character() const { return _secret_char; }
  void set_max_length(int code_points);  // 0 = none
  int get_max_length() const { return _model.max_length(); }
  void set_select_all_on_focus(bool on) { _select_all_on_focus = on; }
  bool is_select_all_on_focus() const { return _select_all_on_focus; }
  void set_clear_button_enabled(bool on);
  bool is_clear_button_enabled() const { return _clear_button; }
  void set_context_menu_enabled(bool on) { _context_menu = on; }
  bool is_context_menu_enabled() const { return _context_menu; }
  void set_virtual_keyboard_type(KeyboardKind k) { _vk = k; }
  KeyboardKind get_virtual_keyboard_type() const { return _vk; }
  void set_virtual_keyboard_enabled(bool on) { _vk_enabled = on; }
  void set_alignment(HAlignment a);
  HAlignment get_alignment() const { return _align; }

  void caret_to_end() { set_caret_column(_model.length()); }
  void select(int from, int to);
  void deselect();
  bool has_selection() const { return _model.has_selection(); }

  // What the field draws as its text: the mask in secret mode, the text
  // otherwise, "" when showing the placeholder.
  std::string get_displayed_text() const;
  Rect2 get_clear_button_rect() const;

  Signal<std::string> text_changed;
  Signal<std::string> text_submitted;
  // A typed or pasted text was cut by the max length; gets what was dropped.
  Signal<std::string> text_change_rejected;

  void _gui_input(InputEvent& event) override;
  TextFieldKind _text_field_kind() const override { return TextFieldKind::SingleLine; }
  Vector2 _get_minimum_size() const override;
  void _resized() override { queue_redraw(); }
  CursorShape get_cursor_shape(Vector2 local) const override;

 protected:
  void _draw(DrawList& list) override;

 private:
  void _user_changed() override;
  void _typed(std::string_view text);
  void _clipboard_key(int keycode);
  std::u32string _shown32() const;
  float _x_of(const std::u32string& shown, int column) const;
  int _column_at(float local_x) const;
  // [first, last) of the code points of `shown` wholly inside `content`.
  std::pair<int, int> _visible_span(const std::u32string& shown, float origin, const Rect2& content) const;
  Rect2 _content_rect() const;
  void _on_focus_entered();
  void _on_focus_exited();

  bool _secret = false;
  std::string _secret_char = "\u2022";
  bool _select_all_on_focus = false;
  bool _clear_button = false;
  bool _context_menu = true;
  bool _vk_enabled = true;
  KeyboardKind _vk = KeyboardKind::Default;
  HAlignment _align = HAlignment::Left;
  float _scroll = 0;  // pixels the text is shifted left to keep the caret shown
  bool _selecting = false;
  int _select_from = 0;
  uint64_t _focus_frame = 0;  // process frame + 1 of the last focus gain
};

}  // namespace engine
