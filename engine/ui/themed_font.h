#pragma once
#include <memory>
#include <string_view>

namespace engine {

class Control;
namespace text {
class Font;
}

// A theme font at the theme's font size. Fonts are made at one size, so a
// widget keeps the sized variant here instead of asking for it each frame.
class ThemedFont {
 public:
  // Never null: falls back to the theme's default font, then a test font.
  const std::shared_ptr<text::Font>& get(const Control& control, std::string_view font_name,
                                         std::string_view size_name, int size_override = 0) const;
  void reset() { _sized.reset(); _base.reset(); }
  // The font the last get() gave (null before the first or after reset).
  const std::shared_ptr<text::Font>& last() const { return _sized; }

 private:
  mutable std::shared_ptr<text::Font> _base;
  mutable std::shared_ptr<text::Font> _sized;
  mutable int _size = 0;
};

}  // namespace engine
