/*
 * Draws a leap in world space from the progress its owner feeds in: update_t moves the ground
 * point and drops trail points, _process ages them and _draw paints the result. After finish() the
 * ring and shadow vanish, while the node stays until the last puff has faded.
 */
#include "client/player/leap_fx.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"

namespace client {

using engine::Color;
using engine::Vector2;

void LeapFx::setup(Vector2 from, Vector2 to, double) {
  _from = from;
  _to = to;
  set_as_top_level(true);
  set_global_position({0, 0});
  queue_redraw();
}

void LeapFx::update_t(float k) {
  _k = k;
  const Vector2 p = ground_point();
  if (_trail.empty() || _trail.back().first.distance_to(p) > POINT_GAP_PX) _trail.emplace_back(p, 0.0);
  queue_redraw();
}

void LeapFx::_process(double delta) {
  for (auto& pt : _trail) pt.second += delta;
  _trail.erase(std::remove_if(_trail.begin(), _trail.end(), [](const auto& pt) { return pt.second >= POINT_LIFE_S; }),
               _trail.end());
  if (_done) {
    _life += delta;
    // Both waits must end: more than 0.4 s since finish() and an empty trail.
    if (_life > LINGER_S && _trail.empty() && !_freed) {
      _freed = true;
      queue_free();
    }
  }
  queue_redraw();
}

void LeapFx::_draw(engine::DrawList& list) {
  if (!_done) {
    list.draw_ring(_to, RING_RADIUS, Color(0.95f, 0.8f, 0.3f, 0.45f), 2.0f, RING_SEGMENTS);
    // A parabola, 0 at both ends and 1 at k = 0.5, where the shadow shrinks from rx 14 to 7.7 and
    // its alpha halves to 0.19.
    const float arc = 4.0f * _k * (1.0f - _k);
    const float rx = 14.0f * (1.0f - 0.45f * arc);
    const float ry = rx * 0.4f;
    const Vector2 c = ground_point();
    std::vector<Vector2> pts;
    constexpr int N = 20;
    for (int i = 0; i < N; ++i) {
      const float a = 2.0f * 3.14159265f * static_cast<float>(i) / N;
      pts.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
    }
    list.draw_colored_polygon(pts, Color(0, 0, 0, 0.38f * (1.0f - 0.5f * arc)));
  }
  for (const auto& [p, age] : _trail) {
    const float f = 1.0f - static_cast<float>(age / POINT_LIFE_S);
    list.draw_circle(p + Vector2{0, -8}, 5.0f * f + 1.0f, Color(0.85f, 0.9f, 1.0f, 0.35f * f));
  }
}

}  // namespace client
