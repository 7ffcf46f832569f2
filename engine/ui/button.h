#pragma once
#include <memory>
#include <string>

#include "engine/ui/alignment.h"
#include "engine/ui/base_button.h"
#include "engine/ui/themed_font.h"

namespace engine {

class Texture;

// A push or toggle button with a caption and an optional icon. Theme items
// (type "Button"): styles normal, hover, pressed, hover_pressed, disabled,
// focus (drawn over the others while focused); colours font_color,
// font_hover_color, font_pressed_color, font_hover_pressed_color,
// font_focus_color, font_disabled_color, font_outline_color and the same
// icon_*_color set (icon_normal_color...); constants h_separation,
// outline_size, icon_max_width; font "font", size "font_size".
class Button : public BaseButton {
 public:
  explicit Button(std::string name = {}, std::string text = {});
  std::string_view get_class() const override { return "Button"; }

  void set_text(std::string text);
  const std::string& get_text() const { return _text; }
  void set_button_icon(std::shared_ptr<Texture> icon);
  const std::shared_ptr<Texture>& get_button_icon() const { return _icon; }
  void set_icon_alignment(HAlignment a);
  HAlignment get_icon_alignment() const { return _icon_align; }
  void set_text_alignment(HAlignment a);
  HAlignment get_text_alignment() const { return _text_align; }
  // Widest the icon may be drawn (height follows); 0 = the theme's
  // icon_max_width, and 0 there means the icon's own size.
  void set_icon_max_width(int px);
  int get_icon_max_width() const;
  // Scale the icon to the content height instead of its own size.
  void set_expand_icon(bool on);
  bool is_expand_icon() const { return _expand_icon; }
  // No style box in any state (focus ring still drawn).
  void set_flat(bool on);
  bool is_flat() const { return _flat; }
  // The caption no longer widens the button; it is cut instead.
  void set_clip_text(bool on);
  bool is_clipping_text() const { return _clip_text; }
  void set_text_overrun_behavior(TextOverrun o);
  TextOverrun get_text_overrun_behavior() const { return _overrun; }

  // The style box, font colour and icon colour of the current state.
  StyleBoxPtr get_current_style() const;
  Color get_current_font_color() const;
  Color get_current_icon_color() const;
  const std::shared_ptr<text::Font>& get_font() const { return _font.get(*this, "font", "font_size"); }
  // Where the icon is drawn in the last layout (empty when none).
  Rect2 get_icon_rect() const;
  // The caption as last drawn (cut when clipped).
  const std::string& get_drawn_text() const { return _drawn_text; }

  Vector2 _get_minimum_size() const override;
  void _theme_changed() override;
  void _resized() override { queue_redraw(); }

 protected:
  void _draw(DrawList& list) override;
  // Room taken at the right of the content (OptionButton's arrow).
  virtual float _reserved_right() const { return 0; }
  // The icon drawn now (check boxes pick one per state).
  virtual std::shared_ptr<Texture> _current_icon() const { return _icon; }
  Vector2 _icon_draw_size(float content_height) const;

 private:
  void _changed();

  std::string _text;
  std::shared_ptr<Texture> _icon;
  HAlignment _icon_align = HAlignment::Left;
  HAlignment _text_align = HAlignment::Center;
  int _icon_max_width = 0;
  bool _expand_icon = false;
  bool _flat = false;
  bool _clip_text = false;
  TextOverrun _overrun = TextOverrun::None;
  ThemedFont _font;
  std::string _drawn_text;
};

}  // namespace engine
