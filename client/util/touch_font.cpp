#include "client/util/touch_font.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"

namespace client {

TouchFont::Hooks& TouchFont::hooks() {
  static Hooks h;
  return h;
}

int TouchFont::px_for_scale(int base, double canvas_scale_x) {
  double z = canvas_scale_x;
  if (!(z >= 0.1)) z = 0.1;  // NaN too
  return std::max(base, static_cast<int>(std::ceil(MIN_SCREEN_PX / z)));
}

int TouchFont::px(const engine::Node* item, int base) {
  if (!item || !item->is_inside_tree()) return base;
  const Hooks& h = hooks();
  if (!h.is_touch_compact || !h.is_touch_compact()) return base;
  return px_for_scale(base, h.canvas_scale_x ? h.canvas_scale_x(*item) : 1.0);
}

}  // namespace client
