/*
 * Places a texture in the control's rect and draws it. The arithmetic is in place, which uses only
 * its arguments to give a source region, a destination and a tile flag; _draw turns these into a
 * single draw call. The setters for the texture and the expand mode refresh the minimum size,
 * since it depends on those two alone.
 */
#include "engine/ui/texture_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace engine {

TextureRect::TextureRect(std::string name) : Control(std::move(name)) { set_mouse_filter(MouseFilter::Pass); }

void TextureRect::set_texture(std::shared_ptr<Texture> t) {
  _texture = std::move(t);
  update_minimum_size();
  queue_redraw();
}
void TextureRect::set_stretch_mode(StretchMode m) {
  _stretch = m;
  queue_redraw();
}
void TextureRect::set_expand_mode(ExpandMode m) {
  _expand = m;
  update_minimum_size();
}
void TextureRect::set_integer_scale(bool on) {
  _integer = on;
  queue_redraw();
}
void TextureRect::set_flip_h(bool on) {
  _flip_h = on;
  queue_redraw();
}
void TextureRect::set_flip_v(bool on) {
  _flip_v = on;
  queue_redraw();
}

Vector2 TextureRect::_get_minimum_size() const {
  if (!_texture || _expand == ExpandMode::IgnoreSize) return {};
  return _texture->size();
}

TextureRect::Placement TextureRect::place(Vector2 ts, Vector2 size, StretchMode mode, bool integer_scale) {
  Placement p;
  p.src = Rect2({}, ts);
  // An empty texture returns early, which keeps its zero size out of the divisions below.
  if (ts.x <= 0 || ts.y <= 0) return p;
  // Whole scales round down but not below 1: 2.7 becomes 2, and 0.4 becomes 1, so a large texture
  // overflows the rect. The small addend keeps 2.99999 from falling to 2.
  auto whole = [&](float s) { return integer_scale ? std::max(1.0f, std::floor(s + 1e-4f)) : s; };
  switch (mode) {
    case StretchMode::Scale: p.dst = Rect2({}, size); break;
    case StretchMode::Tile:
      p.dst = Rect2({}, size);
      p.tile = true;
      break;
    case StretchMode::Keep: p.dst = Rect2({}, ts * whole(1.0f)); break;
    case StretchMode::KeepCentered: {
      Vector2 s = ts * whole(1.0f);
      // Floored so the texture starts on a whole pixel: 64 wide in 101 starts at 18, not 18.5.
      p.dst = Rect2(((size - s) * 0.5f).floor(), s);
      break;
    }
    case StretchMode::KeepAspect:
    case StretchMode::KeepAspectCentered: {
      // The smaller ratio keeps the whole texture inside: 100x50 in 200x200 scales by 2 to
      // 200x100, which starts at y 50 when centred.
      float k = whole(std::min(size.x / ts.x, size.y / ts.y));
      Vector2 s = ts * k;
      Vector2 at = mode == StretchMode::KeepAspectCentered ? ((size - s) * 0.5f) : Vector2();
      if (integer_scale) at = at.floor();
      p.dst = Rect2(at, s);
      break;
    }
    case StretchMode::KeepAspectCovered: {
      // Fill the rect and crop the texture's overflow evenly.
      float k = std::max(size.x / ts.x, size.y / ts.y);
      // The larger ratio applies here: 100x50 in 200x200 scales by 4, so 50x50 texels are shown,
      // starting at x 25.
      Vector2 shown = size / k;
      p.dst = Rect2({}, size);
      p.src = Rect2((ts - shown) * 0.5f, shown);
      break;
    }
  }
  return p;
}

void TextureRect::_draw(DrawList& list) {
  if (!_texture) return;
  Placement p = place(_texture->size(), get_size(), _stretch, _integer);
  if (p.tile) {
    // Mirroring by negative sizes, as the draw list does.
    Rect2 dst = p.dst;
    // The origin moves to the far edge as the size turns negative, so the same area is covered: x
    // 0 with width 100 becomes x 100 with width -100.
    if (_flip_h) dst = Rect2(dst.end().x, dst.position.y, -dst.size.x, dst.size.y);
    if (_flip_v) dst = Rect2(dst.position.x, dst.end().y, dst.size.x, -dst.size.y);
    list.draw_texture_rect(_texture, dst, true);
    return;
  }
  list.draw_texture_rect_region(_texture, p.dst, p.src, Color::white(), _flip_h, _flip_v);
}

}  // namespace engine
