#pragma once
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/canvas_gatherer.h"

namespace engine {

class SceneTree;
class Node;

// The window's canvas: content scaling, the world camera's canvas transform
// and the conversions between window pixels, canvas units and world space.
//
// Scaling: the base canvas (1280x720) is fitted by s = min(w / 1280,
// h / 720), keeping its aspect and widening the visible area along the other
// axis; the scaling service multiplies that by a content factor. Items are
// drawn at the window's resolution under the final scale s x factor.
class Viewport {
 public:
  void set_window_size(Vector2i size);
  Vector2i get_window_size() const { return _window; }
  void set_base_size(Vector2i size);
  Vector2i get_base_size() const { return _base; }
  void set_content_scale_factor(float factor);
  float get_content_scale_factor() const { return _factor; }
  float get_stretch_scale() const;  // s
  float get_final_scale() const { return get_stretch_scale() * _factor; }
  // Canvas units visible in the window.
  Vector2 get_visible_size() const;
  Rect2 get_visible_rect() const { return Rect2({0, 0}, get_visible_size()); }
  // Window pixels of the area free of notches and bars; the whole window on
  // desktop unless set.
  void set_safe_area(Rect2i r) { _safe = r; _has_safe = true; }
  Rect2i get_safe_area() const { return _has_safe ? _safe : Rect2i(0, 0, _window.x, _window.y); }

  // Canvas units -> window pixels.
  Transform2D get_screen_transform() const { return Transform2D::scaling({get_final_scale(), get_final_scale()}); }
  // World -> canvas units (the camera's view), and world -> window pixels.
  void set_canvas_transform(const Transform2D& t) { _canvas = t; }
  const Transform2D& get_canvas_transform() const { return _canvas; }
  Transform2D get_final_transform() const { return get_screen_transform() * _canvas; }
  Vector2 screen_to_canvas(Vector2 px) const { return get_screen_transform().affine_inverse().xform(px); }
  Vector2 screen_to_world(Vector2 px) const { return get_final_transform().affine_inverse().xform(px); }
  Vector2 world_to_screen(Vector2 world) const { return get_final_transform().xform(world); }
  // World position shown at the centre of the window.
  Vector2 get_screen_center_world() const { return screen_to_world(Vector2(float(_window.x), float(_window.y)) * 0.5f); }

  // Canvas-wide tint of the default canvas (day/night, season). A
  // CanvasTint node in the default canvas sets it at every gathering.
  void set_canvas_modulate(Color c) { _canvas_modulate = c; }
  Color get_canvas_modulate() const { return _canvas_modulate; }

  // Finds the tree's current Camera2D, steps it and takes its view; without
  // one the canvas transform is the identity.
  void update_camera(SceneTree* tree, double delta);
  // Gathers `root`'s drawing into `frame` under this viewport's transforms.
  void gather(Node* root, CanvasFrame& frame);

  Signal<> size_changed;

 private:
  void changed(Vector2 old_visible, float old_scale);
  Vector2i _window{1280, 720};
  Vector2i _base{1280, 720};
  float _factor = 1;
  Rect2i _safe;
  bool _has_safe = false;
  Transform2D _canvas;
  Color _canvas_modulate = Color::white();
  bool _tinted = false;
  CanvasGatherer _gatherer;
};

}  // namespace engine
