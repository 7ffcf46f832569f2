#pragma once
// The kit's touch rule: a control takes touches over at least TOUCH_MIN in
// each direction without changing its drawn size.
#include "engine/core/math.h"

namespace client::touch_area {

// `size` grown on each side by half of what it lacks of TOUCH_MIN in that
// direction (never shrunk), in the control's own space.
engine::Rect2 grown(engine::Vector2 size);
// As grown(), along the height only (text entries).
engine::Rect2 grown_vertically(engine::Vector2 size);

}  // namespace client::touch_area
