#pragma once
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Packs rectangles into a fixed page row by row ("shelves"): good for glyphs
// and small images whose heights repeat. `padding` pixels stay free around
// each rect so linear filtering never bleeds neighbours in.
class ShelfPacker {
 public:
  ShelfPacker(int width, int height, int padding = 1);
  // The rect's place (without padding), or nullopt when the page is full.
  std::optional<Rect2i> insert(int w, int h);
  void clear();
  int width() const { return _w; }
  int height() const { return _h; }
  int used_height() const { return _next_y; }

 private:
  struct Shelf {
    int y, height, x;
  };
  int _w, _h, _pad, _next_y = 0;
  std::vector<Shelf> _shelves;
};

}  // namespace engine
