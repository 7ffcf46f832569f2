/*
 * Draws one tinted icon centred in its control. The kind selects an asset path, the texture is
 * fetched when the kind is set or changed, and _draw fits it to the current size with the current
 * colour.
 */
#include "client/ui/mobile/hud/topo/topo_glyph.h"

#include <algorithm>
#include <cmath>

#include "client/ui_kit/kit_textures.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace client {

const char* TopoGlyph::path(Kind kind) {
  switch (kind) {
    case Kind::BAG: return "assets/ui/mobile/icons/bag.png";
    case Kind::MENU: return "assets/ui/mobile/icons/menu.png";
    case Kind::CLOSE: return "assets/ui/mobile/icons/close.png";
    case Kind::CHAT: return "assets/ui/mobile/icons/chat.png";
    // ARROW leaves the switch for the chevron below, which also serves as the fallback for a value
    // outside the enum.
    case Kind::ARROW: break;
  }
  return "assets/ui/mobile/icons/chevron_right.png";
}

TopoGlyph::TopoGlyph(Kind kind, int size) : _kind(kind) {
  set_custom_minimum_size({float(size), float(size)});
  set_mouse_filter(engine::MouseFilter::Ignore);
  _texture = KitTextures::get(path(kind));
}

void TopoGlyph::set_kind(Kind kind) {
  if (kind == _kind) return;
  _kind = kind;
  _texture = KitTextures::get(path(kind));
  queue_redraw();
}

void TopoGlyph::set_color(engine::Color color) {
  _color = color;
  queue_redraw();
}

void TopoGlyph::_resized() {
  // The pivot is an absolute offset, so it must follow every resize for a rotated arrow to keep
  // turning about its middle.
  set_pivot_offset(get_size() * 0.5f);
  engine::Control::_resized();
}

void TopoGlyph::_draw(engine::DrawList& list) {
  if (!_texture) return;
  const engine::Vector2 box = get_size();
  // At its own pixel size, shrunk only into a smaller box; whole units keep it sharp.
  const float k = std::min({1.0f, box.x / float(_texture->width()), box.y / float(_texture->height())});
  // A 32-pixel texture in a box of 24 gets a factor of 0.75 and fills it; a 16-pixel one stays at
  // 16 and sits at (4, 4).
  const engine::Vector2 size(_texture->width() * k, _texture->height() * k);
  const engine::Vector2 at(std::round((box.x - size.x) / 2), std::round((box.y - size.y) / 2));
  list.draw_texture_rect(_texture, engine::Rect2(at, size), false, _color);
}

}  // namespace client
