#pragma once
#include "engine/render/node_2d.h"

namespace engine {

// The world camera: the current one decides the default canvas's transform
// (Viewport::update_camera). Zoom above 1 magnifies. Limits keep the visible
// area inside world bounds; smoothing eases the view towards the target.
class Camera2D : public Node2D {
 public:
  static constexpr const char* GROUP = "__cameras";
  static constexpr int NO_LIMIT = 10000000;

  explicit Camera2D(std::string name = {});
  std::string_view get_class() const override { return "Camera2D"; }

  void set_offset(Vector2 o) { _offset = o; }
  Vector2 get_offset() const { return _offset; }
  void set_zoom(Vector2 z);
  Vector2 get_zoom() const { return _zoom; }
  void set_limit_left(int v) { _limits[0] = v; }
  void set_limit_top(int v) { _limits[1] = v; }
  void set_limit_right(int v) { _limits[2] = v; }
  void set_limit_bottom(int v) { _limits[3] = v; }
  int get_limit_left() const { return _limits[0]; }
  int get_limit_top() const { return _limits[1]; }
  int get_limit_right() const { return _limits[2]; }
  int get_limit_bottom() const { return _limits[3]; }
  void set_position_smoothing_enabled(bool on) { _smoothing = on; }
  bool is_position_smoothing_enabled() const { return _smoothing; }
  void set_position_smoothing_speed(float s) { _speed = s; }
  float get_position_smoothing_speed() const { return _speed; }
  // Jumps to the target at the next update (after a teleport).
  void reset_smoothing() { _snap = true; }

  // Becomes the current camera of its tree (others stop being current).
  void make_current();
  void set_current(bool on);
  bool is_current() const { return _current; }

  // Steps smoothing by `delta` and gives the canvas transform (world ->
  // canvas units) for a view of `visible_size` canvas units.
  Transform2D update_view(Vector2 visible_size, double delta);
  // Centre of the view in world space, as last updated.
  Vector2 get_screen_center_position() const { return _center; }

 private:
  Vector2 _offset;
  Vector2 _zoom{1, 1};
  int _limits[4] = {-NO_LIMIT, -NO_LIMIT, NO_LIMIT, NO_LIMIT};
  bool _smoothing = false;
  float _speed = 5;
  bool _snap = true;
  bool _current = false;
  Vector2 _smoothed;
  Vector2 _center;
};

}  // namespace engine
