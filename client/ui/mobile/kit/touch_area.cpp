/*
 * Turns a control's drawn size into the rectangle that takes its touches, centred on the control;
 * a side already at TOUCH_MIN or above lacks nothing and stays as drawn.
 */
#include "client/ui/mobile/kit/touch_area.h"

#include <algorithm>

#include "client/tokens/ui_tokens.h"

namespace client::touch_area {

namespace {
float lack(float side) { return std::max(0.0f, float(UITokens::TOUCH_MIN) - side) / 2; }
}  // namespace

engine::Rect2 grown(engine::Vector2 size) {
  const float x = lack(size.x), y = lack(size.y);
  return engine::Rect2({-x, -y}, {size.x + 2 * x, size.y + 2 * y});
}

engine::Rect2 grown_vertically(engine::Vector2 size) {
  const float y = lack(size.y);
  return engine::Rect2({0, -y}, {size.x, size.y + 2 * y});
}

}  // namespace client::touch_area
