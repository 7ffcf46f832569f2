#include "engine/render/shelf_packer.h"

namespace engine {

ShelfPacker::ShelfPacker(int width, int height, int padding) : _w(width), _h(height), _pad(padding < 0 ? 0 : padding) {}

std::optional<Rect2i> ShelfPacker::insert(int w, int h) {
  if (w <= 0 || h <= 0) return std::nullopt;
  int pw = w + 2 * _pad, ph = h + 2 * _pad;
  if (pw > _w || ph > _h) return std::nullopt;
  // Best fit among shelves tall enough, so short items do not waste tall rows.
  Shelf* best = nullptr;
  for (Shelf& s : _shelves) {
    if (s.height >= ph && s.x + pw <= _w && (!best || s.height < best->height)) best = &s;
  }
  if (best && best->height <= ph + ph / 2 + 2) {
    Rect2i r(best->x + _pad, best->y + _pad, w, h);
    best->x += pw;
    return r;
  }
  if (_next_y + ph <= _h) {
    _shelves.push_back({_next_y, ph, pw});
    Rect2i r(_pad, _next_y + _pad, w, h);
    _next_y += ph;
    return r;
  }
  if (best) {  // no room for a new shelf: accept a loose fit
    Rect2i r(best->x + _pad, best->y + _pad, w, h);
    best->x += pw;
    return r;
  }
  return std::nullopt;
}

void ShelfPacker::clear() {
  _shelves.clear();
  _next_y = 0;
}

}  // namespace engine
