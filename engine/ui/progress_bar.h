#pragma once
#include "engine/ui/range.h"
#include "engine/ui/themed_font.h"

namespace engine {

enum class FillMode : uint8_t { BeginToEnd, EndToBegin, TopToBottom, BottomToTop };

// A bar filled in proportion to its value. The fill is the "fill" style
// drawn over the filled part (a texture style swaps the fill picture);
// nothing is drawn for it at zero. Theme (type "ProgressBar"): styles
// background, fill; colours font_color, font_outline_color; constant
// outline_size; font, font_size.
class ProgressBar : public Range {
 public:
  explicit ProgressBar(std::string name = {});
  std::string_view get_class() const override { return "ProgressBar"; }

  void set_show_percentage(bool on);
  bool is_percentage_shown() const { return _show_percentage; }
  void set_fill_mode(FillMode m);
  FillMode get_fill_mode() const { return _fill_mode; }
  // The part the fill covers now (local).
  Rect2 get_fill_rect() const;
  // "42%" (whole percent), as drawn when shown.
  std::string get_percentage_text() const;

  Vector2 _get_minimum_size() const override;
  void _theme_changed() override;
  void _resized() override { queue_redraw(); }

 protected:
  void _draw(DrawList& list) override;

 private:
  bool _show_percentage = true;
  FillMode _fill_mode = FillMode::BeginToEnd;
  ThemedFont _font;
};

}  // namespace engine
