#pragma once
#include "engine/render/canvas_item.h"

namespace engine {

// A canvas item with a position, rotation (radians) and scale; negative
// scale mirrors.
class Node2D : public CanvasItem {
 public:
  explicit Node2D(std::string name = {}) : CanvasItem(std::move(name)) {}
  std::string_view get_class() const override { return "Node2D"; }

  void set_position(Vector2 p) {
    if (p == _position) return;
    _position = p;
    _mark_canvas_changed();
  }
  Vector2 get_position() const { return _position; }
  void set_rotation(float radians) {
    if (radians == _rotation) return;
    _rotation = radians;
    _mark_canvas_changed();
  }
  float get_rotation() const { return _rotation; }
  void set_rotation_degrees(float d) { set_rotation(d * PI / 180.0f); }
  float get_rotation_degrees() const { return _rotation * 180.0f / PI; }
  void set_scale(Vector2 s) {
    if (s == _scale) return;
    _scale = s;
    _mark_canvas_changed();
  }
  Vector2 get_scale() const { return _scale; }
  void translate(Vector2 by) { set_position(_position + by); }
  void rotate(float radians) { set_rotation(_rotation + radians); }

  Transform2D get_transform() const override { return Transform2D::from_parts(_position, _rotation, _scale); }
  Vector2 get_global_position() const { return get_global_transform().origin; }
  // Moves the node so that its origin lands on `p` in layer space.
  void set_global_position(Vector2 p);
  // A point in this node's space -> layer space, and back.
  Vector2 to_global(Vector2 local) const { return get_global_transform().xform(local); }
  Vector2 to_local(Vector2 global) const { return get_global_transform().affine_inverse().xform(global); }

 protected:
  std::unique_ptr<Node> _visual_copy() const override {
    auto out = std::make_unique<Node2D>(get_name());
    _copy_look(*out);
    return out;
  }
  void _copy_look(Node2D& to) const {
    CanvasItem::_copy_look(to);
    to._position = _position;
    to._rotation = _rotation;
    to._scale = _scale;
    to._mark_canvas_changed();
  }

 private:
  Vector2 _position;
  float _rotation = 0;
  Vector2 _scale{1, 1};
};

}  // namespace engine
