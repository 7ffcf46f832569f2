#pragma once
#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/alignment.h"
#include "engine/ui/control.h"
#include "engine/ui/themed_font.h"

namespace engine {

// Plain text in a box. Theme items (type "Label"): colours font_color,
// font_outline_color, font_shadow_color; constants outline_size,
// shadow_offset_x, shadow_offset_y, line_spacing; font "font", size
// "font_size"; style box "normal" behind the text.
//
// Minimum size: without wrapping, clipping or ellipsis the label needs its
// whole text ("fit to text"); with them it needs no width of its own, and
// its height follows the lines laid out at its current width (at most
// max_lines_visible; one line when clipping). Lets the mouse through by
// default.
class Label : public Control {
 public:
  explicit Label(std::string name = {}, std::string text = {});
  std::string_view get_class() const override { return "Label"; }

  void set_text(std::string text);
  const std::string& get_text() const { return _text; }
  // The text as drawn (upper-cased when asked).
  std::string get_displayed_text() const;

  void set_horizontal_alignment(HAlignment a);
  HAlignment get_horizontal_alignment() const { return _halign; }
  void set_vertical_alignment(VAlignment a);
  VAlignment get_vertical_alignment() const { return _valign; }
  void set_autowrap_mode(text::Autowrap mode);
  text::Autowrap get_autowrap_mode() const { return _autowrap; }
  void set_text_overrun_behavior(TextOverrun o);
  TextOverrun get_text_overrun_behavior() const { return _overrun; }
  // Fits its text up to `width` (0 = unbounded), then ends the line in "…":
  // the form for text that comes from outside and can be any length.
  void set_max_width(float width);
  float get_max_width() const { return _max_width; }
  // Cuts what does not fit the box (no ellipsis) instead of growing it.
  void set_clip_text(bool on);
  bool is_clipping_text() const { return _clip_text; }
  // 0 = every line.
  void set_max_lines_visible(int lines);
  int get_max_lines_visible() const { return _max_lines; }
  void set_uppercase(bool on);
  bool is_uppercase() const { return _uppercase; }

  // After layout at the current width.
  int get_line_count() const;          // every line of the text
  int get_visible_line_count() const;  // the ones drawn
  float get_line_height() const;
  const text::TextLayout& get_layout() const;
  // Each drawn line as text, the ellipsis included.
  std::vector<std::string> get_visible_lines() const;
  const std::shared_ptr<text::Font>& get_font() const;

  Vector2 _get_minimum_size() const override;
  void _theme_changed() override;
  void _resized() override;

 protected:
  void _draw(DrawList& list) override;

 private:
  void _changed();
  void _ensure_layout(float width) const;
  bool _fits_text() const;

  std::string _text;
  HAlignment _halign = HAlignment::Left;
  VAlignment _valign = VAlignment::Top;
  text::Autowrap _autowrap = text::Autowrap::Off;
  TextOverrun _overrun = TextOverrun::None;
  bool _clip_text = false;
  float _max_width = 0.0f;
  int _max_lines = 0;
  bool _uppercase = false;

  ThemedFont _font;
  mutable std::u32string _shown;
  mutable text::TextLayout _layout;
  mutable bool _layout_dirty = true;
  mutable float _layout_width = -1;
};

}  // namespace engine
