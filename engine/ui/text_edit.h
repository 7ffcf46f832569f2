#pragma once
#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/text_field_base.h"

namespace engine {

// A multi-line text field (mail bodies): the LineEditModel's keys, Enter
// inserting a line break, lines wrapped at the field's width. Like
// LineEdit, only the player's edits emit text_changed.
//
// Theme (type "TextEdit"): styles normal, focus, read_only; colours
// font_color, font_placeholder_color, selection_color, caret_color;
// constant line_spacing; font, font_size.
class TextEdit : public TextFieldBase {
 public:
  explicit TextEdit(std::string name = {});
  std::string_view get_class() const override { return "TextEdit"; }

  void insert_text_at_caret(std::string_view text);
  void set_max_length(int code_points) { _model.set_max_length(code_points); }
  void set_wrap_mode(text::Autowrap mode);
  text::Autowrap get_wrap_mode() const { return _wrap; }

  // After layout at the current width.
  int get_line_count() const;

  Signal<> text_changed;

  void _gui_input(InputEvent& event) override;
  TextFieldKind _text_field_kind() const override { return TextFieldKind::MultiLine; }
  Vector2 _get_minimum_size() const override;
  void _resized() override;

 protected:
  void _draw(DrawList& list) override;
  void _text_replaced() override { _dirty = true; }

 private:
  void _user_changed() override;
  const text::TextLayout& _layout() const;
  Rect2 _content_rect() const;

  text::Autowrap _wrap = text::Autowrap::WordSmart;
  mutable text::TextLayout _lay;
  mutable bool _dirty = true;
  mutable float _laid_width = -1;
};

}  // namespace engine
