#pragma once
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/render/canvas_item.h"

namespace engine {

// A drawing layer: everything below it draws in this layer's slot of the
// layer order (lower numbers first; the default canvas is layer 0), in this
// layer's own space, unaffected by the world camera.
class CanvasLayer : public Node {
 public:
  // Takes part in GUI picking: controls below it are picked in its space.
  explicit CanvasLayer(std::string name = {}) : Node(std::move(name)) {
    _add_node_kind(NODE_KIND_CANVAS_LAYER);
    set_input_stage(InputStage::Gui, true);
  }
  // Destroyed in place: the default canvas's last walk may remember it.
  ~CanvasLayer() override {
    if (get_parent() || is_inside_tree()) {
      if (is_inside_tree()) note_drawn_change();
      CanvasItem::_mark_canvas_below(nullptr, next_canvas_revision());
    }
  }
  std::string_view get_class() const override { return "CanvasLayer"; }

  void set_layer(int layer) { _layer = layer; }
  int get_layer() const { return _layer; }
  void set_visible(bool v) {
    if (v == _visible) return;
    _visible = v;
    visibility_changed.emit();
  }
  bool is_visible() const { return _visible; }
  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  void set_offset(Vector2 o) { _offset = o; }
  Vector2 get_offset() const { return _offset; }
  void set_rotation(float radians) { _rotation = radians; }
  float get_rotation() const { return _rotation; }
  void set_scale(Vector2 s) { _scale = s; }
  Vector2 get_scale() const { return _scale; }
  // Layer space -> canvas units: scale and rotate, then offset.
  Transform2D get_transform() const { return Transform2D::from_parts(_offset, _rotation, _scale); }

  Signal<> visibility_changed;

  // The revision of what the items below draw (next_canvas_revision);
  // their changes raise it. The layer's own place and look are not in it.
  uint64_t canvas_revision() const { return _canvas_revision; }

 private:
  friend class CanvasItem;
  void _mark_canvas_changed(uint64_t revision) { _canvas_revision = revision; }
  // Coming, going or moving, it changes what the canvas around it holds.
  void _internal_place_changed() override {
    if (is_inside_tree() || (get_parent() && get_parent()->is_inside_tree())) note_drawn_change();
    CanvasItem::_mark_canvas_below(get_parent(), next_canvas_revision());
  }

  int _layer = 1;
  bool _visible = true;
  Vector2 _offset;
  float _rotation = 0;
  Vector2 _scale{1, 1};
  uint64_t _canvas_revision = next_canvas_revision();
};

}  // namespace engine
