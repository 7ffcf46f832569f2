/*
 * Resolves a control's themed font and size, and keeps the sized result until either resolves
 * differently or the cache is reset.
 */
#include "engine/ui/themed_font.h"

#include "engine/text/test_font.h"
#include "engine/ui/control.h"

namespace engine {

const std::shared_ptr<text::Font>& ThemedFont::get(const Control& control, std::string_view font_name,
                                                   std::string_view size_name, int size_override) const {
  std::shared_ptr<text::Font> base = control.get_theme_font(font_name);
  if (!base) base = control.get_theme_default_font();
  if (!base) base = std::make_shared<text::TestFont>(16);
  int size = size_override > 0 ? size_override : control.get_theme_font_size(size_name);
  if (size <= 0) size = base->size();
  // A base of size 16 asked for at 20 gets a variant; asked for at 16 it is used as it is.
  if (base != _base || size != _size || !_sized) {
    _base = base;
    _size = size;
    _sized = base->size() == size ? base : base->variant(size, base->outline());
  }
  return _sized;
}

}  // namespace engine
