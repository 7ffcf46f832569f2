/*
 * Fills its whole rect with one colour and asks for a redraw when colour or size changes.
 */
#include "engine/ui/color_rect.h"

namespace engine {

ColorRect::ColorRect(std::string name, Color color) : Control(std::move(name)), _color(color) {}

void ColorRect::set_color(Color c) {
  if (c == _color) return;
  _color = c;
  queue_redraw();
}

void ColorRect::_draw(DrawList& list) { list.draw_rect(Rect2({}, get_size()), _color); }

}  // namespace engine
