/*
 * Paints the plain ground in one pass, the base first so that the squares lie over it.
 */
#include "client/dev/vfx/checker_ground.h"

#include "engine/render/draw_list.h"

namespace client::dev {

void CheckerGround::_draw(engine::DrawList& list) {
  if (_spec.base) list.draw_rect(*_spec.base, _spec.base_colour);
  for (int y = _spec.row_from; y <= _spec.row_to; ++y)
    for (int x = _spec.col_from; x <= _spec.col_to; ++x) {
      // Compares with 0 because a negative odd sum leaves -1: cell (-3, 2) is odd.
      const engine::Color& c = ((x + y) % 2 == 0) ? _spec.even : _spec.odd;
      if (c.a <= 0) continue;
      list.draw_rect({{x * _spec.cell, y * _spec.cell}, {_spec.cell, _spec.cell}}, c);
    }
}

}  // namespace client::dev
