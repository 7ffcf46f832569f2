#include "engine/render/viewport.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"

namespace engine {

float Viewport::get_stretch_scale() const {
  if (_base.x <= 0 || _base.y <= 0 || _window.x <= 0 || _window.y <= 0) return 1;
  return std::min(float(_window.x) / float(_base.x), float(_window.y) / float(_base.y));
}

Vector2 Viewport::get_visible_size() const {
  float s = get_final_scale();
  if (s <= 0) return Vector2(float(_base.x), float(_base.y));
  return Vector2(float(_window.x), float(_window.y)) / s;
}

void Viewport::changed(Vector2 old_visible, float old_scale) {
  if (old_visible != get_visible_size() || old_scale != get_final_scale()) size_changed.emit();
}

void Viewport::set_window_size(Vector2i size) {
  Vector2 v = get_visible_size();
  float s = get_final_scale();
  _window = Vector2i(std::max(0, size.x), std::max(0, size.y));
  changed(v, s);
}

void Viewport::set_base_size(Vector2i size) {
  if (size.x <= 0 || size.y <= 0) return;
  Vector2 v = get_visible_size();
  float s = get_final_scale();
  _base = size;
  changed(v, s);
}

void Viewport::set_content_scale_factor(float factor) {
  if (!(factor > 0)) return;  // also refuses NaN
  Vector2 v = get_visible_size();
  float s = get_final_scale();
  _factor = factor;
  changed(v, s);
}

void Viewport::update_camera(SceneTree* tree, double delta) {
  if (!tree) return;
  for (Node* n : tree->get_nodes_in_group(Camera2D::GROUP)) {
    auto* cam = dynamic_cast<Camera2D*>(n);
    if (cam && cam->is_current()) {
      _canvas = cam->update_view(get_visible_size(), delta);
      return;
    }
  }
  // The screens drawn without a camera (login, hero list) must not keep the
  // last world view, which would put them far off the window.
  _canvas = Transform2D();
}

void Viewport::gather(Node* root, CanvasFrame& frame) {
  _gatherer.gather(root, frame, get_screen_transform(), _canvas, _canvas_modulate, get_visible_size());
  // A CanvasTint in the default canvas owns its modulate while it is there;
  // once it is gone the canvas is white again.
  CanvasLayerRecord& base = frame.layer(0);
  if (base.tinted) {
    _canvas_modulate = base.modulate;
    _tinted = true;
  } else if (_tinted) {
    _canvas_modulate = Color::white();
    base.modulate = _canvas_modulate;
    _tinted = false;
  }
}

}  // namespace engine
