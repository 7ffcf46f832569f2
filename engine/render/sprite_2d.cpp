/*
 * Draws one grid cell of a texture. At draw time get_source_rect() picks the cell out of the
 * region or the whole texture, and get_rect() places a rectangle of that same size by the offset.
 * Set the grid before the frame, since set_frame() clamps to the grid of that moment.
 */
#include "engine/render/sprite_2d.h"

#include <algorithm>

namespace engine {

void Sprite2D::set_texture(std::shared_ptr<Texture> t) {
  if (t == _texture) return;
  _texture = std::move(t);
  queue_redraw();
  texture_changed.emit();
}

void Sprite2D::set_hframes(int n) {
  _hframes = std::max(1, n);
  set_frame(_frame);
  queue_redraw();
}

void Sprite2D::set_vframes(int n) {
  _vframes = std::max(1, n);
  set_frame(_frame);
  queue_redraw();
}

void Sprite2D::set_frame(int f) {
  f = std::clamp(f, 0, _hframes * _vframes - 1);
  if (f == _frame) return;
  _frame = f;
  queue_redraw();
  frame_changed.emit();
}

// Frame 5 of a 4 x 2 grid on a 128 x 64 texture is column 1, row 1: (32, 32, 32, 32).
Rect2 Sprite2D::get_source_rect() const {
  if (!_texture) return Rect2();
  Rect2 base = _region_on ? _region.abs() : Rect2(0, 0, float(_texture->width()), float(_texture->height()));
  Vector2 cell(base.size.x / float(_hframes), base.size.y / float(_vframes));
  return Rect2(base.position + Vector2(float(_frame % _hframes) * cell.x, float(_frame / _hframes) * cell.y), cell);
}

Rect2 Sprite2D::get_rect() const {
  if (!_texture) return Rect2();
  Vector2 size = get_source_rect().size;
  // Half the size is floored so that an odd size keeps whole-pixel edges: 33 wide starts at -16
  // when the offset is 0.
  Vector2 pos = _offset - (_centered ? (size * 0.5f).floor() : Vector2());
  return Rect2(pos, size);
}

void Sprite2D::_draw(DrawList& list) {
  Rect2 src = get_source_rect();
  if (!_texture || !src.has_area()) return;
  list.draw_texture_rect_region(_texture, get_rect(), src, Color::white(), _flip_h, _flip_v);
}

// Fields are written directly, so the copy emits no change signals; a new field that affects the
// look must be added here.
std::unique_ptr<Node> Sprite2D::_visual_copy() const {
  auto out = std::make_unique<Sprite2D>(get_name());
  Node2D::_copy_look(*out);
  out->_texture = _texture;
  out->_centered = _centered;
  out->_flip_h = _flip_h;
  out->_flip_v = _flip_v;
  out->_region_on = _region_on;
  out->_offset = _offset;
  out->_region = _region;
  out->_hframes = _hframes;
  out->_vframes = _vframes;
  out->_frame = _frame;
  return out;
}

}  // namespace engine
