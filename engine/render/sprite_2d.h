#pragma once
#include <memory>

#include "engine/render/node_2d.h"
#include "engine/render/texture.h"

namespace engine {

// A texture, or a part of it: a region and/or one frame of an hframes x
// vframes grid, centred or from its top-left corner, with an offset and flips.
class Sprite2D : public Node2D {
 public:
  explicit Sprite2D(std::string name = {}) : Node2D(std::move(name)) {}
  std::string_view get_class() const override { return "Sprite2D"; }

  void set_texture(std::shared_ptr<Texture> t);
  const std::shared_ptr<Texture>& get_texture() const { return _texture; }
  void set_centered(bool c) { _centered = c; queue_redraw(); }
  bool is_centered() const { return _centered; }
  void set_offset(Vector2 o) { _offset = o; queue_redraw(); }
  Vector2 get_offset() const { return _offset; }
  void set_flip_h(bool f) { _flip_h = f; queue_redraw(); }
  bool is_flipped_h() const { return _flip_h; }
  void set_flip_v(bool f) { _flip_v = f; queue_redraw(); }
  bool is_flipped_v() const { return _flip_v; }
  void set_region_enabled(bool on) { _region_on = on; queue_redraw(); }
  bool is_region_enabled() const { return _region_on; }
  void set_region_rect(Rect2 r) { _region = r; queue_redraw(); }
  Rect2 get_region_rect() const { return _region; }
  void set_hframes(int n);
  int get_hframes() const { return _hframes; }
  void set_vframes(int n);
  int get_vframes() const { return _vframes; }
  // Clamped to the grid.
  void set_frame(int f);
  int get_frame() const { return _frame; }
  void set_frame_coords(Vector2i c) { set_frame(c.y * _hframes + c.x); }
  Vector2i get_frame_coords() const { return {_frame % _hframes, _frame / _hframes}; }

  // The drawn rect in local space (before flips); empty without a texture.
  Rect2 get_rect() const;
  // The part of the texture drawn, in its pixels.
  Rect2 get_source_rect() const;

  Signal<> texture_changed;
  Signal<> frame_changed;

 protected:
  void _draw(DrawList& list) override;
  std::unique_ptr<Node> _visual_copy() const override;

 private:
  std::shared_ptr<Texture> _texture;
  bool _centered = true, _flip_h = false, _flip_v = false, _region_on = false;
  Vector2 _offset;
  Rect2 _region;
  int _hframes = 1, _vframes = 1, _frame = 0;
};

}  // namespace engine
