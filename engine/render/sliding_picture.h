#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

// The bookkeeping of a picture kept in a layer's own units (one texel a
// unit) while the view slides over the layer: its texels wrap, the layer
// point p lying at texel p mod size, so a view that moves keeps every texel
// it still shows and draws only the strip it newly shows. No GL: the
// renderer draws what it is told and reads the picture where it is told.
class SlidingPicture {
 public:
  // The texels a view samples: its bounds rounded out to whole units. No
  // margin beyond: what a frame's items draw outside the view is not known
  // (a tile layer draws the quadrants the view reaches).
  static Rect2i cover(Rect2 view);
  // A picture size that holds a view of this size with room to spare, so a
  // view a little larger (a window a pixel wider, a zoom a little out) keeps it.
  static Vector2i size_for(Rect2 view);

  Vector2i size() const { return _size; }
  // Whether the picture holds anything.
  bool valid() const { return _valid; }
  // The layer rectangle the picture holds (valid only).
  const Rect2i& held() const { return _held; }
  // Whether a view fits at this size: it may not wrap onto itself.
  bool fits(const Rect2i& cover) const {
    return cover.size.x > 0 && cover.size.y > 0 && cover.size.x <= _size.x && cover.size.y <= _size.y;
  }
  // Nothing held, at `size`.
  void reset(Vector2i size);
  void drop() { _valid = false; }

  // What must be drawn for the picture to hold `cover` (layer units): all
  // of it when nothing is held, else the parts of it not held yet, into
  // `out` (at most four rectangles). From then on it holds `cover` alone.
  void take(const Rect2i& cover, std::vector<Rect2i>& out);

  // A layer rectangle cut at the picture's seams: each piece lies in one
  // period of the wrapped picture, whose texel (0, 0) is layer point `origin`.
  struct Piece {
    Rect2i layer;
    Vector2i origin;
    Rect2i texels() const {
      return Rect2i(layer.position.x - origin.x, layer.position.y - origin.y, layer.size.x, layer.size.y);
    }
  };
  void split(const Rect2i& r, std::vector<Piece>& out) const;

 private:
  Vector2i _size;
  Rect2i _held;
  bool _valid = false;
};

}  // namespace engine
