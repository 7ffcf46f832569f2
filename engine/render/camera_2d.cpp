#include "engine/render/camera_2d.h"

#include <algorithm>

#include "engine/core/scene_tree.h"

namespace engine {

Camera2D::Camera2D(std::string name) : Node2D(std::move(name)) { add_to_group(GROUP); }

void Camera2D::set_zoom(Vector2 z) {
  // A zero or negative zoom would invert or collapse the view.
  _zoom = Vector2(std::max(z.x, 0.001f), std::max(z.y, 0.001f));
}

void Camera2D::make_current() { set_current(true); }

void Camera2D::set_current(bool on) {
  if (on && get_tree()) {
    for (Node* n : get_tree()->get_nodes_in_group(GROUP))
      if (auto* c = dynamic_cast<Camera2D*>(n); c && c != this) c->_current = false;
  }
  if (on && !_current) _snap = true;
  _current = on;
}

Transform2D Camera2D::update_view(Vector2 visible_size, double delta) {
  Vector2 target = get_global_position();
  if (!_smoothing || _snap) {
    _smoothed = target;
    _snap = false;
  } else {
    float k = std::clamp(float(delta) * _speed, 0.0f, 1.0f);
    _smoothed = _smoothed.lerp(target, k);
  }
  Vector2 half = visible_size / _zoom * 0.5f;
  Vector2 c = _smoothed + _offset;
  // Limits: keep the view inside; a view wider than the limits centres them
  // (a small room sits in the middle of the screen, not in its corner).
  auto clamp_axis = [](float v, float h, float lo, float hi) {
    if (hi - lo <= 2 * h) return (lo + hi) * 0.5f;
    return std::clamp(v, lo + h, hi - h);
  };
  c.x = clamp_axis(c.x, half.x, float(_limits[0]), float(_limits[2]));
  c.y = clamp_axis(c.y, half.y, float(_limits[1]), float(_limits[3]));
  _center = c;
  Vector2 top_left = c - half;
  return Transform2D::scaling(_zoom) * Transform2D::translation(-top_left);
}

}  // namespace engine
