/*
 * Raises font sizes on compact touch interfaces by dividing the smallest allowed screen size by
 * the canvas scale.
 */
#include "client/util/touch_font.h"

#include <algorithm>
#include <cmath>

#include "client/util/touch_mode.h"
#include "engine/core/node.h"
#include "engine/core/services.h"

namespace client {

int TouchFont::px_for_scale(int base, double canvas_scale_x) {
  double z = canvas_scale_x;
  if (!(z >= 0.1)) z = 0.1;  // NaN too
  // Base 12 at scale 0.5 needs 17 / 0.5 = 34; at scale 2 it needs only 9, so 12 stays.
  return std::max(base, static_cast<int>(std::ceil(MIN_SCREEN_PX / z)));
}

int TouchFont::px(const engine::Node* item, int base) {
  if (!item || !item->is_inside_tree()) return base;
  const TouchMode* mode = engine::services::get<TouchMode>();
  if (!mode || !mode->touch_compact()) return base;
  return px_for_scale(base, mode->canvas_scale_x(*item));
}

}  // namespace client
