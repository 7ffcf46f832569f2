/*
 * Paints the figure as six circles whose sizes and offsets are fractions of half the rectangle's
 * shorter side, so it scales without stretching. The view passes its own size and colour to the
 * same function and queues a redraw when either changes.
 */
#include "client/ui_kit/monster_body.h"

#include <algorithm>

#include "engine/render/draw_list.h"

namespace client {

using engine::Color;
using engine::Vector2;

void monster_body::draw(engine::DrawList& list, engine::Rect2 rect, Color color) {
  const Vector2 c = rect.center();
  const float r = std::min(rect.size.x, rect.size.y) * 0.5f;
  // Lowered by 0.15 r with radius 0.85 r, the body ends exactly r below the centre. Later circles
  // paint over earlier ones, so the order counts.
  list.draw_circle(c + Vector2(0, r * 0.15f), r * 0.85f, color);
  list.draw_circle(c + Vector2(0, r * 0.35f), r * 0.45f, color.lerp(Color::white(), 0.35f));
  for (float side : {-1.0f, 1.0f}) {
    list.draw_circle(c + Vector2(side * r * 0.32f, -r * 0.2f), r * 0.2f, Color::white());
    list.draw_circle(c + Vector2(side * r * 0.32f, -r * 0.16f), r * 0.1f, Color(0.08f, 0.06f, 0.1f));
  }
}

MonsterBodyView::MonsterBodyView(Color color) : _color(color) {
  set_name("Body");
  set_mouse_filter(engine::MouseFilter::Ignore);
}

void MonsterBodyView::set_color(Color color) {
  if (color == _color) return;
  _color = color;
  queue_redraw();
}

void MonsterBodyView::_draw(engine::DrawList& list) {
  monster_body::draw(list, engine::Rect2({0, 0}, get_size()), _color);
}

}  // namespace client
