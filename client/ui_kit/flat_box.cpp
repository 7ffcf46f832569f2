/*
 * Builds a new StyleBoxFlat on each call, so a caller can change its own box without touching
 * another's.
 */
#include "client/ui_kit/flat_box.h"

namespace client {

std::shared_ptr<engine::StyleBoxFlat> flat_box(engine::Color bg) {
  // The width has to be passed: left out, it would default to 1.
  return flat_box(bg, engine::Color(0, 0, 0, 0), 0, 0);
}

std::shared_ptr<engine::StyleBoxFlat> flat_box(engine::Color bg, engine::Color border, float radius, float border_w) {
  auto s = std::make_shared<engine::StyleBoxFlat>();
  s->set_bg_color(bg);
  s->set_border_color(border);
  s->set_border_width_all(border_w);
  s->set_corner_radius_all(radius);
  return s;
}

}  // namespace client
