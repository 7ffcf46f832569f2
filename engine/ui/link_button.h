#pragma once
#include <string>

#include "engine/ui/base_button.h"
#include "engine/ui/themed_font.h"

namespace engine {

enum class LinkUnderline : uint8_t { Always, OnHover, Never };

// Text that acts as a link: underlined (always, by default), and when it
// has a `uri`, pressing it opens that address through the platform, which
// refuses anything but https. Theme (type "LinkButton"): font_color,
// font_hover_color, font_pressed_color, font_focus_color,
// font_disabled_color; constant underline_spacing; font, font_size.
class LinkButton : public BaseButton {
 public:
  explicit LinkButton(std::string name = {}, std::string text = {});
  std::string_view get_class() const override { return "LinkButton"; }

  void set_text(std::string text);
  const std::string& get_text() const { return _text; }
  void set_uri(std::string uri) { _uri = std::move(uri); }
  const std::string& get_uri() const { return _uri; }
  void set_underline_mode(LinkUnderline m);
  LinkUnderline get_underline_mode() const { return _underline; }
  bool is_underline_drawn() const;
  Color get_current_font_color() const;

  Vector2 _get_minimum_size() const override;
  void _theme_changed() override;

 protected:
  void _draw(DrawList& list) override;
  void _pressed() override;

 private:
  std::string _text, _uri;
  LinkUnderline _underline = LinkUnderline::Always;
  ThemedFont _font;
};

}  // namespace engine
